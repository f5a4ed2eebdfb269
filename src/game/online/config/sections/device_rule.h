#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"

namespace quenzo {

// Whether a feature is on for a variant and a device, whose model is matched by its beginning:
//   {"enabled": true, "excludedDevices": ["iPad2"], "variants": {"payers": {"enabled": false}}}
class DeviceRule {
 public:
  static DeviceRule FromDictionary(const JsonObject& object);

  // The reason for a refusal; empty when allowed.
  std::string Evaluate(const std::string& variant, const std::string& model) const;

 private:
  struct Terms {
    std::optional<bool> enabled;
    std::optional<std::vector<std::string>> excludedModels;
  };

  static Terms ReadTerms(const JsonObject& object);

  Terms defaults;
  std::map<std::string, Terms> variants;
};

}  // namespace quenzo
