/*
 * Turns a day index kept in storage into a reward and grants it. Two tables feed it: one fixes the
 * kind of each of the thirty days, the other the amount by day and premium kind. BuildEntries
 * joins them into the entries that GetEntry, IsTodayItemReward and Claim then read. Claim pays out
 * the entry, stores the next index and clears the stored flag that IsRewardAvailable looks at.
 */
#include "game/progression/rewards/daily_reward_ladder.h"

#include <array>

#include "engine/device/player_prefs.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/platform/platform_info.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/premium/premium_account.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using AmountRow = std::array<int, DailyRewardLadder::kDays>;

using enum RewardRecord::Kind;

// The kind of each day's reward.
constexpr std::array<RewardRecord::Kind, DailyRewardLadder::kDays> kKinds = {
    kCoins,  kCoins,   kGems,  kCoins,   kGrenade, kCoins,   kCloak, kCoins, kCoins,   kGems,
    kCoins,  kGrenade, kCoins, kJetpack, kCoins,   kCoins,   kGems,  kCoins, kGrenade, kCoins,
    kTurret, kCoins,   kCoins, kGems,    kCoins,   kGrenade, kCoins, kMech,  kCoins,   kMech};
// The name of each kind's icon.
constexpr std::array<const char*, 8> kIcons = {"coin", "gem", "mask", "bolt", "grenade", "target", "armor", "gift"};
// The icon is looked up by the kind's number, so a kind added to the enum needs an icon at the
// same position.
static_assert(kIcons.size() == kItem + 1);

// The gadget that a gadget's kind gives, or none.
const char* GadgetOf(int kind) {
  switch (kind) {
    case kCloak:
      return TieredItemTags::kCloak;
    case kJetpack:
      return TieredItemTags::kJetpack;
    case kGrenade:
      return TieredItemTags::kGrenade;
    case kTurret:
      return TieredItemTags::kTurret;
    case kMech:
      return TieredItemTags::kMech;
    default:
      return nullptr;
  }
}
// The last row of Amounts(), used while there is no premium account to ask.
constexpr int kNoProfileRow = 4;

// Small amounts fall on days 7, 14, 21 and 28, which kKinds gives to the cloak, jetpack, turret
// and mech; the big one falls on day 26, a grenade. MakeRow(6, 2, 12) gives 6 on day 1, 2 on day 7
// and 12 on day 26.
AmountRow MakeRow(int base, int small, int big) {
  AmountRow row;
  row.fill(base);
  for (const int day : {7, 14, 21, 28})
    row[day - 1] = small;
  row[26 - 1] = big;
  return row;
}

const std::array<AmountRow, 5>& Amounts() {
  static const std::array<AmountRow, 5> table = {MakeRow(6, 2, 12), MakeRow(7, 3, 14), MakeRow(8, 4, 16),
                                                 MakeRow(10, 5, 20), MakeRow(5, 1, 10)};
  return table;
}

// The running premium kind is itself the row number, so the order of the rows in Amounts() must
// follow the numbering of the kinds.
int CurrentRow() {
  return PremiumAccount::get_Instance() ? PremiumAccount::GetRunningKind() : kNoProfileRow;
}

void AddToCount(const std::string& key, int amount) {
  Storage::SetInt(key, Storage::GetInt(key) + amount);
}

}  // namespace

DailyRewardLadder& DailyRewardLadder::get_Instance() {
  static DailyRewardLadder ladder;
  return ladder;
}

DailyRewardLadder::DailyRewardLadder() {
  BuildEntries();
  dayIndex = Storage::GetInt(ProgressKeys::get_DailyRewardDayKey());
}

int DailyRewardLadder::GetAmount(int row, int day) {
  // Checked before indexing because the row comes from the premium account. Row 1 on day 14 reads
  // index 13 and gives 3; row 5 or day 31 gives 0.
  if (row < 0 || row >= static_cast<int>(Amounts().size()) || day < 1 || day > kDays) return 0;
  return Amounts()[row][day - 1];
}

int DailyRewardLadder::GetAmount(int day) {
  return GetAmount(CurrentRow(), day);
}

bool DailyRewardLadder::IsRewardAvailable() {
  return Storage::GetInt(ProgressKeys::get_DailyRewardAvailableKey()) == 1;
}

// The amounts are fixed here for the row of the moment, so a change of premium kind shows only
// after another call.
void DailyRewardLadder::BuildEntries() {
  entries.clear();
  const int row = CurrentRow();
  for (int index = 0; index < kDays; ++index) {
    const int kind = kKinds[index];
    entries.push_back({.kind = kind, .amount = GetAmount(row, index + 1), .pictureName = kIcons.at(kind)});
  }
}

bool DailyRewardLadder::IsTodayItemReward() const {
  const RewardRecord* entry = GetEntry(dayIndex);
  return entry && entry->kind == RewardRecord::kItem;
}

const RewardRecord* DailyRewardLadder::GetEntry(int index) const {
  if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
  return &entries[index];
}

void DailyRewardLadder::Claim(int index) {
  if (entries.empty()) return;
  // The index must lie within the entries, as at() throws otherwise.
  const RewardRecord& entry = entries.at(index);
  lastClaimed = entry;
  switch (entry.kind) {
    case kCoins:
      CurrencyShop::AddCoins(entry.amount, true, CurrencyGrantSource::Earned);
      break;
    case kGems:
      CurrencyShop::AddGems(entry.amount, true, CurrencyGrantSource::Earned);
      break;
    case kCloak:
    case kJetpack:
    case kGrenade:
    case kTurret:
    case kMech:
      AddToCount(GadgetOf(entry.kind), entry.amount);
      break;
    case kItem:
      AddToCount(entry.itemTag, entry.amount);
      break;
    default:
      // A kind with no grant leaves the day and the flag as they were.
      return;
  }
  // After index 29 the ladder returns to 0.
  const int next = index + 1 >= static_cast<int>(entries.size()) ? 0 : index + 1;
  Storage::SetInt(ProgressKeys::get_DailyRewardDayKey(), next);
  dayIndex = Storage::GetInt(ProgressKeys::get_DailyRewardDayKey());
  Storage::SetInt(ProgressKeys::get_DailyRewardAvailableKey(), 0);
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos) PlayerPrefs::Save();
}

void DailyRewardLadder::RearmPopup() {
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->ForgetOffered(PopupKind::DailyLadder);
}

}  // namespace quenzo
