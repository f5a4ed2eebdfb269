// A sprite as layers of filled shapes, which can be painted at any size. The text form is described in README.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/sprites/shape.h"

namespace quenzo {

struct SpriteLayer {
  enum class Gradient { Down, Across, Radial };

  // Reads a line such as "circle 32 32 28 - circle 32 32 9 fill=sun>gold". Throws FormatError.
  static SpriteLayer Parse(std::string_view line, Vector2 spriteSize);

  SpriteLayer Placed(Vector2 offset, float scale) const;
  Color ColorAt(Vector2 point) const;

  Shape shape;
  std::vector<Color> stops = {Color::white};
  Gradient gradient = Gradient::Down;
  float blur = 0;
  // A line of the sprite's ink round this layer alone.
  float edge = 0;
  // Paints only over what is there already.
  bool inside = false;
  // Takes no part in the sprite's outline.
  bool loose = false;
};

struct SpriteRecipe {
  bool hasBorder() const { return border.x + border.y + border.z + border.w > 0; }

  Vector2 size;
  Vector4 border;  // Left, bottom, right, top: what slicing does not stretch.
  std::vector<SpriteLayer> layers;
  // A line of ink round the whole sprite, and how much further it reaches at the bottom.
  float outline = 0;
  float drop = 0;
  Color ink = Color::black;
  // Without sharp edges, so it need not be painted larger than its size.
  bool soft = false;
};

}  // namespace quenzo
