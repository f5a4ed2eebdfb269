// Immediate-mode controls, for OnGUI, which runs once in every frame. Rectangles are in pixels from the top-left
// corner of the screen. Everything is drawn over the cameras' pictures.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/immediate/gui_style.h"

namespace quenzo {

class GUI {
 public:
  // These four start afresh for each script. The script with the lower depth is drawn on top.
  static inline int depth = 0;
  static inline bool enabled = true;
  static inline Color color = Color::white;
  static Ref<GUISkin> skin();
  static void set_skin(Ref<GUISkin> value);

  static void DrawTexture(Rect area, Ref<Texture> texture);
  static void Label(Rect area, std::string_view text, const GUIStyle& style = skin()->label);
  static void Box(Rect area, std::string_view text, const GUIStyle& style = skin()->box);
  // True in the frame in which a press that began inside is released inside.
  static bool Button(Rect area, std::string_view text, const GUIStyle& style = skin()->button);
  // The controls below answer their value after this frame's input.
  static bool Toggle(Rect area, bool value, std::string_view text, const GUIStyle& style = skin()->toggle);
  static int SelectionGrid(Rect area, int selected, const std::vector<std::string>& texts, int columns,
                           const GUIStyle& style = skin()->button);
  static float HorizontalSlider(Rect area, float value, float left, float right,
                                const GUIStyle& track = skin()->horizontalSlider,
                                const GUIStyle& thumb = skin()->horizontalSliderThumb);
};

class GUIUtility {
 public:
  // The clipboard's text.
  static std::string systemCopyBuffer();
  static void set_systemCopyBuffer(const std::string& text);
};

}  // namespace quenzo
