// A font file: the measures and pictures of its glyphs. This is the only class that knows FreeType.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"

struct FT_FaceRec_;

namespace quenzo {

class Typeface {
 public:
  struct GlyphRequest {
    char32_t code = 0;
    float pixelSize = 0;
    float outline = 0;  // Pixels by which the glyph is thickened all round.
    float shiftX = 0;   // The fraction of a pixel at which the pen stands.
  };

  struct Glyph {
    Image image;   // White; the shape is in the alpha.
    int left = 0;  // From the pen to the image's top-left corner, y up.
    int top = 0;
  };

  // Opens an installed font once, by its file name. Throws IoError when there is none.
  static const Typeface& Get(const std::string& fileName);
  // The display font of the interface.
  static const Typeface& Default();

  // Measures are shares of the font size, the same at every size, so a layout does not depend on the window.
  float Advance(char32_t code) const;
  float capHeight() const { return capHeight_; }

  Glyph Render(const GlyphRequest& request) const;
  // The glyph's outline as polygons, in shares of the font size from the pen, y up.
  std::vector<std::vector<Vector2>> Contours(char32_t code) const;

 private:
  explicit Typeface(const std::string& fileName);
  void LoadUnscaled(char32_t code) const;
  unsigned GlyphIndex(char32_t code) const;

  FT_FaceRec_* face_ = nullptr;
  float capHeight_ = 0;
  mutable std::unordered_map<char32_t, float> advances_;
};

}  // namespace quenzo
