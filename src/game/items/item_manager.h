#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// The items that the player owns and has equipped.
class ItemManager : public MonoBehaviour {
 public:
  static bool IsAltKey(const std::string& key);
  static bool IsReservedTag(const std::string& tag);
};

}  // namespace quenzo
