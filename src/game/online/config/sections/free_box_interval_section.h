#pragma once

#include "game/online/config/config_section.h"

namespace quenzo {

// How many minutes pass until the free reward box is on offer again.
class FreeBoxIntervalSection : public ConfigSection {
 public:
  static constexpr double DefaultInterval = 1440;

  using ConfigSection::ConfigSection;

  // Nothing unless the value is an object.
  static std::optional<FreeBoxIntervalSection> Create(const std::string& name, const JsonValue& value);

  double GetInterval(const std::string& variant) const;

  double interval = DefaultInterval;
};

}  // namespace quenzo
