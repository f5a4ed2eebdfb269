#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A column of buttons that try `GameObjectExtensions` on the object named "Origin", and log what they find.
class HierarchyDemoPanel : public ScriptBehaviour {
 private:
  void OnGUI() override;
};

}  // namespace quenzo
