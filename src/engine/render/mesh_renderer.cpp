/*
 * Draws the mesh of the MeshFilter on the same object. Submit adds one batch for each pairing of
 * sub-mesh and material, each a range of indices within the one packed mesh.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/pipeline/spatial.h"

namespace quenzo {

QUENZO_REGISTER(MeshRenderer);

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
  schema.Extends<Renderer>();
}

Ref<MeshRenderer> MeshRenderer::AddTo(Ref<GameObject> object, Ref<Mesh> mesh, Ref<Material> material) {
  object->GetOrAddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  const Ref<MeshRenderer> renderer = object->GetOrAddComponent<MeshRenderer>();
  renderer->set_sharedMaterial(std::move(material));
  return renderer;
}

Bounds MeshRenderer::bounds() const {
  const Ref<Mesh> mesh = FindMesh();
  return TransformBounds(transform()->localToWorldMatrix(), mesh ? mesh->bounds() : Bounds());
}

void MeshRenderer::Submit(const Camera& /*camera*/, DrawList& list) {
  const Ref<Mesh> mesh = FindMesh();
  if (!mesh || mesh->subMeshCount() == 0) return;

  const std::vector<std::vector<int>>& subMeshes = mesh->data().subMeshes;
  int firstIndex = 0;
  for (size_t i = 0; i < std::max(subMeshes.size(), sharedMaterials.size()); ++i) {
    Batch batch = MakeBatch(mesh->packed(), i);
    batch.localToWorld = transform()->localToWorldMatrix();
    batch.firstIndex = firstIndex;
    batch.indexCount = static_cast<int>(subMeshes[std::min(i, subMeshes.size() - 1)].size());
    // Stops at the last sub-mesh, so that surplus materials draw it again. Sub-meshes of 300 and
    // 60 indices with three materials give batches starting at 0, 300 and 300.
    if (i + 1 < subMeshes.size()) firstIndex += batch.indexCount;
    list.Add(std::move(batch));
  }
}

Ref<Mesh> MeshRenderer::FindMesh() const {
  // Only the filter is remembered; its mesh is read on each call, so a swapped mesh shows at once.
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_ ? filter_->sharedMesh : nullptr;
}

}  // namespace quenzo
