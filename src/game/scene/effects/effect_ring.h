#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Material;
class PooledEffect;

// Hands out the PooledEffects of its children in turn. On a low-end device it removes itself.
class EffectRing : public ScriptBehaviour {
 public:
  Ref<PooledEffect> NextFree(bool includeBusy = false);

 protected:
  void Start() override { Collect(); }
  // False when the ring is going instead.
  bool Collect();

  std::vector<Ref<PooledEffect>> effects;

 private:
  int cursor = 0;
};

// The scene's ring for head hits.
class EffectRingAlt : public EffectRing {
 public:
  static void Describe(Schema<EffectRingAlt>& schema);

  static inline Ref<EffectRingAlt> Instance;

 private:
  void Start() override;

  // The look of a head hit on a creature rather than a player.
  Ref<Material> ringMaterial;
};

}  // namespace quenzo
