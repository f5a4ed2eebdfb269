// Glides a scroll view's panel to a local position, slowing as it nears, and then disables itself.
#pragma once

#include <functional>

#include "engine/scene/scene.h"

namespace quenzo {

class SpringPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<SpringPanel>& schema);

  // Starts or redirects the object's spring, and clears `onFinished`. A huge strength arrives in one frame.
  static Ref<SpringPanel> Begin(Ref<GameObject> panelObject, Vector3 target, float strength);

  Vector3 target;
  float strength = 10;
  std::function<void()> onFinished;

 private:
  void Update() override;
};

}  // namespace quenzo
