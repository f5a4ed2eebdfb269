/*
 * Reads an offer member by member, each under its own guard so that one bad value does not stop
 * the rest, and works out when the offer ends.
 */
#include "game/online/offers/regional_offer.h"

#include "engine/base/guard.h"

namespace quenzo {
namespace {

std::vector<int> ZonesOf(const JsonValue& list) {
  std::vector<int> zones;
  if (!list.IsList()) return zones;
  for (const JsonValue& zone : list.AsList())
    zones.push_back(zone.ToInt());
  return zones;
}

}  // namespace

RegionalOffer RegionalOffer::FromDictionary(const JsonValue& document) {
  RegionalOffer offer;
  const auto read = [&](std::string_view key, auto& field, auto convert) {
    if (!document.Has(key)) return;
    Guard(nullptr, "reading the regional offer", [&] { field = std::invoke(convert, document[key]); });
  };
  read("start", offer.start, [](const JsonValue& value) { return DateTime::Parse(value.ToText()); });
  read("duration", offer.duration, &JsonValue::ToFloat);
  read("zones", offer.zones, &ZonesOf);
  read("amount", offer.amount, &JsonValue::ToFloat);
  read("text", offer.text, &JsonValue::ToText);
  return offer;
}

DateTime RegionalOffer::GetEnd() const {
  // Compared with the time left before the largest date, because adding a longer duration would
  // overflow.
  return duration < (DateTime::MaxValue - start).TotalSeconds() ? start.AddSeconds(duration) : DateTime::MaxValue;
}

}  // namespace quenzo
