#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UICenterOnChild;

// For the arrow buttons of a list that centres its choice.
class CenteredChildStepper : public ScriptBehaviour {
 public:
  static void Describe(Schema<CenteredChildStepper>& schema);

  // Does nothing when that leads past either end.
  void Step(int offset);

 private:
  Ref<UICenterOnChild> list;
};

}  // namespace quenzo
