// Immediate-mode controls that place themselves one under the other, from the top-left corner of the screen or of
// an area. A `width` of 0 fills an area, and outside one fits the text.
#pragma once

#include "engine/ui/immediate/gui.h"

namespace quenzo {

class GUILayout {
 public:
  static void BeginArea(Rect area, const GUIStyle& style = {});
  static void EndArea();

  static void Label(std::string_view text, const GUIStyle& style = GUI::skin()->label);
  static bool Button(std::string_view text, float width = 0);
  static bool Toggle(bool value, std::string_view text);
  static void Space(float pixels);

  // Back to the top of the screen; done before each script.
  static void Reset();
};

}  // namespace quenzo
