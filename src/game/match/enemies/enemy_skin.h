#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Renderer;
class Texture;

// Gives a creature's body the skin of its level, and switches it to a solid colour for a hit flash and back. It works
// on the renderers of its object and of the parts below it, since a model's moving groups are parts of their own.
class EnemySkin : public ScriptBehaviour {
 public:
  static constexpr char kKeySeparator[] = "_level";

  static void Describe(Schema<EnemySkin>& schema);

  // The skin of the present level for a model of that name, or none when its level has none.
  static std::string SkinKey(const std::string& name);
  static Ref<Texture> FindLevelSkin(const std::string& name);

  void ApplySkin();
  void ShowSolid(bool second);

  Ref<Texture> skin;

 private:
  void Start() override;
  void SetTexture(const Ref<Texture>& texture);

  std::vector<Ref<Renderer>> renderers;
};

}  // namespace quenzo
