#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/schema.h"

namespace quenzo {

class GameObject;
class Mesh;
class Renderer;
class Texture2D;

// Marks a part of a weapon model that wears a skin, with what it looked like before. Its mesh carried the part's
// colours in its vertices, which would tint the skin's texture over them: the part keeps its own copy with the colours
// taken out and only their light and shade left, so that a skin shows its own colours.
class SkinnedPart : public Component {
 public:
  static void Describe(Schema<SkinnedPart>& schema);

  // On the part's first skin: keeps its mesh and texture size, and takes the colours out of its own copy of the mesh.
  void Wear(const Ref<Renderer>& renderer);
  // The tiling that lays one of the skin's texels on each unit of the model.
  Vector2 ScaleFor(const Texture& skin) const;

  Ref<Mesh> plainMesh;
  int plainTexels = 0;  // The width of the texture that the mesh's coordinates were made for.
};

// One texture of a weapon skin, and the objects of the model that get it.
struct ItemSkinPart {
  static void Describe(Schema<ItemSkinPart>& schema);

  // Decoded on first use, unless content gave the texture itself.
  Ref<Texture2D> GetTexture() const;

  std::string textureBase64;
  int width = 0;
  int height = 0;
  FilterMode filterMode = FilterMode::Point;
  std::vector<std::string> objectNames;
  std::string textureProperty;  // Empty: the main texture.
  mutable Ref<Texture2D> texture;
};

// Another look for one weapon and its upgrades.
struct ItemSkin {
  static constexpr int kGemCurrency = 2;

  static constexpr char kRootName[] = "Weapon";  // The object of a model under which its parts lie.
  static void Describe(Schema<ItemSkin>& schema);

  // True when every part was found and skinned.
  static bool ApplyTo(const ItemSkin& skin, const Ref<GameObject>& weaponModel);
  bool AppliesToItem(const std::string& prefabName) const;
  // The prefab name of the first weapon of its chain.
  const std::string& BaseItemName() const;

  // For authoring: records the look of a model.
  static std::optional<ItemSkin> CreateFromModel(const Ref<GameObject>& model, const std::string& skinId, int price,
                                                 int currency, const std::string& prefabName);
  // The skin id inside a longer text, such as an object's name; empty without one.
  static std::string NormaliseId(const std::string& text);

  std::string skinId;  // Also the key of its owned flag.
  std::string label;   // The term of its name.
  int price = 0;
  int currency = 0;  // Coins, unless kGemCurrency.
  int requiredRank = 0;
  std::string shaderName = "Lit";
  std::vector<ItemSkinPart> parts;
  std::vector<std::string> itemNames;
};

}  // namespace quenzo
