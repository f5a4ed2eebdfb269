// Colours with straight alpha: `Color` has channels from 0 to 1, `Color32` from 0 to 255.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/mathf.h"

namespace quenzo {

// A colour made without arguments is fully transparent black, while one made from three channels
// is opaque. Nothing limits the channels here: sums and products may leave 0 to 1, and are cut
// back only on conversion to Color32.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

  // Only declared here, because the type is still incomplete inside its own body; the values
  // follow below the struct.
  static const Color white, black, clear, gray, grey, red, green, blue, yellow, cyan, magenta;

  // Reads "#rrggbb" or "#rrggbbaa"; the '#' may be left out.
  static std::optional<Color> Parse(std::string_view text);
  std::string ToHex() const;  // "RRGGBB".

  // Hue, saturation and value all run from 0 to 1.
  static Color HSVToRGB(float hue, float saturation, float value);
  static void RGBToHSV(Color color, float& hue, float& saturation, float& value);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // The weights add up to 1, so white gives 1 and a grey gives its own level.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }
  // Goes past the ends when t does: from 0.2 to 0.6 with t at 1.5 gives 0.8.
  static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }

  // Alpha takes part in all of this arithmetic: two opaque colours add up to an alpha of 2, and
  // halving a colour also halves its alpha. Use WithAlpha afterwards where that is not wanted.
  friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
  friend constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
  friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
  friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
  friend constexpr Color operator*(float s, Color c) { return c * s; }
  friend constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
  constexpr Color& operator+=(Color c) { return *this = *this + c; }
  constexpr Color& operator*=(Color c) { return *this = *this * c; }
  constexpr Color& operator*=(float s) { return *this = *this * s; }
  // Equal means closer than about 0.00001 in all channels together, which absorbs rounding yet
  // keeps neighbouring byte values, 1/255 apart, distinct. Such equality does not carry over from
  // pair to pair, so it does not suit keys or hashing.
  friend constexpr bool operator==(Color p, Color q) {
    const Color gap = p - q;
    return gap.r * gap.r + gap.g * gap.g + gap.b * gap.b + gap.a * gap.a < 1e-10f;
  }
};

inline constexpr Color Color::white{1, 1, 1};
inline constexpr Color Color::black{0, 0, 0};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::grey = Color::gray;
inline constexpr Color Color::red{1, 0, 0};
inline constexpr Color Color::green{0, 1, 0};
inline constexpr Color Color::blue{0, 0, 1};
// A warmer tone than full red plus green; as bytes it is 255, 235, 4.
inline constexpr Color Color::yellow{1, 0.92f, 0.016f};
inline constexpr Color Color::cyan{0, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1};

// The compact form, converting implicitly both ways. A byte survives the trip through Color
// unchanged, but a Color loses whatever lies between two steps or outside 0 to 1. Equality is
// exact here.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
  constexpr Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  friend constexpr bool operator==(const Color32&, const Color32&) = default;

 private:
  static constexpr std::uint8_t ToByte(float channel) {
    // Rounds to the nearest step, so 0.5 becomes 128. The test sends negatives and NaN to 0 and
    // Min caps the top, because casting a float that does not fit in a byte is undefined.
    return channel > 0 ? static_cast<std::uint8_t>(Mathf::Min(channel, 1.0f) * 255 + 0.5f) : 0;
  }
};

std::ostream& operator<<(std::ostream& out, Color color);

}  // namespace quenzo
