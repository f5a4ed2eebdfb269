/*
 * Replaces a scene's lightmap and atlas textures with those loaded from resource folders named
 * after the scene. Weak devices and Windows Store builds outside the editor skip all of it.
 * Textures and materials are matched purely by their place in two name-sorted lists, so the names
 * on both sides must sort alike.
 */
#include "game/scene/environment/scene_lightmap_loader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/device_class.h"

namespace quenzo {
namespace {

// The order is that of text, not of numbers: a name ending in 10 comes before the same name ending
// in 2.
template <class T>
std::vector<Ref<T>> SortedByName(std::vector<Ref<T>> objects) {
  std::ranges::stable_sort(objects, {}, [](const Ref<T>& object) { return object->name(); });
  return objects;
}

std::vector<Ref<Material>> MaterialsNamed(const std::string& prefix) {
  std::vector<Ref<Material>> found;
  for (const Ref<Renderer>& renderer : FindObjectsOfType<Renderer>()) {
    const Ref<Material> material = renderer->sharedMaterial();
    // Several renderers can share one material. Listing it twice would shift every later pair of
    // material and texture.
    if (material && Text::Contains(material->name(), prefix) && std::ranges::count(found, material) == 0)
      found.push_back(material);
  }
  return found;
}

}  // namespace

QUENZO_REGISTER(SceneLightmapLoader);

void SceneLightmapLoader::Load() {
  const bool onWindowsStore = Application::platform() == RuntimePlatform::WSAPlayerX64 && !Application::isEditor();
  if (DeviceClass::get_IsVeryWeakDevice() || onWindowsStore) return;

  const std::string scene = SceneLoader::get_ActiveSceneName();
  const auto lightmaps = SortedByName(Resources::LoadAll<Texture2D>("lightmaps/high/" + scene));
  // Only the first lightmap by name is used; with none found, the present ones stay.
  if (!lightmaps.empty()) LightmapSettings::lightmaps = {{lightmaps.front()}};

  const auto textures = SortedByName(Resources::LoadAll<Texture2D>("atlases/high/" + scene));
  if (textures.empty()) return;
  const auto materials = SortedByName(MaterialsNamed(scene + "_atlas"));
  // The shorter list sets the limit: with three materials and two textures, the third material
  // keeps its own.
  for (size_t i = 0; i < materials.size() && i < textures.size(); ++i) {
    materials[i]->mainTexture = textures[i];
  }
}

}  // namespace quenzo
