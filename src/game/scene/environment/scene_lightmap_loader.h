#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Gives a scene the lightmap and the replacement textures that are kept in folders of its name.
class SceneLightmapLoader : public ScriptBehaviour {
 public:
  static void Load();

 private:
  void Start() override { Load(); }
};

}  // namespace quenzo
