/*
 * Holds armour in two places: `base` in the object, and the pools of the vest and hat in the item
 * table's shared cache, keyed by item tag. The worn tags are read from storage at each access, so
 * a change of vest or hat changes the total at once. `SetUp` comes first, as it refreshes the
 * cache; after that `Add` and `Consume` move points, and `Regenerate` calls `Add` once a period.
 */
#include "game/match/player/player_armour.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/net/rooms/realtime_network.h"
#include "engine/net/rooms/room.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/rules/vitals_rules.h"
#include "game/items/wear/item_category_table.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/player/player_support.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"

namespace quenzo {

using namespace player_support;

namespace {

std::string WornVest() {
  return Storage::GetString(ItemStorageKeys::get_WornArmourKey());
}

std::string WornHat() {
  return Storage::GetString(ItemStorageKeys::get_WornHatKey());
}

// A tag without a pool, such as that of an empty slot, counts as 0.
float PoolOf(const std::string& tag) {
  const auto pool = ItemCategoryTable::armourCache.find(tag);
  return pool == ItemCategoryTable::armourCache.end() ? 0 : pool->second;
}

void SetPool(const std::string& tag, float value) {
  // The check keeps `operator[]` from creating a pool for a tag that the cache does not know.
  if (ItemCategoryTable::armourCache.contains(tag)) ItemCategoryTable::armourCache[tag] = value;
}

int LiveTier() {
  const Ref<ExperienceController>& experience = ExperienceController::Instance;
  return experience ? experience->GetTierFromLiveLevel() : ExperienceController::GetTierFromStoredLevel();
}

}  // namespace

float PlayerArmour::get_Vest() {
  return PoolOf(WornVest());
}

float PlayerArmour::get_Hat() {
  return PoolOf(WornHat());
}

void PlayerArmour::set_Vest(float value) {
  SetPool(WornVest(), value);
}

void PlayerArmour::set_Hat(float value) {
  SetPool(WornHat(), value);
}

float PlayerArmour::get_MaxBase() {
  return EquippedItems::GetSlotBonus() + VitalsRules::Get().baseArmour;
}

float PlayerArmour::get_MaxWorn() {
  const int tier = ClampToRoomTier(LiveTier());
  return ItemCategoryTable::GetItemStat(WornVest(), tier) + ItemCategoryTable::GetItemStat(WornHat(), tier);
}

float PlayerArmour::GetRegenerationPeriod() {
  return EquippedItems::GetArmorRegenInterval();
}

int PlayerArmour::ClampToRoomTier(int tier) {
  // The first call fixes the room's tier for the life of this object, so it has to come once the
  // room is known. With a room tier of 3, tier 5 becomes 3 and tier 2 stays 2; a negative property
  // counts as 0.
  if (!std::exchange(roomTierRead, true)) {
    const Ref<Room> room = RoomNetwork::room();
    roomTier = room ? room->customProperties().Get(ConnectScreenController::kTierKey, LiveTier()) : LiveTier();
    roomTier = std::max(roomTier, 0);
  }
  return std::min(tier, roomTier);
}

void PlayerArmour::SetUp() {
  ItemCategoryTable::RefreshArmourCache(ClampToRoomTier(LiveTier()));
  // Starts below `get_MaxBase` by the rules' `baseArmour`, which leaves that much for `Add` to
  // fill when nothing worn holds armour.
  base = EquippedItems::GetSlotBonus();
}

void PlayerArmour::Add(float amount) {
  if (get_MaxWorn() <= 0) {
    base += std::min(amount, std::max(get_MaxBase() - base, 0.f));
    return;
  }
  const int tier = ClampToRoomTier(LiveTier());
  // The vest fills before the hat. Adding 5 when the vest lacks 3 and the hat lacks 4 gives them 3
  // and 2; what fits in neither is lost. The inner `max` keeps a pool above its full from being
  // lowered.
  for (const std::string& tag : {WornVest(), WornHat()}) {
    const float added = std::min(amount, std::max(ItemCategoryTable::GetItemStat(tag, tier) - PoolOf(tag), 0.f));
    SetPool(tag, PoolOf(tag) + added);
    amount -= added;
  }
}

void PlayerArmour::Consume(float targetTotal) {
  float excess = get_Total() - targetTotal;
  if (excess < 0) {
    const float limit = get_MaxWorn();
    if (limit <= 0) return Add(1);
    const float room = limit - get_Worn();
    return Add(VitalsRules::Get().ArmourPickupRefill(limit, room));
  }
  // From hat 3, vest 4 and base 3 down to a target of 2, the excess is 8: the hat gives 3, the
  // vest 4 and the base 1. A target of 0 or more is needed to keep the base from going negative.
  for (const std::string& tag : {WornHat(), WornVest()}) {
    const float taken = std::min(excess, PoolOf(tag));
    SetPool(tag, PoolOf(tag) - taken);
    excess -= taken;
  }
  base -= excess;
}

void PlayerArmour::RestartRegeneration() {
  regenerationCountdown = GetRegenerationPeriod();
}

void PlayerArmour::Regenerate() {
  const float period = GetRegenerationPeriod();
  // When the period turns from zero to something else, the countdown starts from a whole period
  // instead of from an old remainder.
  if (!std::exchange(regenerationArmed, period != 0)) regenerationCountdown = period;
  if (!regenerationArmed) return;
  if (regenerationCountdown > 0) {
    RunDown(regenerationCountdown);
    return;
  }
  // Restarted even when no point is given, so armour lost later waits for the rest of the running
  // period. A hat without a vest does not regenerate.
  regenerationCountdown = period;
  const bool wearsVest = WornVest() != ItemStorageKeys::get_WornArmourEmptyValue();
  if (wearsVest && get_Total() < get_MaxTotal()) Add(1);
}

}  // namespace quenzo
