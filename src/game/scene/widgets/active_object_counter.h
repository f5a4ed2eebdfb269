#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Counts which objects of a group are shown, for the widgets that lay the group out by that count.
class ActiveObjectCounter : public ScriptBehaviour {
 public:
  static void Describe(Schema<ActiveObjectCounter>& schema);

  void Count();
  int get_ActiveCount() const { return activeCount; }

 private:
  std::vector<Ref<GameObject>> objects;
  int activeCount = 0;
};

}  // namespace quenzo
