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
  static Ref<SpringPosition> Begin(Ref<GameObject> object, Vector3 target, float strength);

  Vector3 target;
  float strength = 10;
  std::function<void()> onFinished;

 private:
  void Update() override;
};

}  // namespace quenzo
