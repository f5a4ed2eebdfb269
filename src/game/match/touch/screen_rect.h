#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Where a widget stands on the screen, in pixels from the bottom-left corner; empty without a widget or a camera that
// draws it.
Rect ScreenRectOf(const Ref<GameObject>& object);

}  // namespace quenzo
