#pragma once

#include <string>

namespace quenzo {

// How well the player does with each weapon. It is the largest part of a profile upload, and so goes with one only
// every 20 hours.
class WeaponStatistics {
 public:
  // JSON; empty when they are not due, when there are none, or when they cannot be gathered.
  static std::string GatherIfDue();
  static void MarkSent();
};

}  // namespace quenzo
