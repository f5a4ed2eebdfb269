#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Hides or removes its object once `delay` seconds have run out; another component arms it by writing a delay of 0
// or more. -1 means it is not running.
class AutoHideTimer : public ScriptBehaviour {
 public:
  static void Describe(Schema<AutoHideTimer>& schema);

  float delay = -1;
  bool destroyWhenDone = false;

 private:
  void Update() override;
};

}  // namespace quenzo
