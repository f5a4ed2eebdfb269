#pragma once

#include <vector>

#include "engine/base/enum_names.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Material;
class MeshFilter;
class MeshRenderer;
class Renderer;

QUENZO_ENUM(CombinedSourceHandling, DisableRenderer, DestroyRenderer, Deactivate, DestroyObject);

// Marks an object that is deactivated as a whole when its meshes are combined.
class CombinedGroup : public ScriptBehaviour {};

// Merges the meshes below its object into one, drawn with one material, at its first update.
class StaticMeshCombiner : public ScriptBehaviour {
 public:
  static void Describe(Schema<StaticMeshCombiner>& schema);

  // Otherwise at the next update.
  void Combine(bool now);
  // Shows the sources again, in place of the merged mesh.
  void Restore();
  void Release();

 private:
  void Update() override { Combine(true); }
  void RetireSource(const Ref<Renderer>& source);
  void ShowCombined(MeshData merged);

  Ref<Material> material;  // Unset, that of the first source.
  CombinedSourceHandling sourceHandling = CombinedSourceHandling::DisableRenderer;
  Ref<MeshFilter> meshFilter;
  Ref<MeshRenderer> meshRenderer;
  std::vector<Ref<GameObject>> deactivatedObjects;
  std::vector<Ref<Renderer>> disabledRenderers;
};

}  // namespace quenzo
