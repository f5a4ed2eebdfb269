/*
 * Reads the words that describe a paint. Parse peels off a shade, then tries the word as a colour,
 * and otherwise takes it as a texture with an optional tint, which goes through ParseColor and so
 * back into Parse. Whether the texture exists is not checked here, so a misspelt colour passes as
 * a texture name unless a plain colour was asked for.
 */
#include "engine/art/script/paint.h"

#include <map>

#include "engine/art/script/arithmetic.h"
#include "engine/base/errors.h"

namespace quenzo::art {
namespace {

constexpr std::string_view kSurfaceFolder = "surfaces/";

std::optional<Color> FindColor(std::string_view word) {
  static const std::map<std::string_view, std::string_view> kNamed = {
      {"white", "#f6f4ee"}, {"silver", "#c5ccd6"}, {"grey", "#8d939e"},   {"steel", "#66738a"},  {"dark", "#3a3f4d"},
      {"black", "#1e2028"}, {"red", "#e0413a"},    {"maroon", "#8e2a35"}, {"orange", "#f58a2a"}, {"yellow", "#ffd93b"},
      {"gold", "#f0b429"},  {"lime", "#9be03c"},   {"green", "#46ad46"},  {"forest", "#27703f"}, {"olive", "#74803c"},
      {"teal", "#20a99a"},  {"cyan", "#4fe0f0"},   {"blue", "#3580e8"},   {"navy", "#27407f"},   {"purple", "#8a4fd6"},
      {"pink", "#ff86bd"},  {"cream", "#f5e3b8"},  {"tan", "#d9ab6c"},    {"peach", "#f2b88e"},  {"wood", "#a8713d"},
      {"brown", "#6d4529"}, {"copper", "#cb6f3e"}, {"clear", "#00000000"}};
  if (const auto named = kNamed.find(word); named != kNamed.end()) word = named->second;
  // No colour, but perhaps a texture. A word with '#' can only be a colour, so a bad one throws
  // below.
  if (!word.starts_with('#')) return std::nullopt;
  std::string digits(word);
  // Short forms double each digit: "#f80" becomes "#ff8800".
  if (word.size() <= 5) {
    digits = "#";
    for (const char digit : word.substr(1)) {
      digits.append(2, digit);
    }
  }
  const std::optional<Color> color = Color::Parse(digits);
  if (!color) throw FormatError(fmt::format("'{}' is not a colour", word));
  return color;
}

}  // namespace

Paint Paint::Parse(std::string_view text) {
  // Splits at the last star before any bracket, so "red*(0.5*1.2)" is red times 0.6. Without
  // brackets the recursion multiplies: "red*0.5*0.8" comes to 0.4.
  if (const size_t star = text.rfind('*', text.find('(')); star != std::string_view::npos) {
    const std::optional<float> shade = Calculate(text.substr(star + 1));
    if (!shade) throw FormatError(fmt::format("'{}' is not a paint", text));
    Paint paint = Parse(text.substr(0, star));
    paint.color = Shaded(paint.color, *shade);
    return paint;
  }
  // Colours win over textures: "wood" is a colour, while "surfaces/wood" or "wood:white" is the
  // texture.
  if (const std::optional<Color> color = FindColor(text)) return {.color = *color};
  const size_t colon = text.find(':');
  Paint paint{.texture = std::string(text.substr(0, colon))};
  if (paint.texture.find('/') == std::string::npos) paint.texture.insert(0, kSurfaceFolder);
  if (colon != std::string_view::npos) paint.color = ParseColor(text.substr(colon + 1));
  return paint;
}

Color ParseColor(std::string_view text) {
  const Paint paint = Paint::Parse(text);
  if (!paint.texture.empty()) throw FormatError(fmt::format("'{}' is not a colour", text));
  return paint.color;
}

// Does not clamp, so a factor above 1 brightens.
Color Shaded(Color color, float factor) {
  return Color(color.r * factor, color.g * factor, color.b * factor, color.a);
}

}  // namespace quenzo::art
