#pragma once

#include <optional>
#include <string>

#include "engine/base/json.h"

namespace quenzo {

// One block of the client configuration: defaults, and values for each variant.
class ConfigSection {
 public:
  explicit ConfigSection(std::string name) : Name(std::move(name)) {}

  void Load(const JsonObject& section);
  std::optional<int> GetInt(const std::string& key, const std::string& variant) const;
  std::optional<double> GetDouble(const std::string& key, const std::string& variant) const;

  std::string Name;
};

}  // namespace quenzo
