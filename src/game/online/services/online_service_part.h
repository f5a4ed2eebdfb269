#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// What the parts of the online services share: each is a component beside `OnlineServices` on its object, made with
// it and living as long, reached by its own `Instance`, and running its requests as routines of its own.
class OnlineServicePart : public ScriptBehaviour {
 protected:
  // Starts a routine in place of any earlier run of it.
  template <class Part, class... Parameters, class... Args>
  void Restart(Routine (Part::*routine)(Parameters...), Args... arguments) {
    StopCoroutine(routine);
    StartCoroutine(routine, std::move(arguments)...);
  }
  static Wait WaitRealtime(float seconds) { return WaitForSecondsRealtime(seconds); }
  // Until the account has an id.
  static Wait WaitForAccountId();
  // While the screen has been touched without a break for over 30 seconds.
  static Wait WaitWhileTouchHeld();
};

}  // namespace quenzo
