#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Turns touches into the local player's actions.
class TouchControls : public MonoBehaviour {
 public:
  static inline Ref<TouchControls> Instance;

  bool selectorPanelOpen = false;
  void InvokeAction();
  void EnableControls();
  void DisableControls();
  static void SetPressedFlag();
  static void ClearPressedFlag();
  bool fireRequested = false;
  bool pressureFireRequested = false;
  bool jumpRequested = false;
  bool ignorePresses = false;
};

}  // namespace quenzo
