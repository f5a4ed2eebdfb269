// The named colours of the interface (content/ui/theme/palette.yaml).
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/math.h"

namespace quenzo {

class ContentNode;

// A colour field that content may leave out, or give by its name in the palette.
struct ThemeColor {
  std::optional<Color> value;

  // Accepts "gold", "#ffcc00[aa]", and either with an alpha after a slash: "ink/0.5".
  static std::optional<Color> Parse(std::string_view text);
  static ThemeColor FromContent(const ContentNode& node);
};

}  // namespace quenzo
