#pragma once

#include <vector>

#include "game/online/config/config_section.h"

namespace quenzo {

// The terms of the rewarded videos. Each getter answers the variant's value, else the section's own.
class InterstitialSection : public ConfigSection {
 public:
  using ConfigSection::ConfigSection;

  // Nothing unless the value is an object.
  static std::optional<InterstitialSection> FromDictionary(const std::string& name, const JsonValue& value);

  static int get_DefaultShowsPerSession() { return 1; }
  static std::string get_DefaultPlacement();
  static bool get_DefaultOffered() { return false; }

  // The amount of the reward, and its currency key.
  int GetShowsPerSession(const std::string& variant) const;
  std::string GetPlacement(const std::string& variant) const;
  // Whether videos are on offer.
  bool IsOffered(const std::string& variant) const;
  // The minutes of waiting that go with each of the day's videos, in order.
  std::vector<double> GetIntervals(const std::string& variant) const;

  std::vector<double> intervals;
  int showsPerSession = get_DefaultShowsPerSession();
  std::string placement = get_DefaultPlacement();
  bool offered = get_DefaultOffered();
};

}  // namespace quenzo
