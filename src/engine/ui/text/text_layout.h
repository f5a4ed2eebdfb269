// Breaks text into lines and places its characters. Distances are in the unit of the font size; the origin is the
// top-left corner of the text, and y goes down.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace quenzo {

class Typeface;

struct TextRequest {
  std::string_view text;
  const Typeface* face = nullptr;
  float fontSize = 0;
  Vector2 room;         // 0 on an axis for no limit.
  int maxLines = 0;     // 0 for no limit.
  float alignment = 0;  // 0 left, 0.5 centre, 1 right.
  bool markup = false;
  bool shrink = false;  // Makes the font smaller until the text fits; what still does not is cut, with an ellipsis.
};

struct TextLayout {
  struct Character {
    char32_t code = 0;
    float x = 0;
    float advance = 0;
    int line = 0;
    std::optional<Color> color;
  };

  static TextLayout Make(const TextRequest& request);

  float LineTop(int line) const;
  float Baseline(int line) const;
  // Where a caret before the character at `index` stands: its x and the top of its line.
  Vector2 CaretAt(int index) const;
  int IndexAt(Vector2 point) const;

  const Typeface* face = nullptr;
  float fontSize = 0;
  float alignment = 0;
  Vector2 size;
  int lineCount = 1;
  bool truncated = false;
  // One for each character of the text, spaces and line breaks included.
  std::vector<Character> characters;
};

}  // namespace quenzo
