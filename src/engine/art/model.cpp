/*
 * Turns shape scripts into blueprints and blueprints into objects with meshes. Draw parses a
 * script and runs it with a lookup that loads the other models it names; Attach then creates the
 * node objects and hangs one lit mesh on each node that has visible solids.
 */
#include "engine/art/model.h"

#include "engine/art/node_objects.h"
#include "engine/art/shapes/shape_script.h"
#include "engine/art/surface_mesh.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

constexpr std::string_view kPropFolder = "props/";

const ResourceKind kKind =
    ResourceKind::Of<Model>("model", [](const ContentNode& recipe) { return Create<Model>(recipe); });

const ObjectExtension kExtension("model", [](Ref<GameObject> object, const ContentNode& recipe) {
  Model::Attach(object, recipe);
});

// A scalar is the script itself; a map may hold nothing but `shapes`, which is read by the same
// rule.
art::Script ReadScript(const ContentNode& recipe) {
  if (recipe.IsScalar()) return art::ParseScript(recipe.Text());
  recipe.AllowKeys({"shapes"});
  return ReadScript(recipe.Require("shapes"));
}

// Faces grow a little darker towards their lower edge, which sets stacked boxes of one colour apart.
art::Patch GroupPatch(const art::Face& face, Vector3 pivot) {
  constexpr float kFootShade = 0.88f;
  const float middle = (face.corners[0].y + face.corners[1].y + face.corners[2].y + face.corners[3].y) / 4;
  // Only roughly upright faces that do not glow are shaded. On a wall from 0 to 2 the middle is 1,
  // so the vertices at 0 are multiplied by 0.88.
  const bool shaded = !face.paint.glows && std::abs(face.normal.y) < 0.3f;
  art::Patch patch = art::Patch::Whole(face, face.paint.color);
  for (art::Patch::Vertex& vertex : patch.vertices) {
    // Compares heights before the pivot is taken off, since `middle` is measured in the
    // blueprint's space.
    if (shaded && vertex.position.y < middle) vertex.color = art::Shaded(vertex.color, kFootShade);
    vertex.position -= pivot;
  }
  return patch;
}

}  // namespace

Model::Model(const ContentNode& recipe) : script_(ReadScript(recipe)) {}

art::Blueprint Model::Draw(const ContentNode& recipe) {
  // Holds the loaded models while the script runs, because the lookup hands out bare pointers to
  // their scripts.
  std::map<std::string, Ref<Model>> used;
  const auto library = [&used](const std::string& name) -> const art::Script* {
    Ref<Model>& model = used[name];
    // The plain name goes first, then the prop folder: "crate" is tried as "crate" and then as
    // "props/crate".
    if (!model) model = Resources::Load<Model>(name);
    if (!model) model = Resources::Load<Model>(std::string(kPropFolder) + name);
    return model ? &model->script() : nullptr;
  };
  try {
    art::Blueprint blueprint = art::RunShapeScript(ReadScript(recipe), library);
    art::CheckTextures(blueprint);
    return blueprint;
  } catch (const FormatError& error) {
    recipe.Fail(error.what());
  }
}

void Model::Attach(const Ref<GameObject>& object, const ContentNode& recipe) {
  const art::Blueprint blueprint = Draw(recipe);
  const std::vector<Ref<GameObject>> objects = art::CreateNodeObjects(object, blueprint, recipe);
  std::map<int, art::SurfaceMesh> meshes;
  for (const art::Solid& solid : blueprint.solids) {
    if (!solid.visible) continue;
    // The mesh is made at a node's first visible solid, so nodes without any get none.
    art::SurfaceMesh& mesh = meshes.try_emplace(solid.node, art::Shading::Lit).first->second;
    for (const art::Face& face : solid.faces) {
      mesh.Add(face, GroupPatch(face, blueprint.nodes[solid.node].position));
    }
  }
  for (auto& [node, mesh] : meshes) {
    // Works because the objects come back in the order of the nodes, so a node's number is also
    // its object's index.
    std::move(mesh).ShowOn(objects[node]);
  }
}

void Model::Attach(const Ref<GameObject>& object, std::string_view script) {
  Attach(object, ContentNode::MakeScalar(std::string(script)));
}

}  // namespace quenzo
