#pragma once

#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace quenzo {

// Draws the mesh of its object's MeshFilter, each sub-mesh with the material of the same index. Further materials
// draw the last sub-mesh again.
class MeshRenderer : public Renderer {
 public:
  static void Describe(Schema<MeshRenderer>& schema);

  // Gives `object` a filter and a renderer.
  static Ref<MeshRenderer> AddTo(Ref<GameObject> object, Ref<Mesh> mesh, Ref<Material> material);

  Bounds bounds() const override;
  void Submit(const Camera& camera, DrawList& list) override;

 private:
  Ref<Mesh> FindMesh() const;

  mutable Ref<MeshFilter> filter_;
};

}  // namespace quenzo
