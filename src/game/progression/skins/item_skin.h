#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/schema.h"

namespace quenzo {

class GameObject;
class Texture2D;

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
