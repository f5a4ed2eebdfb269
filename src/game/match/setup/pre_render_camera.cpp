/*
 * Draws the wave's enemies once, off screen, and then takes itself down. Awake points the camera
 * at a texture of its own; RenderOnce clones the spawner's enemies under the stage, renders them
 * and destroys the whole rig, so it can run only once per instance.
 */
#include "game/match/setup/pre_render_camera.h"

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {

QUENZO_REGISTER(PreRenderCamera);

void PreRenderCamera::Describe(Schema<PreRenderCamera>& schema) {
  schema.Required("renderCamera", &PreRenderCamera::renderCamera)
      .Field("cleanupObjects", &PreRenderCamera::cleanupObjects);
}

// Cuts the first occurrence wherever it stands in the name, and returns a name without the suffix
// unchanged.
std::string PreRenderCamera::WithoutCloneSuffix(std::string name) {
  if (const size_t at = name.find(kCloneSuffix); at != std::string::npos) name.erase(at, kCloneSuffix.size());
  return name;
}

void PreRenderCamera::Awake() {
  renderTarget = Create<RenderTexture>(kTargetSize, kTargetSize, kDepthBits);
  renderTarget->Create();
  if (!renderCamera) return;
  renderCamera->targetTexture = renderTarget;
  renderCamera->useOcclusionCulling = false;
}

void PreRenderCamera::RenderOnce() {
  const Ref<GameObject> spawnerObject = GameObject::FindWithTag(WaveSpawner::kTag);
  const Ref<WaveSpawner> spawner = spawnerObject ? spawnerObject->GetComponent<WaveSpawner>() : nullptr;
  const Ref<Transform> stage = transform()->parent();
  const Vector3 below = transform()->position() - Vector3{0, kDrop, 0};
  // Without a spawner no enemies are cloned, but the render and the teardown below still happen.
  if (spawner) {
    for (const Ref<GameObject>& prefab : spawner->enemyPrefabs) {
      // Only the prefab's first child is cloned, not its root, so a prefab without children has
      // nothing to show.
      if (!prefab || prefab->transform()->childCount() == 0) continue;
      const Ref<Transform> shown = prefab->transform()->GetChild(0);
      const Ref<GameObject> clone = Instantiate(shown->gameObject(), below, shown->rotation());
      clone->set_name(WithoutCloneSuffix(clone->name()));
      clone->transform()->SetParent(stage, true);
      SkinsStore::ApplySceneTexture(clone);
    }
  }

  if (renderCamera) {
    renderCamera->Render();
    RenderTexture::active = renderTarget;
    // The camera lets go of the texture only after Render, which needs it as its target.
    renderCamera->targetTexture = nullptr;
    RenderTexture::active = nullptr;
  }

  for (const Ref<GameObject>& object : cleanupObjects) {
    if (object) Destroy(object);
  }
  // The rig goes whole, and the clones with it; one set up without its two levels takes what there is.
  const Ref<Transform> rig = stage && stage->parent() ? stage->parent() : stage ? stage : transform();
  Destroy(rig->gameObject());
  if (renderCamera) Destroy(renderCamera);
}

}  // namespace quenzo
