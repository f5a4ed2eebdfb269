/*
 * Keeps the list of enabled renderers and hands out their materials, either shared or copied for
 * one renderer. OnEnable() and OnDisable() maintain the list in pairs through activeIndex_. The
 * material accessors work on sharedMaterials, where OwnMaterial() replaces an entry by a private
 * copy, so MakeBatch() picks up the copies without knowing of them.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/pipeline/spatial.h"

namespace quenzo {
namespace {

// Allocated once and not freed, so the list still exists for renderers disabled while statics are
// being destroyed.
std::vector<Renderer*>& ActiveRenderers() {
  static auto* renderers = new std::vector<Renderer*>;
  return *renderers;
}

}  // namespace

void Renderer::Describe(Schema<Renderer>& schema) {
  schema.Field("sharedMaterials", &Renderer::sharedMaterials).Field("sortingOrder", &Renderer::sortingOrder);
}

const std::vector<Renderer*>& Renderer::Active() {
  return ActiveRenderers();
}

void Renderer::OnEnable() {
  activeIndex_ = ActiveRenderers().size();
  ActiveRenderers().push_back(this);
}

// Removes in constant time by moving the last entry into the gap, so the list keeps no order. With
// A, B, C, disabling A gives C index 0 and leaves C, B. When this is the last entry, both writes
// land on itself.
void Renderer::OnDisable() {
  std::vector<Renderer*>& active = ActiveRenderers();
  active.back()->activeIndex_ = activeIndex_;
  active[activeIndex_] = active.back();
  active.pop_back();
}

Ref<Material> Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::set_sharedMaterial(Ref<Material> material) {
  if (sharedMaterials.empty()) sharedMaterials.emplace_back();
  sharedMaterials.front() = std::move(material);
}

Ref<Material> Renderer::material() {
  if (sharedMaterials.empty()) sharedMaterials.emplace_back();
  return OwnMaterial(0);
}

// The material is not noted as this renderer's own, so a later material() call copies it unless it
// is the copy already held.
void Renderer::set_material(Ref<Material> material) {
  set_sharedMaterial(std::move(material));
}

std::vector<Ref<Material>> Renderer::materials() {
  for (size_t i = 0; i < sharedMaterials.size(); ++i) {
    OwnMaterial(i);
  }
  return sharedMaterials;
}

void Renderer::set_materials(std::vector<Ref<Material>> materials) {
  sharedMaterials = std::move(materials);
}

Ref<Material> Renderer::OwnMaterial(size_t index) {
  Ref<Material>& material = sharedMaterials[index];
  ownMaterials_.resize(sharedMaterials.size());
  // A slot is copied when it holds anything but the copy made for it earlier. The null test is
  // separate because an empty slot would equal an ownMaterials_ entry not yet filled.
  if (!material || material != ownMaterials_[index]) {
    material = Create<Material>(material ? material : DefaultMaterial());
    ownMaterials_[index] = material;
  }
  return material;
}

bool Renderer::isVisible() const {
  return isActiveAndEnabled() && std::ranges::any_of(Camera::allCameras(), [this](const Ref<Camera>& camera) {
           return camera->Sees(gameObject()->layer()) &&
                  Frustum(camera->projectionMatrix() * camera->worldToCameraMatrix()).Sees(bounds());
         });
}

Ref<Material> Renderer::DefaultMaterial() const {
  return Material::Plain(shaders::kLit);
}

// The batch points at the mesh without owning it, so the mesh must outlive the batch. An index
// past the list, or an empty slot, falls back to DefaultMaterial().
Batch Renderer::MakeBatch(const DynamicMesh& mesh, size_t materialIndex) const {
  const bool hasMaterial = materialIndex < sharedMaterials.size() && sharedMaterials[materialIndex];
  return {.mesh = &mesh,
          .material = hasMaterial ? sharedMaterials[materialIndex] : DefaultMaterial(),
          .sortingOrder = sortingOrder,
          .layer = gameObject()->layer()};
}

}  // namespace quenzo
