#pragma once

#include "game/online/config/config_section.h"

namespace quenzo {

// Whether an ad follows a match, by its outcome and its length.
class AfterMatchAdSection : public ConfigSection {
 public:
  using ConfigSection::ConfigSection;

  // Nothing unless the value is an object.
  static std::optional<AfterMatchAdSection> Parse(const std::string& name, const JsonValue& value);

  // The variant's own values.
  std::optional<bool> GetEnabledAfterWin(const std::string& variant) const;
  std::optional<bool> GetEnabledOtherwise(const std::string& variant) const;
  std::optional<double> GetMinMatchMinutes(const std::string& variant) const;

  // Why no ad may follow this match; empty when one may.
  std::string GetBlockReason(const std::string& variant, bool won, double matchMinutes) const;

  bool enabledAfterWin = false;
  bool enabledOtherwise = false;
  double minMatchMinutes = 0;
};

}  // namespace quenzo
