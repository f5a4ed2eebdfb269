// How the immediate-mode controls look.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/text/font.h"
#include "engine/ui/ui_sprite.h"

namespace quenzo {

class Texture2D;

struct GUIStyleState {
  static void Describe(Schema<GUIStyleState>& schema);

  bool HasPicture() const { return background || !sprite.text.empty(); }

  // Stretched behind the text. Without one, the sprite is.
  Ref<Texture2D> background;
  SpriteName sprite;
  Color textColor = Color::white;
};

struct GUIStyle {
  static void Describe(Schema<GUIStyle>& schema);

  // A state without a picture of its own looks like the normal one.
  const GUIStyleState& StateFor(bool isOn, bool isPressed) const;
  // In pixels, wrapped to `width` when that is not 0.
  Vector2 CalcSize(std::string_view text, float width = 0) const;

  GUIStyleState normal;
  GUIStyleState active;    // While pressed.
  GUIStyleState onNormal;  // While switched on or chosen.
  Ref<Font> font;
  int fontSize = 16;  // Pixels.
  TextAnchor alignment = TextAnchor::UpperLeft;
  Vector2 padding;
  float fixedWidth = 0;
  float fixedHeight = 0;
};

// A style for each kind of control; a resource "*.guiskin.yaml".
class GUISkin : public Asset {
 public:
  static void Describe(Schema<GUISkin>& schema);

  GUIStyle label;
  GUIStyle box;
  GUIStyle button;
  GUIStyle toggle;
  GUIStyle horizontalSlider;
  GUIStyle horizontalSliderThumb;
  std::vector<GUIStyle> customStyles;
};

}  // namespace quenzo
