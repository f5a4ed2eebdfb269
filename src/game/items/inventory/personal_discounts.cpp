/*
 * Works out a discount per item tag, keeps it with the time it was made, and drops it when its
 * lifetime is over. ComputeDiscount fills two tables under the same tag, percent and stamp, and
 * RemoveDiscount clears both; the stamps alone decide whether an offer exists and when it ends.
 * Both tables are saved on pause and read on waking and on resuming. A coroutine started in Start
 * checks for expired stamps about once a second, refreshes the lobby's views and raises an event
 * when some were dropped.
 */
#include "game/items/inventory/personal_discounts.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/json/json.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/tables/entry_record.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/shop/currency_shop_view.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kPurgeSeconds = 1;

constexpr char kStampsKey[] = "items.discountStamps";
constexpr char kDiscountsKey[] = "items.discounts";

// Lowers the price to just under what the player would have after buying the shop's first pack, when the player would
// have less than the usual discount takes off.
int PercentWithinReach(const std::string& tag, int usualPercent) {
  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  // The errors thrown here and below end in ComputeDiscount's guard, which then keeps the usual
  // percent.
  if (!record) throw ArgumentError("There is no weapon \"" + tag + "\"");
  const std::string currency = record->GetPrice().get_Currency();
  const bool second = currency == GemsCurrency::GemsKey;
  const std::vector<EntryRecord> packs =
      second ? CurrencyShopView::BuildGemPacks() : CurrencyShopView::BuildCoinPacks();
  if (packs.empty()) throw ArgumentError("The shop sells no packs of " + currency);
  const int first = packs.front().index;
  const int pack = second ? ItemIdTable::GetGemPackAmount(first) : ItemIdTable::GetCoinPackAmount(first);
  const int reachable = Storage::GetInt(currency) + pack;
  // Whoever could pay the scaled price after buying the first pack gets no more than the usual
  // discount.
  if (reachable >= ItemPrices::GetScaledPrice(tag)) return usualPercent;

  const int price = ItemPrices::GetItemPrice(tag, ItemRegistry::GetCategory(tag), false, false, false).get_Amount();
  // Keeps the division below from running on a price of zero.
  if (price <= 0) return usualPercent;
  // With a balance of 50, a pack of 100 and a price of 200, 150 is reachable: 1 - 149/200 gives
  // 25.5, cut to 25, plus 1 makes 26 percent. The price falls to 148, just under 150. Adding 1
  // after the cut rounds upwards, so the price does not end above what is reachable.
  return static_cast<int>((1 - static_cast<float>(reachable - 1) / static_cast<float>(price)) * 100) + 1;
}

template <class Number>
void SaveTable(const std::string& key, const OrderedMap<std::string, Number>& table) {
  JsonObject stored;
  for (const auto& [tag, number] : table) {
    stored[tag] = number;
  }
  Storage::SetString(key, Json::Serialize(stored));
}

}  // namespace

QUENZO_REGISTER(PersonalDiscounts);

void PersonalDiscounts::Awake() {
  Instance = this;
  LoadDiscounts();
}

void PersonalDiscounts::Start() {
  StartCoroutine(&PersonalDiscounts::DiscountPurgeRoutine);
}

void PersonalDiscounts::OnApplicationPause(bool paused) {
  if (paused) {
    SaveDiscounts();
  } else {
    LoadDiscounts();
  }
}

int PersonalDiscounts::GetDefaultDiscountPercent() {
  const EconomyRules& rules = EconomyRules::Get();
  // Stands as the fallback when reading the balancer or the rating fails; the limits below apply
  // to either value.
  int percent = rules.offerDiscountPercent;
  Guard(nullptr, "reading the usual discount", [&] {
    percent = ExperimentCohort::UseBalancer ? PerformanceBalancer::get_Instance()->itemSetting
                                            : MatchRating::get_Instance().itemSetting;
  });
  return std::clamp(percent, 0, rules.offerMostUsualDiscountPercent);
}

float PersonalDiscounts::GetRefreshIntervalSeconds() {
  const EconomyRules& rules = EconomyRules::Get();
  float seconds = rules.offerSeconds;
  Guard(nullptr, "reading the lifetime of discounts", [&] {
    seconds = ExperimentCohort::UseBalancer ? PerformanceBalancer::get_Instance()->refreshIntervalSeconds
                                            : MatchRating::get_Instance().refreshIntervalSeconds;
  });
  // A very short or failed setting cannot push the lifetime below the least one in the rules.
  return std::max(rules.offerLeastSeconds, seconds);
}

void PersonalDiscounts::ComputeDiscount(const std::string& tag) {
  if (tag.empty()) {
    Log::Error("There is no item to discount");
    return;
  }
  // Stamped before the percent is known, so offering a tag again restarts its lifetime.
  timeStampByTag[tag] = PremiumAccount::UnixTimeNow();
  int percent = GetDefaultDiscountPercent();
  Guard(this, "computing a discount", [&] { percent = PercentWithinReach(tag, percent); });
  // The cap comes last and wins over the reach: if 70 percent were needed and the cap were 50, 50
  // would be stored.
  discountByTag[tag] = std::min(EconomyRules::Get().offerMostDiscountPercent, percent);
}

int PersonalDiscounts::GetDiscount(const std::string& tag) const {
  if (tag.empty()) return 0;
  // A tag without a discount of its own answers the usual percent, not 0; use HasDiscountStamp to
  // tell whether an offer is running.
  return discountByTag.contains(tag) ? discountByTag.at(tag) : GetDefaultDiscountPercent();
}

int64_t PersonalDiscounts::GetDiscountStamp(const std::string& tag) const {
  return HasDiscountStamp(tag) ? timeStampByTag.at(tag) : 0;
}

bool PersonalDiscounts::RemoveDiscount(const std::string& tag) {
  timeStampByTag.erase(tag);
  // The answer depends on the percent table alone, though both entries go.
  return discountByTag.erase(tag) > 0;
}

void PersonalDiscounts::PurgeStaleDiscounts() {
  if (!HasDiscounts()) return;
  Guard(this, "dropping old discounts", [this] {
    const float lifetime = GetRefreshIntervalSeconds();
    const int64_t now = PremiumAccount::UnixTimeNow();
    const size_t countBefore = timeStampByTag.size();
    for (const std::string& tag : timeStampByTag.Keys()) {
      // With a lifetime of 3600 seconds, a stamp of 1000 is dropped from 4600 on, as the limit
      // itself counts as expired.
      if (static_cast<float>(now - timeStampByTag.at(tag)) >= lifetime) RemoveDiscount(tag);
    }
    // Without this the views would be rebuilt and the event raised on each check, about once a
    // second.
    if (timeStampByTag.size() == countBefore) return;

    if (ArmouryVisibility::IsLobbyShown()) LobbyHub::Instance->get_Choice()->RefreshViews();
    discountsPurged.Raise();
  });
}

Routine PersonalDiscounts::DiscountPurgeRoutine() {
  while (true) {
    // Counts real time, so offers go on expiring while the game's time scale is stopped.
    co_await WaitForSecondsRealtime(kPurgeSeconds);
    PurgeStaleDiscounts();
  }
}

void PersonalDiscounts::SaveDiscounts() const {
  SaveTable(kStampsKey, timeStampByTag);
  SaveTable(kDiscountsKey, discountByTag);
}

// Stored entries overwrite those of the same tag, while tags found only in memory stay. The purge
// at the end drops what expired while the game was closed or paused.
void PersonalDiscounts::LoadDiscounts() {
  Guard(this, "loading the discounts", [this] {
    for (const auto& [tag, stamp] : inventory::ReadStoredObject(kStampsKey)) {
      timeStampByTag[tag] = stamp.ToInt64();
    }
    for (const auto& [tag, percent] : inventory::ReadStoredObject(kDiscountsKey)) {
      discountByTag[tag] = percent.ToInt();
    }
    PurgeStaleDiscounts();
  });
}

}  // namespace quenzo
