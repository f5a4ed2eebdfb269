#include "game/match/hud/hud_icon_bars.h"

#include <algorithm>

#include "engine/scene/game_time.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_mounts.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/scene/widgets/count_badge.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(HudIconBars);

void HudIconBars::Describe(Schema<HudIconBars>& schema) {
  schema.Required("hud", &HudIconBars::hud)
      .Field("healthIcons", &HudIconBars::healthIcons)
      .Field("armourIcons", &HudIconBars::armourIcons)
      .Field("mountArmourIcons", &HudIconBars::mountArmourIcons);
}

// Icon i shows ceil((shown - i) / units) layers: 20 on nine hearts is 3, 3, 2, 2, 2, 2, 2, 2, 2.
int HudIconBars::DrawIconRow(const std::vector<Ref<CountBadge>>& icons, float shown, int units, int style) {
  for (size_t i = 0; i < icons.size(); ++i) {
    const int layers = Mathf::CeilToInt((shown - static_cast<float>(i)) / static_cast<float>(units));
    if (icons[i]) icons[i]->SetCountImmediate(layers, style);
  }
  return Mathf::FloorToInt(shown);
}

// Going down, the icon below the displayed count loses a layer; going up, the icon at it gains one. A target below
// nothing is nothing, so the count rests there rather than chasing it.
int HudIconBars::StepIconRow(const std::vector<Ref<CountBadge>>& icons, int count, int target, int units, int style) {
  target = std::max(0, target);
  if (count == target) return count;
  int slot = count - units * Mathf::FloorToInt(static_cast<float>(count) / static_cast<float>(units));
  int layers = 0;
  if (count > target) {
    slot = slot == 0 ? units - 1 : slot - 1;
    --count;
    layers = Mathf::FloorToInt(static_cast<float>(count) / static_cast<float>(units));
  } else {
    ++count;
    layers = Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(units));
  }
  if (slot >= 0 && slot < std::ssize(icons) && icons[slot]) icons[slot]->SetCount(layers, style);
  return count;
}

void HudIconBars::ShowRow(const std::vector<Ref<CountBadge>>& icons, bool shown) {
  const Ref<Transform> row = !icons.empty() && icons.front() ? icons.front()->transform()->parent() : nullptr;
  if (row && row->gameObject()->activeSelf() != shown) row->gameObject()->SetActive(shown);
}

void HudIconBars::DrawHealthBar() {
  healthCount = DrawIconRow(healthIcons, healthShown, kHealthUnits, CountBadge::kNumbered);
}

void HudIconBars::DrawArmourBar() {
  armourCount = DrawIconRow(armourIcons, armourShown, kArmourUnits, CountBadge::kListed);
}

void HudIconBars::DrawMountArmourBar() {
  mountArmourCount = DrawIconRow(mountArmourIcons, mountArmourShown, kMountArmourUnits, CountBadge::kFromItem);
}

// Counts a row of icons a step at a time towards what its source reads. The source is read at every step, so a change
// while the row counts is followed by the same routine; a source that has gone (no value) ends it where it stands.
Routine HudIconBars::CountIconRowRoutine(const std::vector<Ref<CountBadge>>& icons, int& count, float shown,
                                         bool& counting, int units, int style,
                                         std::function<std::optional<float>()> source) {
  counting = true;
  count = Mathf::CeilToInt(shown);
  float due = Time::time() + kIconStepSeconds;
  co_await WaitForSeconds(kIconStepSeconds);
  while (const std::optional<float> value = source()) {
    const int target = std::max(0, Mathf::CeilToInt(*value));
    if (count == target) break;
    count = StepIconRow(icons, count, target, units, style);
    // Steps keep to their pace over frames of any length: one that comes late is made up at once.
    due += kIconStepSeconds;
    if (Time::time() < due) co_await WaitForSeconds(due - Time::time());
  }
  counting = false;
}

Routine HudIconBars::HealthCountRoutine() {
  return CountIconRowRoutine(healthIcons, healthCount, healthShown, healthCounting, kHealthUnits, CountBadge::kNumbered,
                             [this]() -> std::optional<float> { return hud->healthSource ? hud->healthSource() : 0; });
}

Routine HudIconBars::ArmourCountRoutine() {
  return CountIconRowRoutine(armourIcons, armourCount, armourShown, armourCounting, kArmourUnits, CountBadge::kListed,
                             [this]() -> std::optional<float> { return hud->armourSource ? hud->armourSource() : 0; });
}

Routine HudIconBars::MountArmourCountRoutine() {
  return CountIconRowRoutine(mountArmourIcons, mountArmourCount, mountArmourShown, mountArmourCounting,
                             kMountArmourUnits, CountBadge::kFromItem, [this]() -> std::optional<float> {
                               if (!hud->player) return std::nullopt;
                               return hud->player->mounts->armour;
                             });
}

// A respawn and the end of a ride draw health and armour at once; any other change counts. During a ride the mount's
// armour stands in the place of the health, which keeps the look that it had when the ride began.
void HudIconBars::UpdateIconBars() {
  const Ref<PlayerController>& player = hud->player;
  const auto& healthSource = hud->healthSource;
  const auto& armourSource = hud->armourSource;
  const float mountArmour = player->mounts->armour;
  if (player->mounts->mounted) {
    if (!wasMounted) {
      healthCount = Mathf::CeilToInt(healthSource ? healthSource() : 0);
      armourCount = Mathf::CeilToInt(armourSource ? armourSource() : 0);
      mountArmourShown = mountArmour;
      ShowRow(healthIcons, false);
      ShowRow(mountArmourIcons, true);
      DrawMountArmourBar();
      wasMounted = true;
    } else if (!mountArmourCounting && mountArmourShown != mountArmour) {
      StartCoroutine(MountArmourCountRoutine());
    }
    mountArmourShown = mountArmour;
    return;
  }
  if (wasMounted) ShowRow(mountArmourIcons, false);
  const bool redraw = player->death->barsRedrawPending || wasMounted;
  const bool special = MatchHud::OnPeacefulMap() || SpawnedObjectHolder::IsActive();
  const float health = healthSource ? healthSource() : 0;
  const float armour = armourSource ? armourSource() : 0;
  ShowRow(healthIcons, !special);
  if (!special) {
    if (redraw) {
      mountArmourCount = Mathf::CeilToInt(mountArmour);
      healthShown = health;
      DrawHealthBar();
    } else if (!healthCounting && healthShown != health) {
      StartCoroutine(HealthCountRoutine());
    }
    healthShown = health;
  }
  const bool early = TrainingState::get_IsTrainingRunning();
  ShowRow(armourIcons, !special && !early);
  if (special) {
    armourShown = 0;
  } else if (!early) {
    if (redraw) {
      mountArmourCount = Mathf::CeilToInt(mountArmour);
      armourShown = armour;
      DrawArmourBar();
    } else if (!armourCounting && armourShown != armour) {
      StartCoroutine(ArmourCountRoutine());
    }
    armourShown = armour;
  }
  wasMounted = false;
  player->death->barsRedrawPending = false;
}

}  // namespace quenzo
