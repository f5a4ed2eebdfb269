/*
 * Turns the text a user typed into subjects, and each subject into labelled pictures. FindSubjects
 * settles the kind, and DrawSubject picks the way of drawing from it: sprites are painted,
 * textures and icons enlarged, and models and prefabs staged and photographed. A model whose
 * blueprint has views counts as a map and is drawn as landscapes instead of portraits.
 */
#include "apps/sheet/subjects.h"

#include "engine/animation/animation_clip.h"
#include "engine/art/maps/map_builder.h"
#include "engine/art/model.h"
#include "engine/base/clock.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprites/sprite_library.h"
#include "engine/ui/sprites/sprite_painter.h"

namespace quenzo {
namespace {

constexpr std::string_view kKinds[] = {"model", "prefab", "texture", "icon", "sprite"};
constexpr int kMapWidth = 796;
constexpr int kMapHeight = 448;

// A small texture is enlarged by a whole factor, so that its texels stay square.
Image Enlarged(const Image& image, int size) {
  // The division rounds down: for a size of 156, a texture of 64 is doubled to 128. One larger
  // than the size gives 0, which is raised to 1, so it keeps its own size and is never shrunk.
  const int factor = std::max(1, size / std::max(image.width, image.height));
  Image enlarged = Image::Filled(image.width * factor, image.height * factor, Color::clear);
  for (int y = 0; y < enlarged.height; ++y) {
    for (int x = 0; x < enlarged.width; ++x) {
      enlarged.At(x, y) = image.At(x / factor, y / factor);
    }
  }
  return enlarged;
}

// Each of the map's views, and then its plan from above.
std::vector<LabelledPicture> DrawMap(const std::string& name, art::Blueprint blueprint) {
  const Ref<GameObject> map = GameObject::CreateDormant(name);
  const double start = Clock::Seconds();
  art::AttachMap(map, ContentNode::MakeScalar(name));
  const double seconds = Clock::Seconds() - start;
  const Ref<Mesh> mesh = map->GetComponentInChildren<MeshFilter>()->sharedMesh;
  fmt::print("{}: {} bodies, {} triangles, {} materials, built in {:.2f} s\n", name, blueprint.solids.size(),
             mesh->triangles().size() / 3, mesh->subMeshCount(), seconds);

  std::vector<LabelledPicture> pictures;
  // The views are moved out first, so the blueprint that TakeLandscape and MainView receive has
  // none left. It is this function's own copy, so the caller's is not affected.
  for (const art::Viewpoint& view : std::exchange(blueprint.views, {})) {
    pictures.push_back({name, art::TakeLandscape(map, blueprint, view, kMapWidth, kMapHeight)});
  }
  art::Viewpoint above = art::MainView(blueprint);
  // With the eye 10 from its target, the new one stands 16 above and 2 towards negative z. That
  // small offset gives the downward look a heading along positive z; straight down it would have
  // none.
  above.eye = above.target + Vector3(0, 1.6f, -0.2f) * Vector3::Distance(above.eye, above.target);
  blueprint.fog.enabled = false;
  pictures.push_back({name + ", north up", art::TakeLandscape(map, blueprint, above, kMapWidth, kMapHeight)});
  return pictures;
}

Ref<GameObject> Stage(const Subject& subject) {
  if (subject.kind == "prefab") return InstantiateDormant(Resources::Load<GameObject>(subject.name));
  const Ref<GameObject> stage = GameObject::CreateDormant(subject.name);
  Model::Attach(stage, subject.name);
  return stage;
}

std::vector<LabelledPicture> DrawPortraits(const Subject& subject, const SheetOptions& options) {
  std::vector<LabelledPicture> pictures;
  for (int turn = 0; turn < options.turns; ++turn) {
    const float progress = static_cast<float>(turn) / options.turns;
    // Built afresh for each picture, so that a pose sampled for one does not carry over into the
    // next.
    const Ref<GameObject> stage = Stage(subject);
    art::Portrait portrait = options.portrait;
    if (options.clip.empty()) {
      // Four turns add 0, 90, 180 and 270 degrees. Progress never reaches 1, so the last picture
      // does not repeat the first; over a clip of 2 seconds the same steps fall at 0, 0.5, 1 and
      // 1.5.
      portrait.yaw += 360 * progress;
    } else {
      const Ref<AnimationClip> clip = Resources::Load<AnimationClip>(options.clip);
      clip->SampleAnimation(stage, clip->length * progress);
    }
    pictures.push_back({subject.name, art::TakePortrait(stage, portrait)});
  }
  return pictures;
}

}  // namespace

std::vector<Subject> FindSubjects(const std::string& text, const SheetOptions& options) {
  std::vector<Subject> found;
  for (const std::string_view kind : kKinds) {
    if (!options.kind.empty() && options.kind != kind) continue;
    if (kind == "sprite") {
      if (SpriteLibrary::Has(text)) return {{"sprite", text}};
      continue;
    }
    // An exact name wins even over matches already found: if a prefab starts with the text and a
    // texture is called just that, the texture alone is returned.
    if (Resources::Exists(text, kind)) return {{std::string(kind), text}};
    // Names that merely start with the text come from the first kind that has any; later kinds are
    // then tried for an exact name alone.
    if (!found.empty()) continue;
    for (const std::string& name : Resources::Names(kind)) {
      const bool isTemplate = name.find("templates/") != std::string::npos;
      if (name.starts_with(text) && !isTemplate) found.push_back({std::string(kind), name});
    }
  }
  // Reached under any `options.kind`, so an unmatched text is tried as a model even when another
  // kind was asked for.
  if (found.empty()) found.push_back({"model", text});
  return found;
}

std::vector<LabelledPicture> DrawSubject(const Subject& subject, const SheetOptions& options) {
  if (subject.kind == "sprite") {
    const int size = options.portrait.width;
    return {{subject.name, PaintSprite(*SpriteLibrary::Find(subject.name), size, size)}};
  }
  if (subject.kind == "texture" || subject.kind == "icon") {
    return {{subject.name, Enlarged(Resources::Load<Texture2D>(subject.name)->image(), options.portrait.width)}};
  }
  if (subject.kind == "model") {
    art::Blueprint blueprint = Model::Draw(ContentNode::MakeScalar(subject.name));
    if (!blueprint.views.empty()) return DrawMap(subject.name, std::move(blueprint));
  }
  return DrawPortraits(subject, options);
}

}  // namespace quenzo
