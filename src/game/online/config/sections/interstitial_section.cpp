/*
 * Reads a reward's amount and currency, an on/off switch and a list of waiting times, all of which
 * a variant may override. The parser starts from the defaults in the member initialisers and
 * replaces only what the object supplies. The getters then ask the base class for the variant's
 * value and fall back on those members.
 */
#include "game/online/config/sections/interstitial_section.h"

#include "engine/base/text.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/json/json_dictionary.h"

namespace quenzo {

std::string InterstitialSection::get_DefaultPlacement() {
  return CoinsCurrency::CoinsKey;
}

namespace {

constexpr char kAmountKey[] = "amount";
constexpr char kCurrencyKey[] = "currency";
constexpr char kOfferedKey[] = "offered";
constexpr char kIntervalsKey[] = "intervalMinutes";

std::vector<double> NumbersOf(const JsonList& list) {
  std::vector<double> numbers;
  for (const JsonValue& element : list) {
    // Goes through text, so a number written as a string counts too. An element that does not
    // parse is dropped and later ones move up: 5, "x", 20 gives 5, 20.
    if (const std::optional<double> number = TryParse<double>(element.ToText())) numbers.push_back(*number);
  }
  return numbers;
}

}  // namespace

std::optional<InterstitialSection> InterstitialSection::FromDictionary(const std::string& name,
                                                                       const JsonValue& value) {
  if (!value.IsObject()) return std::nullopt;
  const JsonObject& object = value.AsObject();
  InterstitialSection section(name);
  section.Load(object);
  // The fallback is the member itself, which keeps each default in one place.
  section.showsPerSession = JsonDictionary::GetInt(object, kAmountKey).value_or(section.showsPerSession);
  section.placement = JsonDictionary::GetText(object, kCurrencyKey).value_or(section.placement);
  section.offered = JsonDictionary::GetBool(object, kOfferedKey).value_or(section.offered);
  if (value[kIntervalsKey].IsList()) section.intervals = NumbersOf(value[kIntervalsKey].AsList());
  return section;
}

int InterstitialSection::GetShowsPerSession(const std::string& variant) const {
  return GetInt(kAmountKey, variant).value_or(showsPerSession);
}

std::string InterstitialSection::GetPlacement(const std::string& variant) const {
  return GetText(kCurrencyKey, variant).value_or(placement);
}

bool InterstitialSection::IsOffered(const std::string& variant) const {
  return GetBool(kOfferedKey, variant).value_or(offered);
}

std::vector<double> InterstitialSection::GetIntervals(const std::string& variant) const {
  const JsonValue& own = FindValue(kIntervalsKey, variant);
  // A variant's list replaces the section's whole list, even when it is empty; the two are never
  // joined.
  return own.IsList() ? NumbersOf(own.AsList()) : intervals;
}

}  // namespace quenzo
