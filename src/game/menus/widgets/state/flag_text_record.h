#pragma once

#include <string>

namespace quenzo {

// A named switch with an optional value, as a line of text for lists and logs.
struct FlagTextRecord {
  std::string name;
  std::string value;
  bool on = false;

  bool HasValue() const { return on && !value.empty(); }
  // "name: off", "name: on (value)" or "name: on".
  std::string ToString() const;
};

}  // namespace quenzo
