/*
 * Reads one waiting time in minutes from a JSON object and lets a variant override it.
 */
#include "game/online/config/sections/free_box_interval_section.h"

#include "game/core/json/json_dictionary.h"

namespace quenzo {
namespace {

constexpr char kIntervalKey[] = "intervalMinutes";

}  // namespace

std::optional<FreeBoxIntervalSection> FreeBoxIntervalSection::Create(const std::string& name, const JsonValue& value) {
  if (!value.IsObject()) return std::nullopt;
  FreeBoxIntervalSection section(name);
  section.Load(value.AsObject());
  // Without the member the section waits 1440 minutes, one full day, and a variant without its own
  // value gets the same.
  section.interval = JsonDictionary::GetDouble(value.AsObject(), kIntervalKey).value_or(DefaultInterval);
  return section;
}

double FreeBoxIntervalSection::GetInterval(const std::string& variant) const {
  return GetDouble(kIntervalKey, variant).value_or(interval);
}

}  // namespace quenzo
