#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"

namespace quenzo {

// A component that cameras draw while it is enabled and its object is active.
class Renderer : public Behaviour {
 public:
  static void Describe(Schema<Renderer>& schema);

  // The enabled renderers of active objects.
  static const std::vector<Renderer*>& Active();

  // The first material, shared with whoever else uses it.
  Ref<Material> sharedMaterial() const;
  void set_sharedMaterial(Ref<Material> material);
  // The first material, copied on first use so that changes show on this renderer alone.
  Ref<Material> material();
  void set_material(Ref<Material> material);
  // All of them, copied likewise.
  std::vector<Ref<Material>> materials();
  void set_materials(std::vector<Ref<Material>> materials);

  // In world space.
  virtual Bounds bounds() const = 0;
  // Whether an enabled camera has it in view.
  bool isVisible() const;

  // Adds the batches that show it to `camera`.
  virtual void Submit(const Camera& camera, DrawList& list) = 0;

  std::vector<Ref<Material>> sharedMaterials;
  int sortingOrder = 0;
  bool useLightProbes = false;

 protected:
  // A subclass that overrides these calls them too.
  void OnEnable() override;
  void OnDisable() override;

  // The material used when it has none.
  virtual Ref<Material> DefaultMaterial() const;
  // A batch of all of `mesh` in world space, with one of this renderer's materials, its order and its layer.
  Batch MakeBatch(const DynamicMesh& mesh, size_t materialIndex = 0) const;

 private:
  Ref<Material> OwnMaterial(size_t index);

  std::vector<Ref<Material>> ownMaterials_;
  size_t activeIndex_ = 0;
};

}  // namespace quenzo
