#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class HitEffect;

// The scene's HitEffects, made once from a template that suits the device.
class HitEffectPool : public ScriptBehaviour {
 public:
  static void Describe(Schema<HitEffectPool>& schema);

  static inline Ref<HitEffectPool> instance;

  Ref<HitEffect> NextFree(bool force = false);

 private:
  void Start() override;

  Ref<GameObject> fullTemplate;
  Ref<GameObject> reducedTemplate;
  std::vector<Ref<HitEffect>> effects;
  int cursor = 0;
};

}  // namespace quenzo
