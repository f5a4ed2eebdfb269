#pragma once

#include "engine/base/ref.h"

namespace quenzo {

class RenderTexture;

// The picture that stands for the screen. Frames are drawn into it whether or not there is a window to copy it to.
struct ScreenSurface {
  static inline int width = 1280;
  static inline int height = 720;

  // Made anew when the size or the anti-aliasing has changed.
  static Ref<RenderTexture> Target();
  // Has the thread that opens the window make and clear the picture for the screen's size as it stands, beside the
  // caller, for the first Target to take where the size and anti-aliasing are still the same; nothing where no window
  // is being opened.
  static void MakeAhead();
};

}  // namespace quenzo
