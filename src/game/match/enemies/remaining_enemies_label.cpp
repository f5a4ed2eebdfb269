#include "game/match/enemies/remaining_enemies_label.h"

#include <algorithm>

#include "engine/ui/ui_label.h"
#include "game/core/flow/scene_loader.h"
#include "game/match/enemies/wave_spawner.h"

namespace quenzo {

QUENZO_REGISTER(RemainingEnemiesLabel);

void RemainingEnemiesLabel::Describe(Schema<RemainingEnemiesLabel>&) {}

void RemainingEnemiesLabel::Start() {
  if (WaveSpawner::IsMultiplayer()) {
    gameObject()->SetActive(false);
    return;
  }
  label = GetComponent<UILabel>();
  if (const Ref<GameObject> holder = GameObject::FindWithTag(WaveSpawner::kTag)) {
    spawner = holder->GetComponent<WaveSpawner>();
  }
  sceneName = SceneLoader::get_ActiveSceneName();
}

void RemainingEnemiesLabel::Update() {
  if (label) label->set_text(RemainingText());
}

const std::string& RemainingEnemiesLabel::RemainingText() {
  const int goal = WaveSpawner::GetKillGoalForScene(sceneName);
  // The boss, and enemies still about once the goal is met, are killed past it: nothing is then left, not fewer.
  const int remaining = std::max(0, goal - (spawner ? spawner->GetProtectedCounter() : 0));
  if (remaining != cachedRemaining.first) cachedRemaining = {remaining, std::to_string(remaining)};
  return cachedRemaining.second;
}

}  // namespace quenzo
