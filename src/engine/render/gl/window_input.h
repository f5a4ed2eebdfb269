#pragma once

#include "engine/base/math.h"

union SDL_Event;

namespace quenzo::gl {

// Hands a keyboard, mouse or touch event of the window to InputFeed, and ignores any other.
void FeedInput(const SDL_Event& event, Vector2 windowSize);

}  // namespace quenzo::gl
