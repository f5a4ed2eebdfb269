#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Knock-back: a velocity that moves the object's character controller and dies away.
class KnockBack : public ScriptBehaviour {
 public:
  float mass = 1;

 protected:
  void Push(Vector3 direction, float force) { impact += direction.normalized() * force / mass; }
  // `decay` is the share lost in a second. False once it is too slow to move anything.
  bool Step(float decay);

 private:
  Vector3 impact;
};

// From a blast: short, and never downwards.
class ImpactMover : public KnockBack {
 public:
  void AddImpact(Vector3 direction, float force);

 private:
  void Update() override;
};

// From a bouncy thing on the map: long, and removes itself once spent.
class DecayingImpactMover : public KnockBack {
 public:
  void AddImpact(Vector3 direction, float force) { Push(direction, force); }

 private:
  void Update() override;
};

}  // namespace quenzo
