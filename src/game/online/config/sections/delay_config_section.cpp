/*
 * Turns a JSON object into a section whose three numbers can differ by variant, with the section's
 * own number as the fallback and 0 behind that.
 */
#include "game/online/config/sections/delay_config_section.h"

#include "game/core/json/json_dictionary.h"

namespace quenzo {
namespace {

constexpr char kDelayKey[] = "delaySeconds";
constexpr char kIntervalKey[] = "intervalMinutes";
constexpr char kLimitKey[] = "limit";

}  // namespace

std::optional<DelayConfigSection> DelayConfigSection::Parse(const std::string& name, const JsonValue& value) {
  if (!value.IsObject()) return std::nullopt;
  const JsonObject& object = value.AsObject();
  DelayConfigSection section(name);
  // Gives the base class the object, since the getters below look up a variant's values through
  // the base.
  section.Load(object);
  // The `value_or(0)` on these three reads leaves every getter an answer when neither variant nor
  // section has the number.
  section.defaultDelaySeconds = JsonDictionary::GetDouble(object, kDelayKey).value_or(0);
  section.defaultIntervalMinutes = JsonDictionary::GetDouble(object, kIntervalKey).value_or(0);
  section.defaultLimit = JsonDictionary::GetInt(object, kLimitKey).value_or(0);
  return section;
}

double DelayConfigSection::GetDelaySeconds(const std::string& variant) const {
  return GetDouble(kDelayKey, variant).value_or(defaultDelaySeconds);
}

double DelayConfigSection::GetIntervalMinutes(const std::string& variant) const {
  return GetDouble(kIntervalKey, variant).value_or(defaultIntervalMinutes);
}

int DelayConfigSection::GetLimit(const std::string& variant) const {
  return GetInt(kLimitKey, variant).value_or(defaultLimit);
}

}  // namespace quenzo
