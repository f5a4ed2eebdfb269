/*
 * Gives an object its own mesh: mesh() copies the shared one unless it is already the object's
 * own, and pointing `sharedMesh` elsewhere brings a new copy.
 */
#include "engine/render/mesh_filter.h"

namespace quenzo {

QUENZO_REGISTER(MeshFilter);

void MeshFilter::Describe(Schema<MeshFilter>& schema) {
  schema.Field("sharedMesh", &MeshFilter::sharedMesh);
}

Ref<Mesh> MeshFilter::mesh() {
  if (!sharedMesh || sharedMesh != ownMesh_) set_mesh(Create<Mesh>(sharedMesh ? sharedMesh->data() : MeshData{}));
  return sharedMesh;
}

void MeshFilter::set_mesh(Ref<Mesh> mesh) {
  sharedMesh = mesh;
  ownMesh_ = mesh;
}

}  // namespace quenzo
