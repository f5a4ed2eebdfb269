/*
 * Measures and renders glyphs through one shared FreeType library. Get opens each file once and
 * keeps the face for the life of the program. Advances, the cap height and contours come from
 * unscaled loads in font units, divided by the em, while Render sets a pixel size and makes a
 * picture. Each load overwrites the face's single glyph slot, so a result has to be read before
 * the next load.
 */
#include "engine/ui/text/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include "engine/base/errors.h"
#include "engine/ui/sprites/curves.h"

namespace quenzo {
namespace {

constexpr const char* kDefaultFont = "Play-Bold.ttf";
constexpr const char* kFontFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts"};
constexpr char32_t kReplacement = U'?';
constexpr char32_t kNoBreakSpace = U'\u00A0';

// FreeType measures in 64ths of a pixel: 1.5 becomes 96.
FT_Pos ToFixed(float pixels) {
  return std::lround(pixels * 64);
}

// Starts FreeType on the first call. If that throws, the static stays unset and the next call
// tries again.
FT_Library Library() {
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw IoError("FreeType cannot start");
    return made;
  }();
  return library;
}

// Searches the folders in order, with their subfolders, and takes the first match. The error code
// makes a folder that does not exist count as empty instead of throwing.
std::filesystem::path FindInstalled(const std::string& fileName) {
  for (const char* folder : kFontFolders) {
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing)) {
      if (entry.path().filename() == fileName) return entry.path();
    }
  }
  throw IoError(fmt::format("The font {} is not installed", fileName));
}

// Replaces the glyph with its outer border, grown by the given radius with round corners. The
// stroke call frees the old glyph and changes the pointer, hence the reference. Without a stroker
// the glyph stays as it was.
void Thicken(FT_Glyph& glyph, float pixels) {
  FT_Stroker stroker = nullptr;
  if (FT_Stroker_New(Library(), &stroker) != 0) return;
  FT_Stroker_Set(stroker, ToFixed(pixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
  FT_Stroker_Done(stroker);
}

Image ToImage(const FT_Bitmap& coverage) {
  Image image{static_cast<int>(coverage.width), static_cast<int>(coverage.rows)};
  // FreeType's rows run from the top down here, and the image takes them from the bottom up. Steps
  // between rows use the pitch, which may be wider than the row.
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      image.texels.push_back({255, 255, 255, coverage.buffer[y * coverage.pitch + x]});
    }
  }
  return image;
}

// Collects an outline as FreeType walks it. Move opens a new polygon and the other steps extend
// the last one, which relies on each contour starting with a move. Returning 0 lets the walk go
// on.
struct ContourTracer {
  float scale = 1;
  std::vector<std::vector<Vector2>> contours;

  Vector2 Point(const FT_Vector* point) const { return {point->x * scale, point->y * scale}; }

  static int Move(const FT_Vector* to, void* user) {
    auto& self = *static_cast<ContourTracer*>(user);
    self.contours.push_back({self.Point(to)});
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    auto& self = *static_cast<ContourTracer*>(user);
    self.contours.back().push_back(self.Point(to));
    return 0;
  }
  static int Quadratic(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& self = *static_cast<ContourTracer*>(user);
    AppendQuadratic(self.contours.back(), self.Point(control), self.Point(to));
    return 0;
  }
  static int Cubic(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
    auto& self = *static_cast<ContourTracer*>(user);
    AppendCubic(self.contours.back(), self.Point(first), self.Point(second), self.Point(to));
    return 0;
  }
};

}  // namespace

const Typeface& Typeface::Get(const std::string& fileName) {
  // Never destroyed, and a map does not move its entries, so the references handed out stay valid
  // even during exit.
  static auto& opened = *new std::map<std::string, Typeface>();
  const auto found = opened.find(fileName);
  if (found != opened.end()) return found->second;
  return opened.emplace(fileName, Typeface(fileName)).first->second;
}

const Typeface& Typeface::Default() {
  static const Typeface& face = Get(kDefaultFont);
  return face;
}

Typeface::Typeface(const std::string& fileName) {
  if (FT_New_Face(Library(), FindInstalled(fileName).c_str(), 0, &face_) != 0) {
    throw IoError(fmt::format("The font {} cannot be read", fileName));
  }
  // The cap height is the top of the H above the baseline: 700 font units in an em of 1000 give
  // 0.7.
  LoadUnscaled(U'H');
  capHeight_ = static_cast<float>(face_->glyph->metrics.horiBearingY) / face_->units_per_EM;
}

unsigned Typeface::GlyphIndex(char32_t code) const {
  // A face without the no-break space draws its own space in its place.
  if (code == kNoBreakSpace && FT_Get_Char_Index(face_, code) == 0) code = U' ';
  const unsigned index = FT_Get_Char_Index(face_, code);
  // Index 0 means that the face lacks the character, which is then shown as a question mark.
  return index != 0 ? index : FT_Get_Char_Index(face_, kReplacement);
}

void Typeface::LoadUnscaled(char32_t code) const {
  FT_Load_Glyph(face_, GlyphIndex(code), FT_LOAD_NO_SCALE);
}

// A tab is as wide as one space, and other control characters take no width. The rest are measured
// once and then kept.
float Typeface::Advance(char32_t code) const {
  if (code == U'\t') return Advance(U' ');
  if (code < U' ') return 0;
  const auto [entry, isNew] = advances_.try_emplace(code);
  if (isNew) {
    LoadUnscaled(code);
    entry->second = static_cast<float>(face_->glyph->metrics.horiAdvance) / face_->units_per_EM;
  }
  return entry->second;
}

Typeface::Glyph Typeface::Render(const GlyphRequest& request) const {
  // With both resolutions 0 FreeType assumes 72 dots per inch, so a point equals a pixel.
  FT_Set_Char_Size(face_, 0, ToFixed(request.pixelSize), 0, 0);
  // Light hinting sharpens the horizontal strokes and leaves the widths alone.
  if (FT_Load_Glyph(face_, GlyphIndex(request.code), FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};
  // Shifted after the hinting, and before the thickening, so that letter and outline move alike.
  FT_Outline_Translate(&face_->glyph->outline, ToFixed(request.shiftX), 0);

  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face_->glyph, &glyph) != 0) return {};
  if (request.outline > 0) Thicken(glyph, request.outline);
  Glyph result;
  // Success frees the outline and puts the bitmap glyph in its place; failure leaves the outline.
  // Either way one glyph remains to be freed below.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) == 0) {
    const auto* rendered = reinterpret_cast<FT_BitmapGlyph>(glyph);
    result = {ToImage(rendered->bitmap), rendered->left, rendered->top};
  }
  FT_Done_Glyph(glyph);
  return result;
}

std::vector<std::vector<Vector2>> Typeface::Contours(char32_t code) const {
  static constexpr FT_Outline_Funcs kSteps = {&ContourTracer::Move, &ContourTracer::Line, &ContourTracer::Quadratic,
                                              &ContourTracer::Cubic};
  LoadUnscaled(code);
  ContourTracer tracer{.scale = 1.0f / face_->units_per_EM};
  FT_Outline_Decompose(&face_->glyph->outline, &kSteps, &tracer);
  return std::move(tracer.contours);
}

}  // namespace quenzo
