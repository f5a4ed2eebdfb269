#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/online/config/config_section.h"

namespace quenzo {

// The sections of the client configuration that only the ad gates read. A variant may override each of their keys.

// Ads on coming back to the game: {"minimum": 60}.
class ConfigIntSection : public ConfigSection {
 public:
  using ConfigSection::ConfigSection;

  // Null for a node that is no object.
  static std::shared_ptr<ConfigIntSection> FromDictionary(const std::string& source, const JsonValue& node);

  int get_Value() const { return value; }
  std::optional<int> GetValueForVariant(const std::string& variant) const;

 private:
  int value = 0;
};

// Ads on leaving a match or a level, alive or dead: {"afterSurviving": true, "afterDying": true}.
class LeavingAdSection : public ConfigSection {
 public:
  using ConfigSection::ConfigSection;

  void ApplyDictionary(const JsonObject& section);

  bool get_AfterSurviving() const { return afterSurviving; }
  bool get_AfterDying() const { return afterDying; }
  std::optional<bool> AfterSurvivingForVariant(const std::string& variant) const;
  std::optional<bool> AfterDyingForVariant(const std::string& variant) const;

 private:
  bool afterSurviving = false;
  bool afterDying = false;
};

// The same, but only after a number of rounds: {"minimum": 3}.
class ConfigCounterSection : public LeavingAdSection {
 public:
  using LeavingAdSection::LeavingAdSection;

  // Null for a node that is no object.
  static std::shared_ptr<ConfigCounterSection> FromDictionary(const std::string& source, const JsonValue& node);

  int get_MinimumCount() const { return minimumCount; }
  std::optional<int> GetMinimumCountForVariant(const std::string& variant) const;

 private:
  int minimumCount = 0;
};

}  // namespace quenzo
