/*
 * Converts colours to and from hexadecimal text and hue, saturation and value. The text forms go
 * through Color32, while the hue conversions work on the float channels and leave alpha out.
 */
#include "engine/base/color.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <ostream>

namespace quenzo {

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    const char* digits = text.data() + i * 2;
    if (std::from_chars(digits, digits + 2, channels[i], 16).ptr != digits + 2) return std::nullopt;
  }
  return Color(Color32(channels[0], channels[1], channels[2], channels[3]));
}

std::string Color::ToHex() const {
  // The conversion limits and rounds the channels, so values above 1 still print as "FF".
  const Color32 bytes = *this;
  return fmt::format("{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

Color Color::HSVToRGB(float hue, float saturation, float value) {
  // The three channels follow one curve, shifted along the six sectors of the hue circle. For hue
  // 0, red is in sector 5 and gets the full value, while green in 3 and blue in 1 drop to value *
  // (1 - saturation).
  const auto channel = [&](float sectorOffset) {
    const float sector = Mathf::Repeat(sectorOffset + hue * 6, 6);
    return value * (1 - saturation * Mathf::Clamp01(std::min(sector, 4 - sector)));
  };
  return {channel(5), channel(3), channel(1)};
}

void Color::RGBToHSV(Color color, float& hue, float& saturation, float& value) {
  value = std::max({color.r, color.g, color.b});
  const float chroma = value - std::min({color.r, color.g, color.b});
  saturation = value > 0 ? chroma / value : 0;
  // A grey has no hue; 0 is chosen before anything is divided by the chroma.
  if (chroma == 0) {
    hue = 0;
  } else if (value == color.r) {
    // Reds that lean to blue come out negative and are wrapped: magenta gives -1, then 5, and so a
    // hue of 5/6.
    hue = Mathf::Repeat((color.g - color.b) / chroma, 6) / 6;
  } else if (value == color.g) {
    hue = (2 + (color.b - color.r) / chroma) / 6;
  } else {
    hue = (4 + (color.r - color.g) / chroma) / 6;
  }
}

std::ostream& operator<<(std::ostream& out, Color color) {
  return out << fmt::format("RGBA({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

}  // namespace quenzo
