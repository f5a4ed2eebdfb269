#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ParticleSystem;

// The short burst where a shot meets a surface.
class ImpactSpark : public ScriptBehaviour {
 public:
  static void Describe(Schema<ImpactSpark>& schema);

  // The rotation turns up into the surface's normal.
  void PlayAt(bool hold, Vector3 position, Quaternion rotation);

  bool held = false;

 private:
  void Start() override;
  void Update() override;
  void Park();

  float lifetime = 0.1f;
  Ref<ParticleSystem> emitter;
  float remainingTime = -1;
};

// Hands out the sparks of its children in turn. On a low-end device it removes itself.
class ImpactSparkPool : public ScriptBehaviour {
 public:
  static inline Ref<ImpactSparkPool> instance;

  Ref<ImpactSpark> NextFree(bool force = false);

 private:
  void Start() override;

  std::vector<Ref<ImpactSpark>> effects;
  int cursor = 0;
};

}  // namespace quenzo
