// Glides its object to a local position, slowing as it nears, and then disables itself.
#pragma once

#include <functional>

#include "engine/scene/scene.h"

namespace quenzo {

// One frame of a spring: it covers about `strength` times the remaining way each second, and lands exactly on the
// target once it is within a tenth of a unit.
Vector3 SpringStep(Vector3 position, Vector3 target, float strength, float seconds);

class SpringPosition : public ScriptBehaviour {
 public:
  static void Describe(Schema<SpringPosition>& schema);

  // Starts or redirects the object's spring, and clears `onFinished`.
  static Ref<SpringPosition> Begin(Ref<GameObject> object, Vector3 target, float strength) {
    return BeginOn<SpringPosition>(std::move(object), target, strength);
  }

  Vector3 target;
  float strength = 10;
  std::function<void()> onFinished;

 protected:
  template <class Spring>
  static Ref<Spring> BeginOn(Ref<GameObject> object, Vector3 target, float strength) {
    const Ref<Spring> spring = object->GetOrAddComponent<Spring>();
    spring->target = target;
    spring->strength = strength;
    spring->onFinished = nullptr;
    spring->set_enabled(true);
    return spring;
  }

  // Each frame, before the object takes its new local position; `moved` is the step.
  virtual void Moving([[maybe_unused]] Vector3 moved) {}
  // Once the object stands on the target, after the spring disabled itself and before `onFinished`.
  virtual void Arrived() {}

 private:
  void Update() override;
};

}  // namespace quenzo
