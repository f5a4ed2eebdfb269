#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A crate of last player standing.
class NetworkedCrate : public MonoBehaviour {
 public:
  static const std::vector<int>& lootIds();  // The ids of the weapons that it may hold.
};

}  // namespace quenzo
