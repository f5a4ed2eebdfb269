// Turns laid-out text into quads on the shared sheet, with glyphs rendered for the pixels they will cover.
#pragma once

#include "engine/ui/drawing/ui_geometry.h"
#include "engine/ui/text/label_style.h"
#include "engine/ui/text/text_layout.h"

namespace quenzo {

// How far an outline reaches round the letters, as a share of the font size.
inline constexpr float kTextOutlineShare = 0.085f;

struct TextPaint {
  Vector2 topLeft;    // Where the layout's origin goes; y is up here.
  float density = 1;  // Pixels to the unit.
  Color color = Color::white;
  Color shade = Color::white;
  UILabelEffect effect = UILabelEffect::None;
  Color effectColor = Color::black;
};

void PaintText(UIGeometry& geometry, const TextLayout& layout, const TextPaint& paint);

}  // namespace quenzo
