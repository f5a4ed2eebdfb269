// A player's hands for engine tests: each gesture feeds real input and steps the frames that it takes.
#pragma once

#include <string>

#include "engine/input/key_code.h"
#include "engine/scene/scene.h"

namespace quenzo::Hands {

// The middle of an object's widget or panel, in screen pixels, whether or not it can be tapped.
Vector2 PointOf(Ref<GameObject> object);

// A point off the screen fails the test, and nothing is pressed.
void Tap(Vector2 point);
// Where a player sees the object and a tap reaches it; else, for a control that is covered or disabled, where it is
// drawn on the screen in colour that can be made out, by it or a widget under it, and what the tap reaches there is
// the test's to check. With neither, the test fails and nothing is tapped.
void Tap(Ref<GameObject> object);
// Presses, moves evenly over `frames`, rests for `restFrames` (so that no momentum is left) and lets go.
void Drag(Vector2 from, Vector2 by, int frames = 10, int restFrames = 0);
void Wheel(Vector2 point, float notches);
void Type(std::string text);
void Press(KeyCode key);

}  // namespace quenzo::Hands
