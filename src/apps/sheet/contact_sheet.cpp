/*
 * Arranges labelled pictures in a grid on one sheet. All cells share one size, taken from the
 * widest and the tallest picture, so a first pass measures and a second one pastes. Image rows
 * count upwards from the bottom while the label font's y runs downwards, which is why vertical
 * positions are subtracted.
 */
#include "apps/sheet/contact_sheet.h"

#pragma clang diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>

#include "engine/base/math.h"

namespace quenzo {
namespace {

constexpr int kSheetWidth = 1600;
constexpr int kLabelHeight = 16;
constexpr int kGap = 4;
constexpr Color32 kPaper(30, 34, 46);
constexpr Color32 kBackdrop(118, 140, 168);

// Drops the start of a label that is too long: the end of a resource name says more.
void WriteLabel(std::string label, int left, int top, int width, Image& sheet) {
  // Matches the vertex that stb_easy_font writes, 16 bytes with four to a quad; another layout
  // would garble the strokes.
  struct Corner {
    float x, y, z;
    uint32_t color;
  };
  while (stb_easy_font_width(label.data()) > width) {
    label.erase(0, 1);
  }
  std::vector<std::array<Corner, 4>> strokes(label.size() * 16);
  // The call returns the number of quads it wrote, so the resize drops the unused room.
  strokes.resize(stb_easy_font_print(0, 0, label.data(), nullptr, strokes.data(), strokes.size() * sizeof(strokes[0])));
  for (const auto& stroke : strokes) {
    const Image ink = Image::Filled(stroke[2].x - stroke[0].x, stroke[2].y - stroke[0].y, Color::white);
    sheet.Paste(ink, left + stroke[0].x, top - stroke[2].y);
  }
}

Image OnBackdrop(Image image) {
  for (Color32& texel : image.texels) {
    texel = Color::Lerp(kBackdrop, texel, texel.a / 255.0f).WithAlpha(1);
  }
  return image;
}

}  // namespace

Image ComposeContactSheet(const std::vector<LabelledPicture>& pictures) {
  int cellWidth = 0;
  int cellHeight = 0;
  for (const LabelledPicture& picture : pictures) {
    cellWidth = std::max(cellWidth, picture.image.width + kGap);
    cellHeight = std::max(cellHeight, picture.image.height + kLabelHeight);
  }
  const int count = static_cast<int>(pictures.size());
  // For example, pictures 156 wide make cells of 160 and so 10 columns, and 23 of them need 3
  // rows.
  const int columns = std::clamp(kSheetWidth / cellWidth, 1, count);
  Image sheet = Image::Filled(columns * cellWidth, (count + columns - 1) / columns * cellHeight, kPaper);
  for (int i = 0; i < count; ++i) {
    const int left = i % columns * cellWidth + kGap / 2;
    const int bottom = sheet.height - (i / columns + 1) * cellHeight + kLabelHeight;
    sheet.Paste(OnBackdrop(pictures[i].image), left, bottom);
    WriteLabel(pictures[i].label, left, bottom - 3, cellWidth - kGap, sheet);
  }
  return sheet;
}

}  // namespace quenzo
