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

// Ads on leaving a match or a level, alive (the first flag) or dead: {"afterSurviving": true, "afterDying": true}.
class ConfigRecordView : public ConfigSection {
 public:
  using ConfigSection::ConfigSection;

  void ApplyDictionary(const JsonObject& section);

  bool get_FirstFlag() const { return firstFlag; }
  bool get_SecondFlag() const { return secondFlag; }
  std::optional<bool> GetFirstFlagForVariant(const std::string& variant) const;
  std::optional<bool> GetSecondFlagForVariant(const std::string& variant) const;

 private:
  bool firstFlag = false;
  bool secondFlag = false;
};

// The same, but only after a number of rounds: {"minimum": 3}.
class ConfigCounterSection : public ConfigRecordView {
 public:
  using ConfigRecordView::ConfigRecordView;

  // Null for a node that is no object.
  static std::shared_ptr<ConfigCounterSection> FromDictionary(const std::string& source, const JsonValue& node);

  int get_MinimumCount() const { return minimumCount; }
  std::optional<int> GetMinimumCountForVariant(const std::string& variant) const;

 private:
  int minimumCount = 0;
};

}  // namespace quenzo
