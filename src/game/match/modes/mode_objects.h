#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Switches on, as the scene wakes, only those of its objects that the mode being played needs: one map serves every
// mode, and the parts of the others must stay asleep.
class ModeObjects : public ScriptBehaviour {
 public:
  static void Describe(Schema<ModeObjects>& schema);

 private:
  void Awake() override;

  std::vector<Ref<GameObject>> objects;
  std::vector<int> modes;  // The `GameMode` of each object.
};

}  // namespace quenzo
