#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// One playable map; its object is named after the map's scene.
class MapEntry : public MonoBehaviour {
 public:
  int id = 0;
  std::string displayName;
  std::string description;
  bool HasMode(int mode) const;
  Vector3 overviewPosition{17, 11, 17};
  Vector3 overviewAngles{39, 226, 0};
};

}  // namespace quenzo
