/*
 * Keeps the list of timed shop offers, picks the one running now and works out its countdown and
 * falling counter. `ApplyOffersGroup` rebuilds the list when the settings text changes, turning
 * each element into an offer with a product id. The queries all go through `FindRunningOffer`, so
 * they share the same conditions on the player, the server clock and the claimed offer. The
 * counter lives in static state, so its value depends on when it was last asked for.
 */
#include "game/online/config/settings/timed_offer_list.h"

#include "engine/base/random.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/profile_mark_keys.h"
#include "game/core/json/json.h"
#include "game/items/registry/item_id_table.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/settings/settings_keys.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using List = TimedOfferList;

// The counter moves every 3 to 6 seconds, and starts afresh when nobody has looked for a while.
constexpr int kShortestStep = 3;
constexpr int kLongestStep = 6;
// Counted from the moment the next update was due, not from the last look.
constexpr int kStaleCounterSeconds = 15;

// Null when the element is not for this game, or names no pack.
JsonValue ReadOffer(const JsonValue& element) {
  const JsonObject& fields = element.AsObject();
  // Tested before the other fields are read, so an element for another game need not have them.
  if (std::ranges::count(List::AllowedOfferIds, element["id"].ToText()) == 0) return {};
  const int pack = fields.at("cents").ToInt();
  // Any currency other than coins counts as gems.
  const bool isGems = fields.at("currency").ToText() != CoinsCurrency::CoinsKey;
  // The same list of cents serves both currencies, so the coin and gem product ids must follow its
  // order.
  std::string productId =
      List::FindOfferProductId(pack, ItemIdTable::coinPackCents, StoreManager::GetPackProductIds(isGems));
  if (productId.empty()) return {};

  JsonValue offer;
  offer[List::kOfferIsGemsKey] = isGems;
  offer[List::kOfferProductKey] = std::move(productId);
  for (const char* key : {List::kOfferStartKey, List::kOfferEndKey, List::kOfferCountKey, List::kOfferBenefitKey}) {
    offer[key] = fields.at(key);
  }
  // The amounts are optional, and move from the document's short letters to the full currency
  // keys.
  if (element.Has(SettingsKeys::kCoins)) offer[CoinsCurrency::CoinsKey] = element[SettingsKeys::kCoins];
  if (element.Has(SettingsKeys::kGems)) offer[GemsCurrency::GemsKey] = element[SettingsKeys::kGems];
  return offer;
}

DateTime DateOf(const JsonValue& offer, std::string_view key) {
  return DateTime::Parse(offer[key].ToText());
}

DateTime ServerNow() {
  return DateTime::FromUnixSeconds(ServerClock::get_ServerTimeSeconds());
}

const JsonValue* FindRunningOffer() {
  // The checks that need no date come first. A server time of 0 or less counts as not yet known,
  // and no offer runs then.
  if (List::TimedOffers.empty() || !TrainingState::get_IsTrainingFinished()) return nullptr;
  if (!PlayerExperience::Instance || PlayerExperience::Instance->get_CurrentLevel() <= 1) return nullptr;
  if (ServerClock::get_ServerTimeSeconds() <= 0) return nullptr;
  const DateTime now = ServerNow();
  const std::string taken = Storage::GetString(ProfileMarkKeys::OfferLastClaimedKey);
  for (const JsonValue& offer : List::TimedOffers) {
    // A claimed offer is recognised by the text of its start date, so offers that share that text
    // are claimed together.
    if (offer[List::kOfferStartKey].ToText() == taken) continue;
    // Both ends are inclusive, and the first match in list order wins. The pointer leads into
    // `TimedOffers`, so it must not be kept across `ApplyOffersGroup`.
    if (DateOf(offer, List::kOfferStartKey) <= now && now <= DateOf(offer, List::kOfferEndKey)) return &offer;
  }
  return nullptr;
}

}  // namespace

std::string TimedOfferList::FindOfferProductId(int packNumber, std::span<const int> packList,
                                               const std::vector<std::string>& productIds) {
  const auto found = std::ranges::find(packList, packNumber);
  if (found == packList.end()) return {};
  // The position in one list selects from the other: 199 in {99, 199, 499} is row 1, hence the
  // second product id. A row beyond the product ids gives an empty string.
  const auto row = static_cast<std::size_t>(found - packList.begin());
  return row < productIds.size() ? productIds[row] : std::string();
}

bool TimedOfferList::ApplyOffersGroup(const JsonValue& group) {
  const std::string text = Json::Serialize(group);
  // The exchange stores the new text while comparing the old, so an unchanged group leaves the
  // offers alone.
  if (text == std::exchange(LastOffersText, text)) return false;
  TimedOffers.clear();
  for (const JsonValue& element : group.AsList()) {
    if (JsonValue offer = ReadOffer(element); !offer.IsNull()) TimedOffers.push_back(std::move(offer));
  }
  return true;
}

std::optional<JsonObject> TimedOfferList::GetActiveTimedOffer() {
  const JsonValue* offer = FindRunningOffer();
  if (!offer) return std::nullopt;
  const DateTime now = ServerNow();
  const DateTime end = DateOf(*offer, kOfferEndKey);
  JsonObject active = offer->AsObject();
  // In this copy the end date becomes the whole seconds left; the stored offer keeps its date for
  // later calls.
  active[kOfferEndKey] = Mathf::TruncateToInt(std::rint((end - now).TotalSeconds()));
  active[kOfferCountKey] =
      ComputeOfferCounter(DateOf(*offer, kOfferStartKey), now, end, active[kOfferCountKey].ToInt());
  return active;
}

bool TimedOfferList::IsTimedOfferActive() {
  return FindRunningOffer() != nullptr;
}

std::string TimedOfferList::GetOfferCurrencyKey() {
  const JsonValue* offer = FindRunningOffer();
  if (!offer) return {};
  return offer->Get(kOfferIsGemsKey).ToBool() ? GemsCurrency::GemsKey : CoinsCurrency::CoinsKey;
}

int TimedOfferList::ComputeOfferCounter(DateTime start, DateTime now, DateTime end, int baseCount) {
  const auto total = static_cast<float>((end - start).TotalSeconds());
  // An offer of no length would otherwise divide by 0 below.
  if (total == 0) return 0;
  const bool fresh = OfferCounter == -1 || (now - OfferCounterNextUpdate).TotalSeconds() > kStaleCounterSeconds;
  // Until the update is due, repeated calls get the same number.
  if (!fresh && now <= OfferCounterNextUpdate) return OfferCounter;

  const auto count = static_cast<float>(baseCount);
  // The upper bound is exclusive, hence the + 1.
  const int step = Random::Range(kShortestStep, kLongestStep + 1);
  // The share of time left sets the count: from 1000, with 400 of 1000 seconds left, it is 400.
  OfferCounter = Mathf::RoundToInt(count * static_cast<float>((end - now).TotalSeconds()) / total);
  if (!fresh) {
    // In that case a step of 5 seconds gives a bound of 5, so a drop of 0 to 4 and a counter of
    // 396 to 400.
    const int drop = Random::Range(0, Mathf::RoundToInt(count / total * static_cast<float>(step)));
    OfferCounter = std::max(OfferCounter - drop, 1);
  }
  OfferCounterNextUpdate = now.AddSeconds(step);
  return OfferCounter;
}

}  // namespace quenzo
