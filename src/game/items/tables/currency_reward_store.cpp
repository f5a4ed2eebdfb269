/*
 * Keeps the bonus that a timed offer adds to a purchase until it is paid out. RegisterPurchase
 * notes the bonus of the running offer under the product's id, and ClaimReward later removes that
 * entry, pays it and announces it. All pending bonuses share one saved record, so each change
 * loads the whole record, edits it and saves it again.
 */
#include "game/items/tables/currency_reward_store.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/scene/json_utility.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/profile_mark_keys.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/remote_settings.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kRecordKey[] = "offer.savedRewards";
constexpr std::string_view kProductKey = RemoteSettings::kOfferProductKey;
constexpr std::string_view kOfferIdKey = RemoteSettings::kOfferStartKey;

// Logs as well as answers, so callers can simply return on false.
bool IsNamed(const std::string& productId) {
  if (productId.empty()) Log::Error("A purchase names no product");
  return !productId.empty();
}

void Pay(const CurrencyReward& reward) {
  // An amount of zero or less is skipped, so an offer may give just one currency.
  if (reward.coinAmount > 0) CurrencyShop::AddCoins(reward.coinAmount, true, CurrencyGrantSource::Bought);
  if (reward.gemAmount > 0) CurrencyShop::AddGems(reward.gemAmount, true, CurrencyGrantSource::Bought);
  // The bonus is paid even without an offer id; only the mark of the last claimed offer is left as
  // it was.
  if (reward.offerId.empty()) {
    Log::Error("The bonus of {} belongs to no offer", reward.productId);
  } else {
    Storage::SetString(ProfileMarkKeys::OfferLastClaimedKey, reward.offerId);
  }
}

}  // namespace

void CurrencyReward::Describe(Schema<CurrencyReward>& schema) {
  // Saved with each purchase, so the amounts keep the field names that earlier saves hold.
  schema.Field("productId", &CurrencyReward::productId)
      .Field("firstAmount", &CurrencyReward::coinAmount)
      .Field("secondAmount", &CurrencyReward::gemAmount)
      .Field("offerId", &CurrencyReward::offerId);
}

void CurrencyRewardRecord::Describe(Schema<CurrencyRewardRecord>& schema) {
  schema.Field("rewards", &CurrencyRewardRecord::rewards);
}

void CurrencyRewardStore::RegisterPurchase(const std::string& productId) {
  if (!IsNamed(productId)) return;
  Guard(nullptr, "saving a pack's bonus", [&] {
    // Without an active offer an empty object takes its place, so the steps below still run and
    // clear an old entry.
    const JsonValue offer = RemoteSettings::GetActiveTimedOffer().value_or(JsonObject());
    CurrencyRewardRecord record = Load();
    // Drops what an earlier purchase of the product left unclaimed, so there is at most one entry
    // for a product and bonuses don't add up. This happens even if the current offer is for
    // something else.
    std::erase_if(record.rewards, [&](const CurrencyReward& reward) { return reward.productId == productId; });
    if (offer[kProductKey].ToText() == productId) {
      if (const std::optional<CurrencyReward> reward = ParseReward(offer)) record.rewards.push_back(*reward);
    }
    Save(record);
  });
}

// Returns false when nothing is pending for the product, and when saving or paying fails.
bool CurrencyRewardStore::ClaimReward(const std::string& productId) {
  if (!IsNamed(productId)) return false;
  CurrencyRewardRecord record = Load();
  const auto found = std::ranges::find(record.rewards, productId, &CurrencyReward::productId);
  if (found == record.rewards.end()) return false;

  // Copied out first, as erasing the entry ends the life of what the iterator points to.
  const CurrencyReward reward = *found;
  record.rewards.erase(found);
  return Guard(nullptr, "paying a pack's bonus", [&] {
    // The record without this entry is saved before anything is paid, so a failure during payment
    // can't leave the same bonus to be claimed a second time. Listeners hear of it last, when the
    // currency has been added.
    Save(record);
    Pay(reward);
    RewardGranted.Raise(reward);
  });
}

// Only a missing product or unreadable amounts reject an offer. One that gives nothing or has no
// id is logged but still returned.
std::optional<CurrencyReward> CurrencyRewardStore::ParseReward(const JsonValue& offer) {
  if (!offer.Has(kProductKey)) {
    Log::Error("The offer names no product: {}", offer.ToString());
    return std::nullopt;
  }
  CurrencyReward reward{.productId = offer[kProductKey].ToText(), .offerId = offer[kOfferIdKey].ToText()};
  // Both amounts must be readable: if the second fails, the first is dropped with it.
  const bool readable = Guard(nullptr, "reading an offer's amounts", [&] {
    reward.coinAmount = offer[CoinsCurrency::CoinsKey].ToInt();
    reward.gemAmount = offer[GemsCurrency::GemsKey].ToInt();
  });
  if (!readable) return std::nullopt;
  if (reward.coinAmount == 0 && reward.gemAmount == 0) Log::Error("The offer gives nothing: {}", offer.ToString());
  if (!offer.Has(kOfferIdKey)) Log::Error("The offer has no id: {}", offer.ToString());
  return reward;
}

CurrencyRewardRecord CurrencyRewardStore::Load() {
  const std::string text = Storage::GetString(kRecordKey);
  CurrencyRewardRecord record;
  // Nothing saved yet is a normal state and gives an empty record, without going through the
  // parser.
  if (text.empty()) return record;
  // A text that can't be parsed is reported and doesn't stop the caller, which goes on with the
  // record as it stands.
  Guard(nullptr, "loading the packs' bonuses", [&] { record = JsonUtility::FromJson<CurrencyRewardRecord>(text); });
  return record;
}

void CurrencyRewardStore::Save(const CurrencyRewardRecord& record) {
  // Replaces the whole saved text, so callers must pass a record that began with Load, or other
  // products' bonuses are lost.
  Storage::SetString(kRecordKey, JsonUtility::ToJson(record));
}

}  // namespace quenzo
