/*
 * Moves a gate object onto the map's tagged exit marker, shows both when the wave spawner reports
 * the level completed, then measures each frame how near the local player stands. Coming within
 * reach starts one fade towards the transition scene, with the results named as the scene after
 * it. Outside an offline campaign level, or on a map with no marker, the gate is destroyed and the
 * behaviour switched off.
 */
#include "game/progression/campaign/level_exit_gate.h"

#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/scene_names.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/player/player_controller.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/scene/cameras/screen_fader.h"
#include "game/startup/scene_transition.h"

namespace quenzo {

QUENZO_REGISTER(LevelExitGate);

void LevelExitGate::Describe(Schema<LevelExitGate>& schema) {
  schema.Required("gate", &LevelExitGate::gate)
      .Field("reach", &LevelExitGate::reach)
      .Field("fadeSeconds", &LevelExitGate::fadeSeconds);
}

// Runs before the wave spawner hides the marker: the gate then hides and shows with it.
void LevelExitGate::Awake() {
  const Ref<GameObject> marker = GameObject::FindWithTag(kMarkerTag);
  const bool campaignLevel =
      !WaveSpawner::IsMultiplayer() && !WaveSpawner::InOfflineArena() && CampaignLevelState::GetLevelNumber() != 0;
  if (!marker || !campaignLevel) {
    Destroy(gate);
    set_enabled(false);
    return;
  }
  // With a zero local position under the marker, the gate stands at the marker's origin, and
  // hiding the marker hides the gate too.
  gate->transform()->SetParent(marker->transform(), false);
  gate->transform()->set_localPosition(Vector3::zero);
  WaveSpawner::LevelCompleted.Add(this, &LevelExitGate::Open);
}

void LevelExitGate::OnDestroy() {
  WaveSpawner::LevelCompleted.Remove(this, &LevelExitGate::Open);
}

// A level whose boss drops a prize shows its exit too, beside the prize.
void LevelExitGate::Open() {
  if (!gate) return;
  gate->SetActive(true);
  // The parent must be active as well: under a hidden marker the gate would fail the
  // activeInHierarchy test in Update and could not be entered.
  if (const Ref<Transform> marker = gate->transform()->parent()) marker->gameObject()->SetActive(true);
}

void LevelExitGate::Update() {
  if (left || !gate || !gate->activeInHierarchy() || !ItemManager::sharedManager) return;
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player || player->get_IsDead()) return;
  // Height is dropped, so the gate works as an upright cylinder. With a reach of 2, a player 1 m
  // off along x and z and 5 m above gives 1 + 1 = 2, which is within 4.
  Vector3 apart = player->myTransform->position() - gate->transform()->position();
  apart.y = 0;
  if (apart.sqrMagnitude() <= reach * reach) Leave();
}

void LevelExitGate::Leave() {
  // Set first, so that Update returns early while the fade runs and the exit is not taken twice.
  left = true;
  Log::Info("The exit of {} is reached", CampaignLevelState::currentLevelName);
  SceneTransition::pendingValue = 0;
  SceneTransition::nextSceneName = SceneNames::kResults;
  ScreenFader::FadeOut(LoadingSceneNames::kTransition, fadeSeconds, 0, Color::white);
}

}  // namespace quenzo
