#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"

namespace quenzo {

// The currency packs that come with a bonus for a limited time, by the server's clock. Reached as members of
// `RemoteSettings`.
class TimedOfferList {
 public:
  // The members of an active offer. It has its bonuses, where there are any, under the two currency keys.
  static constexpr char kOfferStartKey[] = "start";  // Also identifies the offer once it has been taken.
  static constexpr char kOfferEndKey[] = "end";      // The seconds left.
  static constexpr char kOfferProductKey[] = "id";
  static constexpr char kOfferCountKey[] = "count";      // How many are said to be left.
  static constexpr char kOfferBenefitKey[] = "benefit";  // As the document gives it, for display.
  static constexpr char kOfferIsGemsKey[] = "isGems";

  static inline std::vector<std::string> AllowedOfferIds = {"pack_bonus"};
  static inline std::vector<JsonValue> TimedOffers;
  static inline std::string LastOffersText;
  static inline int OfferCounter = -1;
  static inline DateTime OfferCounterNextUpdate;

  // True when the group differs from the last one.
  static bool ApplyOffersGroup(const JsonValue& group);
  // The store's product for a pack: the product at the pack's place in the pack list. Empty when the pack is not
  // listed, the store has no product at that place, or the product has no identifier; such an offer is left out.
  static std::string FindOfferProductId(int packNumber, std::span<const int> packList,
                                        const std::vector<std::string>& productIds);

  // Nothing during the tutorial, at level 1, and while the server's time is unknown.
  static std::optional<JsonObject> GetActiveTimedOffer();
  static bool IsTimedOfferActive();
  // Empty without an active offer.
  static std::string GetOfferCurrencyKey();

  // Falls from the base count to 0 over the offer's time, in small uneven steps.
  static int ComputeOfferCounter(DateTime start, DateTime now, DateTime end, int baseCount);
};

}  // namespace quenzo
