/*
 * Decides whether a weapon comes free with a set, by testing the defaults, the timed items, the
 * collected weapons and the won rewards in that order. Both public methods run the same rule and
 * differ only in who answers for a timed item: the prefab itself, or a plain yes while it is
 * unread. The answer also depends on the kind of match, the level and storage, so it can change
 * between calls.
 */
#include "game/items/inventory/load_set_membership.h"

#include <functional>

#include "game/core/definitions/social_reward_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/state/mode_flags.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using inventory::Contains;

// The order of the tests matters: the peaceful fallback and the default melee weapon are granted
// before last player standing refuses the rest.
bool IsDefaultWeapon(const std::string& name, int setId) {
  const bool online = inventory::IsMultiplayer();
  if (name == FixedWeapons::fallbackWeaponName() && setId == WeaponSet::kPeaceful && online) return true;
  if (name == FixedWeapons::DefaultMeleeName()) return true;
  if (ModeFlags::Current().isLastStanding) return false;
  if (name == FixedWeapons::DefaultBackupName() || name == FixedWeapons::CampaignPrimaryName()) return true;

  // In the campaign these have to be found first.
  const std::array others = {FixedWeapons::DefaultPrimaryName(), FixedWeapons::DefaultSniperName(),
                             FixedWeapons::DefaultSpecialName(), FixedWeapons::lastDefaultName()};
  // The array holds defaults for online matches and the offline arena; elsewhere a match by name
  // is not enough.
  return Contains(others, name) && (online || inventory::InOfflineArena());
}

// The offline arena, or an online match to which players bring their own weapons.
bool IsOpenMatch() {
  if (inventory::InOfflineArena()) return !inventory::IsMultiplayer();
  return inventory::IsMultiplayer() && !ModeFlags::Current().isLastStanding;
}

bool MayCarryCollected(const std::string& name) {
  if (inventory::IsInCampaign()) return Contains(LevelItemTable::tagByScene().Values(), name);
  // Outside the campaign only the prize passes, and only in an open match after the training.
  return name == FixedWeapons::CampaignPrizeName() && IsOpenMatch() && TrainingState::get_IsTrainingFinished();
}

bool HasWon(const std::string& name, const std::string& tag) {
  // This reward is recognised by its prefab name and has a storage key of its own. The others are
  // stored under their tags.
  if (name == FixedWeapons::SignInRewardName() && Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true) > 0) {
    return true;
  }
  return Contains(FixedWeapons::reservedTags(), tag) && Storage::GetInt(tag, true) > 0;
}

// Whether the set hands the weapon out free. For a timed item that depends on its prefab, which answers `allowed`.
bool IsInLoadSet(const std::string& prefabName, const std::string& tag, const std::vector<std::string>& extraNames,
                 int setId, const std::function<bool()>& allowed) {
  if (IsDefaultWeapon(prefabName, setId)) return true;
  // For an active timed item this answer is final: one that is refused here is not granted later
  // as a collected or won weapon. Last player standing skips the test.
  if (!ModeFlags::Current().isLastStanding && inventory::IsTimedItemActive(tag)) return allowed();
  if (Contains(extraNames, prefabName) && MayCarryCollected(prefabName)) return true;

  // The training level shuts out rewards only through the open-match branch; the campaign branch
  // does not ask about it.
  const bool mayCarryRewards = inventory::IsInCampaign() || (IsOpenMatch() && !inventory::IsInTrainingLevel());
  return mayCarryRewards && HasWon(prefabName, tag);
}

}  // namespace

bool LoadSetMembership::IsPrefabInLoadSet(const Ref<GameObject>& prefab, const std::vector<std::string>& extraNames,
                                          int setId) {
  return IsInLoadSet(CommonUtils::GetCleanName(prefab), ItemResources::TagOf(prefab), extraNames, setId,
                     [&] { return prefab->GetComponent<ItemPrefab>()->IsAllowedInMode(setId); });
}

// Can say yes where IsPrefabInLoadSet says no, but not the reverse for the same arguments and
// state. Choosing what to read by it therefore leaves out no free weapon.
bool LoadSetMembership::MayBeInLoadSet(const std::string& prefabName, const std::string& tag,
                                       const std::vector<std::string>& extraNames, int setId) {
  return IsInLoadSet(prefabName, tag, extraNames, setId, [] { return true; });
}

}  // namespace quenzo
