#include "game/progression/skins/item_skin.h"

#include <regex>

#include "engine/base/guard.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "game/core/util/common_utils.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {

namespace {

// The prefab name of the first weapon of that one's chain; empty for an unknown weapon.
std::string BasePrefabName(const std::string& prefabName) {
  const ItemRecord* record = ItemRegistry::GetByPrefabName(prefabName);
  const ItemRecord* base = record ? ItemRegistry::GetByTag(UpgradeChains::GetChainBaseTag(record->Tag)) : nullptr;
  return base ? base->PrefabName : std::string();
}

bool Paint(const Ref<GameObject>& object, const ItemSkinPart& part, const std::string& shaderName) {
  const Ref<Shader> shader = Shader::Find(shaderName);
  if (!object || !shader) return false;
  const Ref<Renderer> renderer = object->GetComponent<Renderer>();
  if (renderer->material()->shader != shader) renderer->set_material(Create<Material>(shader));
  renderer->material()->SetTexture(part.textureProperty.empty() ? "_MainTex" : part.textureProperty, part.GetTexture());
  return true;
}

}  // namespace

void ItemSkinPart::Describe(Schema<ItemSkinPart>& schema) {
  schema.Field("texture", &ItemSkinPart::texture)
      .Field("textureBase64", &ItemSkinPart::textureBase64)
      .Field("width", &ItemSkinPart::width)
      .Field("height", &ItemSkinPart::height)
      .Field("filterMode", &ItemSkinPart::filterMode)
      .Field("objectNames", &ItemSkinPart::objectNames)
      .Field("textureProperty", &ItemSkinPart::textureProperty);
}

Ref<Texture2D> ItemSkinPart::GetTexture() const {
  if (!texture) {
    texture = SkinsStore::TextureFromBase64(textureBase64, width, height);
    texture->filterMode = filterMode;
  }
  return texture;
}

void ItemSkin::Describe(Schema<ItemSkin>& schema) {
  schema.Required("skinId", &ItemSkin::skinId)
      .Field("label", &ItemSkin::label)
      .Field("price", &ItemSkin::price)
      .Field("currency", &ItemSkin::currency)
      .Field("requiredRank", &ItemSkin::requiredRank)
      .Field("shaderName", &ItemSkin::shaderName)
      .Field("parts", &ItemSkin::parts)
      .Field("itemNames", &ItemSkin::itemNames);
}

bool ItemSkin::ApplyTo(const ItemSkin& skin, const Ref<GameObject>& weaponModel) {
  const Ref<GameObject> root = weaponModel ? CommonUtils::FindChildByName(weaponModel, kRootName, true) : nullptr;
  if (!root) return false;
  return Guard(nullptr, "applying " + skin.skinId, [&] {
    bool complete = true;
    for (const ItemSkinPart& part : skin.parts) {
      for (const std::string& name : part.objectNames) {
        complete &= Paint(CommonUtils::FindChildByName(root, name, true), part, skin.shaderName);
      }
    }
    if (!complete) throw KeyNotFound("it does not fit " + root->Path());
  });
}

const std::string& ItemSkin::BaseItemName() const {
  return At(itemNames, 0);
}

bool ItemSkin::AppliesToItem(const std::string& prefabName) const {
  const std::string base = BasePrefabName(prefabName);
  if (base.empty()) Log::Error("There is no weapon \"{}\" to skin", prefabName);
  return base == BaseItemName();
}

std::optional<ItemSkin> ItemSkin::CreateFromModel(const Ref<GameObject>& model, const std::string& skinId, int price,
                                                  int currency, const std::string& prefabName) {
  const Ref<GameObject> root = CommonUtils::FindChildByName(model, kRootName, true);
  if (!root) return std::nullopt;

  ItemSkin skin{.skinId = skinId, .price = price, .currency = currency};
  for (const Ref<Renderer>& renderer : root->GetComponentsInChildren<Renderer>(true)) {
    const Ref<Material> material = renderer->sharedMaterial();
    const Ref<Texture2D> texture = material ? dynamic_cast<Texture2D*>(material->mainTexture.Get()) : nullptr;
    if (!texture) continue;
    skin.parts.push_back({.textureBase64 = SkinsStore::TextureToBase64Png(texture),
                          .width = texture->width(),
                          .height = texture->height(),
                          .objectNames = {renderer->name()}});
  }
  if (const std::string base = BasePrefabName(prefabName); !base.empty()) skin.itemNames = {base};
  return skin;
}

std::string ItemSkin::NormaliseId(const std::string& text) {
  static const std::regex pattern("finish_[a-z_]+");
  std::smatch match;
  return std::regex_search(text, match, pattern) ? match.str() : std::string();
}

}  // namespace quenzo
