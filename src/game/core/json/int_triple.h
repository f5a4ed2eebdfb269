#pragma once

#include "engine/base/json.h"

namespace quenzo {

// Three amounts that travel together in JSON: coins, gems and experience. The readers never throw: a value that does
// not convert is logged and ends the reading, and anything but an object or a list gives zeros.
struct IntTriple {
  // From {"coins": A, "gems": B, "experience": C}.
  static IntTriple FromDictionary(const JsonValue& object);
  static IntTriple FromList(const JsonValue& list);
  JsonList ToList() const { return {A, B, C}; }

  bool operator==(const IntTriple&) const = default;

  int A = 0;
  int B = 0;
  int C = 0;
};

}  // namespace quenzo
