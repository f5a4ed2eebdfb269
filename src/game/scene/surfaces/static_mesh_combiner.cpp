/*
 * Bakes the meshes of child objects into one mesh on this object and takes their sources out of
 * view. The first update calls Combine, which undoes any earlier run, appends each source, retires
 * it, then shows the result. The two lists filled while retiring are what Restore needs to bring
 * sources back; those that were destroyed cannot return.
 */
#include "game/scene/surfaces/static_mesh_combiner.h"

#include <utility>

#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/core/util/common_utils.h"

namespace quenzo {

QUENZO_REGISTER(CombinedGroup);

QUENZO_REGISTER(StaticMeshCombiner);

void StaticMeshCombiner::Describe(Schema<StaticMeshCombiner>& schema) {
  schema.Field("material", &StaticMeshCombiner::material).Field("sourceHandling", &StaticMeshCombiner::sourceHandling);
}

void StaticMeshCombiner::Combine(bool now) {
  // Being enabled is the request itself: Combine(false) enables the component so that Update
  // combines, and Combine(true) disables it so that this happens once.
  set_enabled(!now);
  if (!now) return;
  // Must come before the gathering: it empties both lists, so a repeated run does not list a
  // source twice.
  Restore();

  MeshData merged;
  for (const Ref<MeshFilter>& filter : GetComponentsInChildren<MeshFilter>()) {
    const Ref<Renderer> source = filter->GetComponent<Renderer>();
    if (filter->gameObject() == gameObject() || !source || !filter->sharedMesh) continue;
    // The choice is kept for later runs too, even if the first source then differs.
    if (!material) material = source->sharedMaterial();
    // Takes a vertex from the source's space through the world into this object's. Without
    // rotation or scale, a source at x = 5 under a combiner at x = 2 lands at x = 3.
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix() * filter->transform()->localToWorldMatrix();
    for (int part = 0; part < filter->sharedMesh->subMeshCount(); ++part) {
      merged.Append(filter->sharedMesh->data(), toLocal, part);
    }
    RetireSource(source);
  }
  if (merged.vertices.empty()) {
    Log::Warning("{} has no meshes to combine", Path());
    return;
  }
  ShowCombined(std::move(merged));
}

void StaticMeshCombiner::RetireSource(const Ref<Renderer>& source) {
  source->set_enabled(false);
  disabledRenderers.push_back(source);
  if (sourceHandling == CombinedSourceHandling::DestroyRenderer) Destroy(source);
  if (sourceHandling == CombinedSourceHandling::DestroyObject) Destroy(source->gameObject());
  if (sourceHandling != CombinedSourceHandling::Deactivate) return;

  const Ref<CombinedGroup> group = CommonUtils::GetComponentInSelfOrParents<CombinedGroup>(source->gameObject());
  // A group on this object or above it must not be switched off, as that would hide the merged
  // mesh too; then just the source's object is deactivated.
  const bool groupIsBelow = group && !transform()->IsChildOf(group->transform());
  deactivatedObjects.push_back(groupIsBelow ? group->gameObject() : source->gameObject());
  deactivatedObjects.back()->SetActive(false);
}

void StaticMeshCombiner::ShowCombined(MeshData merged) {
  meshFilter = gameObject()->GetOrAddComponent<MeshFilter>();
  meshFilter->sharedMesh = Create<Mesh>(std::move(merged));
  meshRenderer = gameObject()->GetOrAddComponent<MeshRenderer>();
  meshRenderer->set_sharedMaterial(material);
  meshRenderer->set_enabled(true);
}

void StaticMeshCombiner::Restore() {
  for (const Ref<GameObject>& object : std::exchange(deactivatedObjects, {})) {
    CommonUtils::SetActiveIfChanged(object, true);
  }
  for (const Ref<Renderer>& renderer : std::exchange(disabledRenderers, {})) {
    // Sources that were destroyed are still listed, hence the check.
    if (renderer) renderer->set_enabled(true);
  }
  if (meshRenderer) meshRenderer->set_enabled(false);
}

void StaticMeshCombiner::Release() {
  Restore();
  Destroy(std::exchange(meshRenderer, nullptr));
  Destroy(std::exchange(meshFilter, nullptr));
}

}  // namespace quenzo
