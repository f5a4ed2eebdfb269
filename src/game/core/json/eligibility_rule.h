#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/base/json.h"

namespace quenzo {

enum class Eligibility {
  Eligible = 0,
  DisabledForVariant = 1,
  Disabled = 2,
  ExcludedForVariant = 3,
  Excluded = 4,
  BelowVariantMinimum = 5,
  BelowMinimum = 6,
};

// What one configuration variant changes of an `EligibilityRule`; each part that is present replaces the rule's.
struct EligibilityOverride {
  static EligibilityOverride FromDictionary(const JsonObject& object);

  std::optional<bool> enabled;
  std::optional<std::set<std::string>> excluded;
  std::optional<double> minimum;
};

// Whether something that the server configures is offered to this player, by device model and minutes played:
//   {"enabled": true, "excludedDevices": ["iPad2,1"], "minimumMinutes": 15, "variants": {"B": {"enabled": false}}}
class EligibilityRule {
 public:
  static EligibilityRule FromDictionary(const JsonObject& object);

  bool IsEnabled(const std::string& variant) const;
  double GetMinimum(const std::string& variant) const;
  Eligibility Check(const std::string& variant, const std::string& device, double minutes) const;
  // The reason for a refusal, for the log; empty when eligible.
  std::string Explain(const std::string& variant, const std::string& device, double minutes) const;

  bool enabled = false;
  std::set<std::string> excluded;
  double minimum = 0;
  std::map<std::string, EligibilityOverride> overrides;

 private:
  const EligibilityOverride& OverrideOf(const std::string& variant) const;
};

}  // namespace quenzo
