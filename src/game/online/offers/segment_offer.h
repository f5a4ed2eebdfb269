#pragma once

#include <string>

#include "engine/base/json.h"

namespace quenzo {

// The offer for those who have paid, or for those who have not.
struct SegmentOffer {
  // Every member is required. A fault is logged, keeps what has been read, and leaves the offer off.
  void Read(const JsonValue& value);

  bool enabled = false;
  std::string imageUrl;
  std::string address;  // The address that it opens.
  std::string message;
  bool unlimited = false;
  bool highlighted = false;
  int minLevel = 0;
  int maxLevel = 0;
};

}  // namespace quenzo
