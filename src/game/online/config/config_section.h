#pragma once

#include <optional>
#include <string>

#include "engine/base/json.h"

namespace quenzo {

// One block of the client configuration: a switch and defaults for all players, and what each variant overrides.
//   {"enabled": true, "limit": 3, "variants": {"newcomers": {"enabled": false}}}
class ConfigSection {
 public:
  static constexpr char kEnabledKey[] = "enabled";
  static constexpr char kVariantsKey[] = "variants";

  enum UnavailableCode { kAvailable = 0, kDisabledForVariant = 10, kDisabled = 20 };

  explicit ConfigSection(std::string name) : Name(std::move(name)) {}

  // Replaces the switch and the variants.
  void Load(const JsonObject& section);

  // The variant's own values. One that is absent or does not convert gives a null value, or nothing.
  const JsonValue& FindValue(const std::string& key, const std::string& variant) const;
  std::optional<bool> GetBool(const std::string& key, const std::string& variant) const;
  std::optional<int> GetInt(const std::string& key, const std::string& variant) const;
  std::optional<double> GetDouble(const std::string& key, const std::string& variant) const;
  std::optional<std::string> GetText(const std::string& key, const std::string& variant) const;
  std::optional<bool> GetEnabled(const std::string& variant) const { return GetBool(kEnabledKey, variant); }

  UnavailableCode GetUnavailableCode(const std::string& variant) const;
  // For the log; empty when the section is on for the variant.
  std::string GetUnavailableReason(const std::string& variant) const;

  std::string Name;
  bool EnabledByDefault = false;
  JsonObject Variants;  // Each value is an object.
};

}  // namespace quenzo
