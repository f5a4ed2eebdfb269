#pragma once

#include <optional>
#include <string>

#include "game/online/config/config_section.h"

namespace quenzo {

// The section of the client configuration that paces the connect screen's offers. Each getter answers the variant's
// value, else the section's own.
class DelayConfigSection : public ConfigSection {
 public:
  using ConfigSection::ConfigSection;

  // Nothing unless the value is an object.
  static std::optional<DelayConfigSection> Parse(const std::string& name, const JsonValue& value);

  double GetDelaySeconds(const std::string& variant) const;
  // The minutes of play needed today.
  double GetIntervalMinutes(const std::string& variant) const;
  // The most offers in a day.
  int GetLimit(const std::string& variant) const;

  double defaultDelaySeconds = 0;
  double defaultIntervalMinutes = 0;
  int defaultLimit = 0;
};

}  // namespace quenzo
