#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class WeaponFiring;

// A beam from the pool of models; its first child draws the line. It stays on the muzzle for as long as shots keep
// extending it.
class BeamEffect : public ScriptBehaviour {
 public:
  static void Describe(Schema<BeamEffect>& schema);

  void Init(Ref<WeaponFiring> shooter, Ref<Transform> muzzle);
  void Extend() { lifetime += step; }
  void SetLength(float length);
  void ExtendAndSetLength(float length);

 private:
  void OnEnable() override { lifetime = step; }
  void LateUpdate() override;
  void OnDisable() override;

  Ref<WeaponFiring> owner;
  Ref<Transform> anchor;
  float step = 0.1f;  // Seconds that each shot adds.
  float lifetime = 0;
};

}  // namespace quenzo
