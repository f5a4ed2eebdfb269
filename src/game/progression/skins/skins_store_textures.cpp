/*
 * Builds textures from Base64 text or a flat colour and puts textures on scene objects and on
 * preview models. For a scene object, the name becomes a key that depends on the current kind of
 * match, the key is looked up in the shared table, and a texture found there goes on the object's
 * hierarchy. A preview takes its texture from the store's own map instead, so the skin's id has to
 * be in that map beforehand.
 */
#include "engine/base/bytes.h"
#include "engine/base/guard.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "game/core/util/game_util.h"
#include "game/match/state/match_type.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/progression/skins/named_texture_table.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"

namespace quenzo {

namespace {

constexpr char kPreviewPrefab[] = "figure/player";

// The caller passes its own static as the cache, so the first call fills it and later calls return
// that same texture; a change made to it shows wherever it is used.
Ref<Texture2D> SolidTexture(Ref<Texture2D>& cache, Color color) {
  if (cache) return cache;
  cache = Create<Texture2D>(1, 1);
  cache->filterMode = FilterMode::Point;
  cache->SetPixel(0, 0, color);
  cache->Apply();
  return cache;
}

}  // namespace

Ref<Texture2D> SkinsStore::TextureFromBase64(std::string_view text, int width, int height) {
  const Ref<Texture2D> texture = Create<Texture2D>(width, height);
  texture->LoadImage(Base64::Decode(text));
  texture->filterMode = FilterMode::Point;
  texture->Apply();
  return texture;
}

std::string SkinsStore::TextureToBase64Png(const Ref<Texture2D>& texture) {
  return Base64::Encode(texture->EncodeToPNG());
}

Ref<Texture2D> SkinsStore::GetSolidRedTexture() {
  static Ref<Texture2D> red;
  return SolidTexture(red, {1, 0, 0, 1});
}

Ref<Texture2D> SkinsStore::GetSolidGreenTexture() {
  static Ref<Texture2D> green;
  return SolidTexture(green, {0, 1, 0, 1});
}

void SkinsStore::ApplySkinToHierarchy(const Ref<GameObject>& root, const Ref<Texture>& texture) {
  GameUtil::SetMainTextureRecursive(root, texture);
}

// The offline arena is tested first, so unfinished training does not matter there. Otherwise
// "tree" becomes "tree_training" until training is finished, and then "tree_level3" on level 3.
std::string SkinsStore::SceneTextureName(const std::string& name) {
  if (MatchType::Current().InOfflineArena) return name;
  if (!TrainingState::get_IsTrainingFinished()) return name + "_training";
  return fmt::format("{}_level{}", name, CampaignLevelState::GetLevelNumber());
}

Ref<Texture> SkinsStore::ApplySceneTexture(const Ref<GameObject>& object) {
  if (!NamedTextureTable::Instance) return nullptr;
  const std::string key = SceneTextureName(object->name());
  const Ref<Texture> texture = NamedTextureTable::Instance->Find(key);
  // Without a look for this scene, the object keeps its own.
  if (texture) SetMainTextureRecursive(object, texture);
  return texture;
}

Ref<Transform> SkinsStore::CreateSkinPreviewModel(const std::string& id, int layer, const Ref<Transform>& parent,
                                                  Vector3 position, Vector3 scale) {
  Ref<Transform> model;
  Guard(nullptr, "a skin's preview", [&] {
    model = Instantiate(Resources::Load<GameObject>(kPreviewPrefab), parent)->transform();
    ApplySkinToHierarchy(model->gameObject(), skinTextures.at(id));
    // The parent's layer wins; the argument counts only for a model without a parent.
    model->gameObject()->SetLayerRecursively(parent ? parent->gameObject()->layer() : layer);
    PosePreviewModel(model);
    // Has to follow PosePreviewModel, which sets a position and scale of its own; of that pose
    // only the rotation remains here.
    model->set_localPosition(position);
    model->set_localScale(scale);
  });
  return model;
}

void SkinsStore::PosePreviewModel(const Ref<Transform>& model) {
  model->set_localPosition({1.398438f, 0.2295647f, 0});
  model->set_localRotation(Quaternion::Euler(6.837349f, 164.8903f, -1.841095f));
  model->set_localScale(Vector3::one * 30.1665f);
}

}  // namespace quenzo
