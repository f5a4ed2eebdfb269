#pragma once

#include <string>

#include "engine/base/json.h"

namespace quenzo {

// The players who get one variant of the client configuration: payers or not, within a range of days played.
//   {"minDay": 1, "maxDay": 3, "payer": false}
class ConfigSegment {
 public:
  explicit ConfigSegment(std::string variant) : name(std::move(variant)) {}

  // A member that is absent or does not convert keeps its default.
  static ConfigSegment FromDictionary(const std::string& name, const JsonValue& node);

  const std::string& get_Name() const { return name; }
  int get_Minimum() const { return minimum; }
  int get_Maximum() const { return maximum; }
  bool get_Purchased() const { return purchased; }

 private:
  std::string name;
  int minimum = 0;  // Both inclusive.
  int maximum = 0;
  bool purchased = false;
};

}  // namespace quenzo
