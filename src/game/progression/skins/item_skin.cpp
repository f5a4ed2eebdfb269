/*
 * Dresses a weapon model in a skin and, the other way round, records a model's textures as a new
 * skin. ApplyTo looks up each named object under the model's root and paints it with the skin's
 * shader and texture. The first skin on an object also adds a marker that notes the plain mesh and
 * texture width and turns the vertex colours grey; later skins reuse those notes to scale their
 * textures. Weapons are matched through the first member of their upgrade chain.
 */
#include "game/progression/skins/item_skin.h"

#include <regex>

#include "engine/base/guard.h"
#include "engine/render/mesh_filter.h"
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

constexpr char kMainTexture[] = "_MainTex";

// A weapon's model is drawn in units of 1/32 m, and the texture it is made with lies at this many texels to the unit.
constexpr float kModelTexelsPerUnit = 16;

// The part's colours give way to a light grey, brighter on the brighter parts: its shape and its shading still show.
constexpr float kPlainestShade = 0.72f;

// A missing object or shader answers false, so that the caller can go on with the other objects;
// an object without a renderer throws and ends the whole application.
bool Paint(const Ref<GameObject>& object, const ItemSkinPart& part, const std::string& shaderName) {
  const Ref<Shader> shader = Shader::Find(shaderName);
  if (!object || !shader) return false;
  const Ref<Renderer> renderer = object->GetComponent<Renderer>();
  if (!renderer) throw KeyNotFound(object->name() + " has nothing to draw it");
  Ref<SkinnedPart> marker = object->GetComponent<SkinnedPart>();
  // This has to come before the material and its texture are replaced, because Wear reads the
  // plain texture's width from them. It happens once per object: a second Wear would note the
  // greyed mesh and the skin's own width as the plain look.
  if (!marker) {
    marker = object->AddComponent<SkinnedPart>();
    marker->Wear(renderer);
  }
  if (renderer->material()->shader != shader) renderer->set_material(Create<Material>(shader));
  // The two choices differ in type, so the result is a temporary string, which the reference keeps
  // alive to the end of the function.
  const std::string& property = part.textureProperty.empty() ? kMainTexture : part.textureProperty;
  const Ref<Texture2D> texture = part.GetTexture();
  renderer->material()->SetTexture(property, texture);
  if (property == kMainTexture && texture) renderer->material()->SetTextureScale(property, marker->ScaleFor(*texture));
  return true;
}

}  // namespace

QUENZO_REGISTER(SkinnedPart);

void SkinnedPart::Describe(Schema<SkinnedPart>& schema) {
  schema.Field("plainMesh", &SkinnedPart::plainMesh).Field("plainTexels", &SkinnedPart::plainTexels);
}

void SkinnedPart::Wear(const Ref<Renderer>& renderer) {
  if (const Ref<Material> material = renderer->sharedMaterial(); material && material->mainTexture)
    plainTexels = material->mainTexture->width();
  const Ref<MeshFilter> filter = gameObject()->GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh) return;
  plainMesh = filter->sharedMesh;
  std::vector<Color32> colours = plainMesh->colors32();
  const auto lightness = [](Color32 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
  // Starting at 1 keeps the division below defined for a mesh whose colours are all black.
  float brightest = 1;
  for (const Color32 colour : colours)
    brightest = std::max(brightest, lightness(colour));
  for (Color32& colour : colours) {
    // Lightness is taken relative to the part's brightest vertex, which becomes 255. One half as
    // light gets 0.72 + 0.28 * 0.5 = 0.86, a grey of 219, and black gets 184. Alpha is kept.
    const float shade = kPlainestShade + (1 - kPlainestShade) * lightness(colour) / brightest;
    const auto grey = static_cast<uint8_t>(std::lround(255 * shade));
    colour = Color32(grey, grey, grey, colour.a);
  }
  filter->mesh()->set_colors32(std::move(colours));
}

Vector2 SkinnedPart::ScaleFor(const Texture& skin) const {
  // Without a known plain width there is nothing to convert from, so the texture keeps a tiling of
  // 1.
  if (plainTexels <= 0 || skin.width() <= 0) return {1, 1};
  // One model unit spans 16 / plainTexels of the texture coordinate, and this factor stretches
  // that to one texel of the skin. With a plain width of 512, a skin 32 texels wide gets 512 / (16
  // * 32) = 1, and one 64 wide gets 0.5.
  const float scale = static_cast<float>(plainTexels) / (kModelTexelsPerUnit * static_cast<float>(skin.width()));
  return {scale, scale};
}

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
    // Set on the decoded texture alone; one that content supplied keeps its own filter mode.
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
        // The compound assignment does not short-circuit, so an object that is not found still
        // lets the rest be painted. The throw after the loops then reports the misfit, and what
        // was painted by then stays painted.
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
  // Both sides are base names, so any member of the chain matches, provided that the skin's first
  // item name is the chain's first weapon.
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
    // Renderers without a Texture2D as main texture are left out of the skin. The fields not
    // filled in here keep their defaults, such as the "Lit" shader, point filtering and rank 0.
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
  // Compiled once and shared by later calls. The first match counts and runs up to the first
  // character that is neither a lower-case letter nor an underscore: "finish_gold_trim2" gives
  // "finish_gold_trim".
  static const std::regex pattern("finish_[a-z_]+");
  std::smatch match;
  return std::regex_search(text, match, pattern) ? match.str() : std::string();
}

}  // namespace quenzo
