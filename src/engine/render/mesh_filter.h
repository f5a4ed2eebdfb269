#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Holds the mesh that the MeshRenderer of its object draws.
class MeshFilter : public Component {
 public:
  static void Describe(Schema<MeshFilter>& schema);

  // The mesh, copied on first use so that changes show on this object alone.
  Ref<Mesh> mesh();
  void set_mesh(Ref<Mesh> mesh);

  Ref<Mesh> sharedMesh;

 private:
  Ref<Mesh> ownMesh_;
};

}  // namespace quenzo
