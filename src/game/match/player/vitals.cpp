#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/net/rooms/room.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/items/wear/item_category_table.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/storage/storage.h"

namespace quenzo {

using namespace player_support;

namespace {

// A rise of the vitals that is worth telling the others of.
constexpr float kVitalsTolerance = 0.1f;

std::string WornArmour() {
  return Storage::GetString(GlobalDefinitions::get_WornSlot4Key());
}

std::string WornHat() {
  return Storage::GetString(GlobalDefinitions::get_WornSlot2Key());
}

float PoolOf(const std::string& tag) {
  const auto pool = ItemCategoryTable::armourCache.find(tag);
  return pool == ItemCategoryTable::armourCache.end() ? 0 : pool->second;
}

void SetPool(const std::string& tag, float value) {
  if (ItemCategoryTable::armourCache.contains(tag)) ItemCategoryTable::armourCache[tag] = value;
}

int LiveTier() {
  const Ref<ExperienceController>& experience = ExperienceController::Instance;
  return experience ? experience->GetTierFromLiveLevel() : ExperienceController::GetTierFromStoredLevel();
}

}  // namespace

float PlayerController::get_MaxHealth() const {
  const auto& table = PlayerExperience::maxHealthByLevel();
  if (isMultiplayer && sessionLastStanding) return At(table, 1);
  const int ownLevel = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
  const int level = isMultiplayer && networkLink->record ? networkLink->record->level : ownLevel;
  // Another player's level is that peer's word.
  return At(table, std::clamp(level, 1, static_cast<int>(std::size(table)) - 1));
}

bool PlayerController::Heal(float amount) {
  if (health >= get_MaxHealth()) return false;
  health = std::min(get_MaxHealth(), health + amount);
  SendHealNotice(amount);
  return true;
}

void PlayerController::SendHealNotice(float amount) {
  if (IsLocalOnline()) photonView->RPC(&PlayerController::AddSyncedLife, RpcTarget::All, amount);
}

void PlayerController::SendVitals(bool raise, NetworkPlayer target) {
  if (!IsLocalOnline()) return;
  const float armour = get_TotalArmour();
  if (target) {
    photonView->RPC(&PlayerController::SetSyncedLife, target, raise, health + armour, armour);
  } else {
    photonView->RPC(&PlayerController::SetSyncedLife, RpcTarget::All, raise, health + armour, armour);
  }
}

float PlayerController::get_WornArmourA() {
  return PoolOf(WornArmour());
}

float PlayerController::get_WornArmourB() {
  return PoolOf(WornHat());
}

void PlayerController::set_WornArmourA(float value) {
  SetPool(WornArmour(), value);
}

void PlayerController::set_WornArmourB(float value) {
  SetPool(WornHat(), value);
}

float PlayerController::get_SharedArmour() {
  return get_WornArmourA() + get_WornArmourB();
}

float PlayerController::get_TotalArmour() const {
  return baseArmour + get_SharedArmour();
}

float PlayerController::get_MaxBaseArmour() {
  return EquippedItems::GetSlotBonus() + RulesOfPlay::Get().baseArmour;
}

float PlayerController::get_MaxWornArmour() {
  const int tier = ClampToRoomTier(LiveTier());
  return ItemCategoryTable::GetItemStat(WornArmour(), tier) + ItemCategoryTable::GetItemStat(WornHat(), tier);
}

float PlayerController::get_MaxTotalArmour() {
  return get_MaxBaseArmour() + get_MaxWornArmour();
}

float PlayerController::GetArmourRegenPeriod() {
  return EquippedItems::GetArmorRegenInterval();
}

int PlayerController::ClampToRoomTier(int tier) {
  if (!std::exchange(armourLevelCached, true)) {
    const Ref<Room> room = PhotonNetwork::room();
    armourLevel = room ? room->customProperties().Get(ConnectScreenController::kTierKey, LiveTier()) : LiveTier();
    armourLevel = std::max(armourLevel, 0);
  }
  return std::min(tier, armourLevel);
}

void PlayerController::SetUpArmour() {
  ItemCategoryTable::RefreshArmourCache(ClampToRoomTier(LiveTier()));
  baseArmour = EquippedItems::GetSlotBonus();
}

void PlayerController::AddArmour(float amount) {
  if (get_MaxWornArmour() <= 0) {
    baseArmour += std::min(amount, std::max(get_MaxBaseArmour() - baseArmour, 0.f));
    return;
  }
  const int tier = ClampToRoomTier(LiveTier());
  for (const std::string& tag : {WornArmour(), WornHat()}) {
    const float added = std::min(amount, std::max(ItemCategoryTable::GetItemStat(tag, tier) - PoolOf(tag), 0.f));
    SetPool(tag, PoolOf(tag) + added);
    amount -= added;
  }
}

void PlayerController::ConsumeArmour(float targetTotal) {
  float excess = get_TotalArmour() - targetTotal;
  if (excess < 0) {
    const float limit = get_MaxWornArmour();
    if (limit <= 0) return AddArmour(1);
    const float room = limit - get_SharedArmour();
    return AddArmour(RulesOfPlay::Get().ArmourPickupRefill(limit, room));
  }
  for (const std::string& tag : {WornHat(), WornArmour()}) {
    const float taken = std::min(excess, PoolOf(tag));
    SetPool(tag, PoolOf(tag) - taken);
    excess -= taken;
  }
  baseArmour -= excess;
}

void PlayerController::UpdateLocalStatus() {
  if (isMine && health + get_TotalArmour() - lastSentVitals > kVitalsTolerance) SendVitals(true);
  // Death is looked for first, so that a step of regeneration cannot undo a fatal hit.
  if (health <= 0 && !isDead) RunDeathSequence();
  RegenerateHealth(healthRegenOn, healthRegenPeriod, healthRegenCountdown);
  RegenerateArmour();
  RegenerateHealth(healthRegen2On, healthRegen2Period, healthRegen2Countdown);
  for (float* marker : {&effectCountdownA, &effectCountdownB, &effectCountdownC, &effectCountdownD})
    RunDown(*marker);
}

void PlayerController::RegenerateHealth(bool on, float period, float& countdown) {
  if (on && countdown > 0) {
    RunDown(countdown);
    return;
  }
  countdown = period;
  if (on && health > 0 && health < get_MaxHealth()) SetHealth(health + 1);
}

void PlayerController::RegenerateArmour() {
  const float period = GetArmourRegenPeriod();
  if (!std::exchange(armourRegenArmed, period != 0)) armourRegenCountdown = period;
  if (!armourRegenArmed) return;
  if (armourRegenCountdown > 0) {
    RunDown(armourRegenCountdown);
    return;
  }
  armourRegenCountdown = period;
  const bool wearsArmour = WornArmour() != GlobalDefinitions::get_WornSlot4EmptyValue();
  if (wearsArmour && get_TotalArmour() < get_MaxTotalArmour()) AddArmour(1);
}

}  // namespace quenzo
