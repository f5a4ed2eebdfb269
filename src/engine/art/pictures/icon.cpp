/*
 * Draws an icon texture from a recipe that names a model, a prefab or a map. DrawIcon checks the
 * keys and sets up a dormant stage, DrawSubject fills it when needed and takes the picture, and
 * the image becomes a texture. A counter records the drawings.
 */
#include "engine/art/pictures/icon.h"

#include "engine/art/maps/map_builder.h"
#include "engine/art/model.h"
#include "engine/art/pictures/portrait.h"
#include "engine/scene/scene.h"

namespace quenzo::art {
namespace {

// A card is small, so coarser light than the map's own will do.
constexpr float kCardCellSize = 1;

const ResourceKind kKind = ResourceKind::Of<Texture2D, Texture>("icon", &DrawIcon);

int iconsDrawn = 0;

Portrait ReadPortrait(const ContentNode& recipe) {
  const Portrait usual;
  const Vector2 size = recipe.Get("size", recipe.Has("map") ? Vector2(320, 200) : Vector2(usual.width, usual.height));
  // Checked before the conversion to int below, so fractions under 1 and oversized values are
  // refused.
  if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > Image::kMaxSide) recipe.Fail("impossible size");
  return {static_cast<int>(size.x),
          static_cast<int>(size.y),
          recipe.Get("yaw", usual.yaw),
          recipe.Get("pitch", usual.pitch),
          recipe.Get("roll", usual.roll),
          recipe.Get("zoom", usual.zoom),
          recipe.Get("outline", usual.outline)};
}

Image DrawSubject(const ContentNode& recipe, const Ref<GameObject>& stage) {
  const Portrait portrait = ReadPortrait(recipe);
  // The order decides when a recipe holds several subjects: map, then prefab, then model. Only
  // maps read `eye` and `target`, each falling back on the main view by itself.
  if (recipe.Has("map")) {
    const Blueprint blueprint = Model::Draw(recipe["map"]);
    AttachBakedMesh(stage, blueprint, kCardCellSize);
    const Viewpoint usual = MainView(blueprint);
    const Viewpoint view{recipe.Get("eye", usual.eye), recipe.Get("target", usual.target)};
    return TakeLandscape(stage, blueprint, view, portrait.width, portrait.height);
  }
  if (recipe.Has("prefab")) {
    const Ref<GameObject> prefab = Resources::Load<GameObject>(recipe["prefab"].Text());
    if (!prefab) recipe["prefab"].Fail("there is no such prefab");
    return TakePortrait(prefab, portrait);
  }
  Model::Attach(stage, recipe.Require("model"));
  return TakePortrait(stage, portrait);
}

}  // namespace

Ref<Texture2D> DrawIcon(const ContentNode& recipe) {
  // A bare value is short for a `model` key. The nested call gets a map, so it goes no deeper and
  // the icon is counted once.
  if (recipe.IsScalar()) return DrawIcon(ContentNode::MakeMap({{"model", recipe}}, recipe));
  recipe.AllowKeys({"model", "prefab", "map", "size", "yaw", "pitch", "roll", "zoom", "outline", "eye", "target"});
  ++iconsDrawn;
  const Ref<GameObject> stage = GameObject::CreateDormant("Icon stage");
  // Requested before drawing, so the stage does not stay behind if the drawing throws. The code
  // below still uses it, which relies on Destroy taking effect later.
  Destroy(stage);
  const Ref<Texture2D> icon = Create<Texture2D>(DrawSubject(recipe, stage), FilterMode::Bilinear);
  // Without clamping, bilinear filtering would blend opposite edges of the icon.
  icon->wrapMode = TextureWrapMode::Clamp;
  return icon;
}

int IconsDrawn() {
  return iconsDrawn;
}

}  // namespace quenzo::art
