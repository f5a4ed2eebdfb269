/*
 * Add keeps at most one effect of a kind in the list, and Update starts it, runs it down and ends
 * it. The Started and Ended handlers turn a slow effect into speedFactor and back to 1.
 */
#include "game/match/enemies/creature_statuses.h"

#include <algorithm>

#include "engine/scene/game_time.h"
#include "game/match/enemies/status_effect.h"

namespace quenzo {

void CreatureStatuses::Add(CreatureStatus kind, float value, float duration) {
  const auto existing = std::ranges::find(effects, kind, &StatusEffect::get_Kind);
  if (existing != effects.end()) {
    // A second effect of another kind is dropped, and the first keeps its value and time.
    if (kind == CreatureStatus::Slow) {
      (*existing)->Refresh(value, duration);
      speedFactor = value;
    }
    return;
  }
  auto effect = std::make_shared<StatusEffect>(kind, value, duration);
  // Both handlers hold this, so the object must stay where it is while it has effects.
  effect->Started.Add([this](StatusEffect& started) {
    if (started.get_Kind() == CreatureStatus::Slow) speedFactor = started.ValueAsFloat();
  });
  effect->Ended.Add([this](StatusEffect& ended) {
    if (ended.get_Kind() == CreatureStatus::Slow) speedFactor = 1;
  });
  effects.push_back(std::move(effect));
}

void CreatureStatuses::Update() {
  for (size_t i = 0; i < effects.size(); ++i) {
    StatusEffect& effect = *effects[i];
    if (!effect.get_Active()) {
      effect.Start();
      // The countdown begins a frame after the start, so this frame takes nothing off the
      // duration.
      continue;
    }
    effect.set_Remaining(effect.get_Remaining() - Time::deltaTime());
    if (effect.get_Remaining() > 0) continue;
    effect.End();
    effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace quenzo
