#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace quenzo::art {

// What a face is covered with: a texture times a colour.
struct Paint {
  // Reads "#rgb[a]", "#rrggbb[aa]", a colour's name, a texture's name or "texture:colour"; "*0.8" after any of these
  // darkens it. Throws FormatError.
  static Paint Parse(std::string_view text);

  std::string texture;  // a resource name; empty for plain colour
  Color color = Color(1, 1, 1, 1);
  bool glows = false;
};

// As Paint::Parse, for a colour alone.
Color ParseColor(std::string_view text);

// Scales red, green and blue, and keeps alpha.
Color Shaded(Color color, float factor);

}  // namespace quenzo::art
