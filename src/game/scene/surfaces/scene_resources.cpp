/*
 * Works on the materials and meshes that objects of a scene share. The index walks renderers and
 * mesh filters and files each under the resource it holds; the styler finds objects by name and
 * writes colour and drag straight into them; the probe copies one shader name at start. They share
 * no state with each other.
 */
#include "game/scene/surfaces/scene_resources.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace quenzo {
namespace {

constexpr char kNameKey[] = "name";
constexpr char kColourKey[] = "colour";
constexpr char kDragKey[] = "drag";
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// Adds to the maps without clearing them, so entries of an earlier scan stay. A renderer that has
// one material in two slots is listed once, since the users are a set.
void SceneResourceIndex::Scan() {
  for (const Ref<Renderer>& renderer : FindObjectsOfType<Renderer>(false)) {
    for (const Ref<Material>& material : renderer->sharedMaterials) {
      if (material) materialUsers[material].Add(renderer);
    }
  }
  for (const Ref<MeshFilter>& filter : FindObjectsOfType<MeshFilter>(false)) {
    if (filter->sharedMesh) meshUsers[filter->sharedMesh].Add(filter);
  }
}

// The match is exact and case-sensitive: "red" gives red, but "Red" falls through to grey.
Color NamedObjectStyler::ColourByName(const std::string& name) {
  static const std::map<std::string, Color> colours = {
      {"black", {0, 0, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"clear", {0, 0, 0, 0}},
      {"cyan", {0, 1, 1, 1}},
      {"gray", kGrey},
      {"green", {0, 1, 0, 1}},
      {"grey", kGrey},
      {"magenta", {1, 0, 1, 1}},
      {"red", {1, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"yellow", {1, 0.92156863f, 0.015686275f, 1}},
  };
  const auto found = colours.find(name);
  return found == colours.end() ? kGrey : found->second;
}

// The renderer may sit on a child, while the body must be on the named object itself. The colour
// goes into the shared material, so other renderers that use it change too.
void NamedObjectStyler::Apply(const Style& style) {
  const Ref<GameObject> object = GameObject::Find(style.name);
  if (!object) return;
  if (const Ref<Renderer> renderer = object->GetComponentInChildren<Renderer>();
      renderer && renderer->sharedMaterial()) {
    renderer->sharedMaterial()->color = style.colour;
  }
  if (const Ref<Rigidbody> body = object->GetComponent<Rigidbody>()) body->drag = style.drag;
}

void NamedObjectStyler::ApplyAll(const JsonList& styles) {
  // Declared outside the loop so that values carry over: after {"name": "Box1", "colour": "red",
  // "drag": 0.5}, an entry with just "name": "Box2" also becomes red with drag 0.5. A first entry
  // without a colour gets the transparent default.
  Style style;
  for (const JsonValue& entry : styles) {
    if (const JsonValue* name = entry.Find(kNameKey)) style.name = name->ToText();
    if (const JsonValue* colour = entry.Find(kColourKey)) style.colour = ColourByName(colour->ToText());
    if (const JsonValue* drag = entry.Find(kDragKey)) style.drag = drag->ToFloat();
    Apply(style);
  }
}

void NamedObjectStyler::ResetNumbered() {
  for (const int number : {1, 2, 3}) {
    Apply({fmt::format("{}{}", kNumberedPrefix, number), {1, 1, 1, 1}, 0});
  }
}

QUENZO_REGISTER(ShaderNameProbe);

void ShaderNameProbe::Describe(Schema<ShaderNameProbe>& schema) {
  schema.Field("presetName", &ShaderNameProbe::presetName);
}

void ShaderNameProbe::Start() {
  probedRenderer = GetComponent<Renderer>();
  // If a link of this chain is missing the name stays empty. It is read once, so a later change of
  // material does not show.
  if (probedRenderer && probedRenderer->sharedMaterial() && probedRenderer->sharedMaterial()->shader) {
    shaderName = probedRenderer->sharedMaterial()->shader->name();
  }
}

}  // namespace quenzo
