/*
 * Sorts projectile kinds by fixed lists, checks a weapon name before it is used to load anything,
 * and picks a launched weapon's direct damage from its levels.
 */
#include "game/match/projectiles/projectile_kinds.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/scene/resources.h"
#include "game/core/definitions/resource_paths.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {

bool ProjectileKinds::IsAreaKind(ProjectileKind kind) {
  using enum ProjectileKind;
  static constexpr std::array kinds = {Rocket, Plasma,      Guided, Grenade,  Ghost, Shell, Homing, Sticky,
                                       Orb,    BulletBlast, Gas,    Tripwire, Mine,  Curse, Hopper, Critter};
  return std::ranges::count(kinds, kind) > 0;
}

bool ProjectileKinds::IsHeavyKind(ProjectileKind kind) {
  using enum ProjectileKind;
  static constexpr std::array kinds = {Grenade, Shell, Sticky, Pylon, Tripwire, Mine, Curse, Hopper};
  return std::ranges::count(kinds, kind) > 0;
}

bool ProjectileKinds::IsKnownWeaponName(const std::string& name) {
  if (name.empty()) return false;
  const bool plain = std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  if (!plain) return false;
  const std::string folder =
      IsHeldThrowable(name) ? ResourcePaths::ItemPrefabFolder : ResourcePaths::get_ItemResourceFolder();
  return Resources::Exists(folder + name, "prefab");
}

// The live tier decides whether the list applies, while the tier passed in, which the caller may
// have lowered, picks the value. With levels 10, 20 and 30, a live tier of 2 and a passed tier of
// 1 give 20; a live tier of 3 gives 10.
float ProjectileKinds::LaunchedHitDamage(const std::vector<float>& levels, int tier) {
  if (levels.empty()) return 0;
  // Beyond the list's levels, or with no level known, the weapon's first value holds.
  const bool ranked =
      ExperienceController::Instance && ExperienceController::GetTierFromLiveLevel() < std::ssize(levels);
  return ranked ? levels.at(std::clamp(tier, 0, static_cast<int>(levels.size()) - 1)) : levels.front();
}

}  // namespace quenzo
