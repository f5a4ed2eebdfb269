#pragma once

#include "engine/base/event.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Tells when the device is turned from one landscape orientation to the other. It survives scene loads.
class OrientationWatcher : public ScriptBehaviour {
 public:
  static DeviceOrientation get_LastOrientation() { return lastOrientation; }
  static void set_LastOrientation(DeviceOrientation value) { lastOrientation = value; }

  static inline Event<DeviceOrientation> OrientationChanged;

 private:
  void Awake() override { DontDestroyOnLoad(gameObject()); }
  void OnEnable() override { StartCoroutine(Poll()); }
  void OnDisable() override { StopAllCoroutines(); }
  static Routine Poll();

  static inline DeviceOrientation lastOrientation = DeviceOrientation::Unknown;
};

}  // namespace quenzo
