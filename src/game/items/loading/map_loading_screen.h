#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class Texture;

// Shows a picture while the next scene loads.
class MapLoadingScreen : public MonoBehaviour {
 public:
  static inline std::string mapName;
  static inline Ref<Texture> loadingPicture;
  static inline Ref<MonoBehaviour> loadTarget;
};

}  // namespace quenzo
