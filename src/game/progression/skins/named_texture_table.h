#pragma once

#include <map>
#include <string>

#include "engine/scene/script_behaviour.h"

namespace quenzo {

class Texture;

// The textures that enemies wear in the match being set up, by name. They come from skins/coop, skins/arena or
// skins/campaign/<level number or "training">; see `SkinsStore::ApplySceneTexture`.
class NamedTextureTable : public ScriptBehaviour {
 public:
  static inline Ref<NamedTextureTable> Instance;

  void LoadTextures();
  // None for an unknown name.
  Ref<Texture> Find(const std::string& textureName) const;

 private:
  void Awake() override;
  void Start() override { LoadTextures(); }

  std::map<std::string, Ref<Texture>> table;
};

}  // namespace quenzo
