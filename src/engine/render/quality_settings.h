#pragma once

namespace quenzo {

// What drawing may cost.
struct QualitySettings {
  // How many Lights shine on an object beside its main one; at most one does.
  static inline int pixelLightCount = 1;
  // Samples per pixel of the screen. A software renderer always takes one.
  static inline int antiAliasing = 4;
  // 0: show each frame at once. 1: wait for the monitor.
  static inline int vSyncCount = 1;
};

}  // namespace quenzo
