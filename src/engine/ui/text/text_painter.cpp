/*
 * Effect passes go into the geometry before the letters themselves. PaintText limits the density
 * and chooses the passes; PaintPass snaps each pen to the pixel grid, finds the glyph on the
 * shared sheet and adds its quad. Positions are worked out in pixels and divided by the density at
 * the end.
 */
#include "engine/ui/text/text_painter.h"

#include "engine/ui/drawing/ui_sheet.h"

namespace quenzo {
namespace {

// Shares of the font size.
constexpr float kOutlineWidth = kTextOutlineShare;
constexpr float kDropDistance = 0.07f;

// Larger text is rendered at this size and stretched.
constexpr float kLargestPixelSize = 220;
// Small glyphs are rendered at several offsets within a pixel, or their spacing would look uneven.
constexpr float kEvenSpacingBelow = 44;
constexpr float kOffsetsInPixel = 3;

struct Pass {
  float outline = 0;  // Pixels.
  float drop = 0;
  bool isEffect = false;
};

void PaintPass(UIGeometry& geometry, const TextLayout& layout, const TextPaint& paint, const Pass& pass) {
  const float pixelSize = layout.fontSize * paint.density;
  const float offsets = pixelSize < kEvenSpacingBelow ? kOffsetsInPixel : 1;
  const float capHeight = layout.face->capHeight() * pixelSize;

  for (const TextLayout::Character& character : layout.characters) {
    if (character.code <= U' ') continue;
    // Counts in steps of a third of a pixel for small text. At density 2, a place of 5.2 units is
    // 10.4 pixels, which rounds to step 31: the pen stands on pixel 10 and the glyph is rendered a
    // third further right.
    const float exactX = std::round((paint.topLeft.x + character.x) * paint.density * offsets);
    const float penX = std::floor(exactX / offsets);
    const float penY = std::round((paint.topLeft.y - layout.Baseline(character.line)) * paint.density) - pass.drop;
    const UISheet::Glyph glyph = UISheet::Shared().FindGlyph(
        *layout.face, {character.code, pixelSize, pass.outline, (exactX - penX * offsets) / offsets});

    const Rect& box = glyph.box;
    UIQuad quad{.place = {(penX + box.x) / paint.density, (penY + box.y) / paint.density, box.width / paint.density,
                          box.height / paint.density},
                .uv = glyph.uv,
                .bottom = paint.effectColor,
                .top = paint.effectColor};
    if (!pass.isEffect) {
      const Color color = character.color.value_or(paint.color);
      // The shade is full at the baseline and fades to the plain colour at the height of a
      // capital.
      quad.bottom = color * Color::Lerp(paint.shade, Color::white, box.y / capHeight);
      quad.top = color * Color::Lerp(paint.shade, Color::white, (box.y + box.height) / capHeight);
    }
    geometry.Add(quad);
  }
}

}  // namespace

void PaintText(UIGeometry& geometry, const TextLayout& layout, const TextPaint& paint) {
  if (layout.characters.empty()) return;
  TextPaint capped = paint;
  // Font size 40 at density 8 would need 320 pixels, so the density becomes 5.5. The quads are
  // divided by the same density and keep their size in units.
  capped.density = std::min(paint.density, kLargestPixelSize / layout.fontSize);

  const float pixelSize = layout.fontSize * capped.density;
  const float drop = std::max(1.0f, std::round(pixelSize * kDropDistance));
  if (paint.effect == UILabelEffect::Outline) {
    const float outline = std::max(1.0f, pixelSize * kOutlineWidth);
    // The dropped copy comes first, then an even outline round the letters.
    PaintPass(geometry, layout, capped, {outline, drop, true});
    PaintPass(geometry, layout, capped, {outline, 0, true});
  } else if (paint.effect == UILabelEffect::Shadow) {
    PaintPass(geometry, layout, capped, {0, drop, true});
  }
  PaintPass(geometry, layout, capped, {});
}

}  // namespace quenzo
