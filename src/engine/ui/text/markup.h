// The markup of labels: [rrggbb] and [rrggbbaa] set a colour, [-] goes back to the one before, and [b], [i], [u],
// [s], [c], [sub], [sup] and [url=...] with their closing forms are accepted and show nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace quenzo::Markup {

struct Character {
  char32_t code = 0;
  std::optional<Color> color;
};

// The characters of UTF-8 text; with `obeyTags` off, tags are characters like any other.
std::vector<Character> Read(std::string_view text, bool obeyTags);
// The text without tags, including those that only form once others are removed.
std::string StripSymbols(std::string_view text);
// `text` between the tags that show it in `color`.
std::string Colored(std::string_view text, Color color);

}  // namespace quenzo::Markup
