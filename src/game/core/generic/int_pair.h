#pragma once

namespace quenzo {

// The two numbers that a label shows, kept so that its text is rebuilt only when they change.
struct IntPair {
  int first = 0;
  int second = 0;

  bool operator==(const IntPair&) const = default;
};

}  // namespace quenzo
