/*
 * Turns one line of recipe text into a SpriteLayer, then places that layer and colours its points.
 * Parse splits the line at blanks: the words before the first option build the shape, and the
 * options after it change the shape or the paint in the order written. A missing shape, an unknown
 * colour or an unknown option throws FormatError. Placed and ColorAt leave the layer as it is.
 */
#include "engine/ui/sprites/sprite_recipe.h"

#include <sstream>

#include "engine/base/errors.h"
#include "engine/base/text.h"
#include "engine/ui/ui_theme.h"

namespace quenzo {
namespace {

using Words = std::span<const std::string>;

bool IsOperator(const std::string& word) {
  return word == "+" || word == "-" || word == "&";
}

bool IsOption(const std::string& word) {
  return word.find('=') != std::string::npos || word == "mirror" || word == "inside" || word == "loose";
}

// Splits at the last operator and recurses into what stands before it, so the operators have equal
// rank and apply from left to right: "A - B + C" is A without B, united with C. An operator with
// nothing before it ends in the throw for a missing shape.
Shape ParseShapes(Words words) {
  const auto last = std::find_if(words.rbegin(), words.rend(), IsOperator);
  // The base of the reverse iterator is the word after the operator, or the first word when there
  // is no operator.
  const Words operand(last.base(), words.end());
  if (operand.empty()) throw FormatError("a shape is missing");
  const Shape shape = Shape::Parse(operand.front(), operand.subspan(1));
  if (last == words.rend()) return shape;

  const Shape before = ParseShapes(words.first(words.size() - operand.size() - 1));
  if (*last == "+") return before.United(shape);
  return *last == "-" ? before.Without(shape) : before.Within(shape);
}

std::vector<Color> ParseStops(const std::string& text) {
  std::vector<Color> stops;
  for (const std::string& name : Text::Split(text, '>')) {
    const std::optional<Color> color = ThemeColor::Parse(name);
    if (!color) throw FormatError(fmt::format("unknown colour '{}'", name));
    stops.push_back(*color);
  }
  return stops;
}

// False means that the key is not one for shapes, and the caller tries it as paint. Each option
// works on the shape left by those before it, so "grow=2 stroke=1" strokes the grown shape.
bool ApplyShapeOption(Shape& shape, const std::string& key, const std::string& value, Vector2 center) {
  if (key == "mirror") {
    shape = shape.Mirrored(center.x);
  } else if (key == "grow") {
    shape = shape.Grown(Parse<float>(value));
  } else if (key == "stroke") {
    shape = shape.Stroked(Parse<float>(value));
  } else if (key == "turn") {
    shape = shape.Turned(center, Parse<float>(value));
  } else if (key == "spin") {
    shape = shape.Spun(center, Parse<int>(value));
  } else {
    return false;
  }
  return true;
}

void ApplyPaintOption(SpriteLayer& layer, const std::string& key, const std::string& value) {
  using enum SpriteLayer::Gradient;
  // These three share the stops, so the last of them on a line replaces both the colours and the
  // direction.
  if (key == "fill" || key == "across" || key == "radial") {
    layer.stops = ParseStops(value);
    layer.gradient = key == "fill" ? Down : key == "across" ? Across : Radial;
  } else if (key == "blur") {
    layer.blur = Parse<float>(value);
  } else if (key == "edge") {
    layer.edge = Parse<float>(value);
  } else if (key == "inside") {
    layer.inside = true;
  } else if (key == "loose") {
    layer.loose = true;
  } else {
    throw FormatError(fmt::format("unknown option '{}'", key));
  }
}

}  // namespace

SpriteLayer SpriteLayer::Parse(std::string_view line, Vector2 spriteSize) {
  std::istringstream stream{std::string(line)};
  const std::vector<std::string> words(std::istream_iterator<std::string>(stream), {});
  // From here on each word is taken as an option, so an operator that follows "fill=sun" is
  // reported as an unknown option.
  const auto options = std::ranges::find_if(words, IsOption);

  SpriteLayer layer{.shape = ParseShapes(Words(words.begin(), options))};
  for (const std::string& option : Words(options, words.end())) {
    const size_t equals = option.find('=');
    const std::string key = option.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : option.substr(equals + 1);
    // Turns, spins and mirrors go about the middle of the sprite, not of the shape.
    if (!ApplyShapeOption(layer.shape, key, value, spriteSize / 2)) ApplyPaintOption(layer, key, value);
  }
  return layer;
}

SpriteLayer SpriteLayer::Placed(Vector2 offset, float scale) const {
  SpriteLayer placed = *this;
  // Blur and edge are lengths and scale with the shape. The stops need no change, as ColorAt
  // measures in shares of the shape's bounds.
  placed.shape = shape.Placed(offset, scale);
  placed.blur *= scale;
  placed.edge *= scale;
  return placed;
}

Color SpriteLayer::ColorAt(Vector2 point) const {
  if (stops.size() == 1) return stops.front();
  const Rect& box = shape.bounds;
  const float x = (point.x - box.x) / box.width;
  const float y = (point.y - box.y) / box.height;
  float along = gradient == Gradient::Across ? x : y;
  // Runs from 0 at the centre to 1 at the middle of each side; the corners come to about 1.41 and
  // are clamped.
  if (gradient == Gradient::Radial) along = 2 * std::hypot(x - 0.5f, y - 0.5f);

  const float position = Mathf::Clamp01(along) * (stops.size() - 1);
  // With three stops, 0.75 along gives position 1.5, halfway from the second to the third. At the
  // far end the position is 2, and the limit of 1 keeps `from + 1` on the last stop.
  const size_t from = std::min(static_cast<size_t>(position), stops.size() - 2);
  return Color::Lerp(stops[from], stops[from + 1], position - from);
}

}  // namespace quenzo
