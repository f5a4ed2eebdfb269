#include "engine/ui/drawing/ui_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <future>

#include "engine/base/errors.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/game_time.h"
#include "engine/ui/sprites/sprite_painter.h"

namespace quenzo {
namespace {

constexpr int kFirstSide = 2048;
constexpr int kShelfStep = 8;
// A texel round each picture keeps filtering from reaching its neighbours.
constexpr int kMargin = 1;
constexpr float kLargestSprite = 640;
constexpr Color32 kBlank{255, 255, 255, 0};

// The image holds the rows that shelves have reached, grown this many at a time, and a row above the highest shelf: a
// filtered picture at the top of its shelf reads that far.
constexpr int kRowsAtATime = 64;
constexpr int kRowsAboveShelves = 1;
// The first sheet's rows filled ahead: about what the menus and a match's loading reach, so that the frames of play
// seldom fill rows of their own.
constexpr int kRowsFilledAhead = 1024;

bool made = false;

std::future<Image>& FilledAhead() {
  static std::future<Image> filled;
  return filled;
}

Image FirstImage() {
  std::future<Image>& ahead = FilledAhead();
  return ahead.valid() ? ahead.get() : Image{.width = kFirstSide};
}

}  // namespace

UISheet& UISheet::Shared() {
  static UISheet& sheet = *new UISheet();
  return sheet;
}

void UISheet::FillAhead() {
  if (made || FilledAhead().valid()) return;
  FilledAhead() = std::async(std::launch::async, [] {
    Image image{.width = kFirstSide, .height = kRowsFilledAhead};
    // Room for the whole sheet, of which the rows not filled cost nothing until they are reached.
    image.texels.reserve(static_cast<size_t>(kFirstSide) * kFirstSide);
    image.texels.resize(static_cast<size_t>(kFirstSide) * kRowsFilledAhead, kBlank);
    return image;
  });
  Texture2D::StartFillingOnDevice(kFirstSide, kFirstSide, kBlank);
}

UISheet::UISheet() : texture_(Create<Texture2D>(FirstImage(), FilterMode::Bilinear)) {
  made = true;
  texture_->HoldRowsAsReached(kFirstSide);
  texture_->UseFilledOnDevice(kBlank);
  texture_->set_name("Interface sheet");
  texture_->wrapMode = TextureWrapMode::Clamp;
}

Ref<Texture> UISheet::texture() const {
  return texture_;
}

UISheet::Glyph UISheet::FindGlyph(const Typeface& face, const Typeface::GlyphRequest& request) {
  const std::tuple key(&face, request.code, request.pixelSize, request.outline, request.shiftX);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

  const Typeface::Glyph rendered = face.Render(request);
  const Image& image = rendered.image;
  Glyph glyph;
  if (!image.texels.empty()) {
    // The blank margin is drawn too, so that a turned or scaled glyph keeps its soft edge.
    const std::optional<Rect> stored = Store(image, /*repeatEdges=*/false);
    if (!stored) return {};
    const Rect& uv = *stored;
    const float texel = 1.0f / texture_->width();
    glyph.uv = {uv.x - texel, uv.y - texel, uv.width + 2 * texel, uv.height + 2 * texel};
    glyph.box = Rect(rendered.left - 1, rendered.top - image.height - 1, image.width + 2, image.height + 2);
  }
  ++glyphsPainted_;
  return glyphs_[key] = glyph;
}

UISheet::SpriteKey UISheet::KeyOf(const SpriteRecipe& recipe, float scale) {
  scale = std::min(scale, recipe.soft ? 1 : kLargestSprite / std::max(recipe.size.x, recipe.size.y));
  const int width = std::max(1, Mathf::RoundToInt(recipe.size.x * scale));
  const int height = std::max(1, Mathf::RoundToInt(recipe.size.y * scale));
  return {&recipe, width, height};
}

Rect UISheet::FindSprite(const SpriteRecipe& recipe, float scale) {
  const SpriteKey key = KeyOf(recipe, scale);
  if (const auto found = sprites_.find(key); found != sprites_.end()) return found->second;

  const auto [_, width, height] = key;
  auto ahead = paintedAhead_.find(key);
  std::map<SpriteKey, Image>& from = ahead != paintedAhead_.end() ? paintedAhead_ : kept_;
  if (ahead == paintedAhead_.end()) ahead = kept_.find(key);
  const bool wasAhead = ahead != from.end();
  const Image painted = wasAhead ? std::move(ahead->second) : PaintSprite(recipe, width, height);
  if (wasAhead) from.erase(ahead);
  const std::optional<Rect> uv = Store(painted, /*repeatEdges=*/true);
  // Kept aside, it waits to be asked again where the sheet has room for it.
  if (!uv && wasAhead && &from == &kept_) kept_.emplace(key, painted);
  if (!uv) return {};
  ++spritesPainted_;
  return sprites_[key] = *uv;
}

void UISheet::PaintAhead(std::span<const std::pair<const SpriteRecipe*, float>> wanted) {
  std::vector<SpriteOrder> orders;
  std::vector<SpriteKey> keys;
  for (const auto& [recipe, scale] : wanted) {
    const SpriteKey key = KeyOf(*recipe, scale);
    if (sprites_.contains(key) || paintedAhead_.contains(key) || std::ranges::find(keys, key) != keys.end()) continue;
    keys.push_back(key);
    orders.push_back({recipe, std::get<1>(key), std::get<2>(key)});
  }
  // One alone is painted where it is asked for, as ever.
  if (orders.size() < 2) return;
  std::vector<Image> painted = PaintSprites(orders);
  for (size_t index = 0; index < keys.size(); ++index) {
    paintedAhead_.emplace(keys[index], std::move(painted[index]));
  }
}

void UISheet::ForgetPaintedAhead() {
  paintedAhead_.clear();
}

int UISheet::KeepAhead(std::span<const std::pair<const SpriteRecipe*, float>> wanted) {
  std::vector<SpriteOrder> orders;
  std::vector<SpriteKey> keys;
  for (const auto& [recipe, scale] : wanted) {
    const SpriteKey key = KeyOf(*recipe, scale);
    if (sprites_.contains(key) || kept_.contains(key) || std::ranges::find(keys, key) != keys.end()) continue;
    keys.push_back(key);
    orders.push_back({recipe, std::get<1>(key), std::get<2>(key)});
  }
  // One after another on this thread: the helpers would each take a heap of their own for them, which stays.
  for (size_t index = 0; index < keys.size(); ++index) {
    kept_.emplace(keys[index], PaintSprite(*orders[index].recipe, orders[index].width, orders[index].height));
  }
  return static_cast<int>(keys.size());
}

void UISheet::DropKept() {
  kept_.clear();
}

std::optional<Rect> UISheet::Store(const Image& image, bool repeatEdges) {
  const int width = image.width + 2 * kMargin;
  const int height = image.height + 2 * kMargin;
  const int side = texture_->width();
  Shelf* shelf = FindShelf(width, height, sparing_ > 0 ? static_cast<int>(side * kSparedShare) : side);
  if (!shelf && sparing_ > 0) return std::nullopt;
  if (!shelf) {
    StartAfresh();
    shelf = FindShelf(width, height, texture_->width());
  }
  const int left = shelf->used + kMargin;
  const int bottom = shelf->y + kMargin;
  shelf->used += width;

  Image& sheet = texture_->image();
  // The picture within a margin: its edges repeated into it, or left blank. Row by row, checked once for the block.
  if (image.width <= 0 || image.height <= 0 || !sheet.Contains(left - kMargin, bottom - kMargin) ||
      !sheet.Contains(left + image.width + kMargin - 1, bottom + image.height + kMargin - 1)) {
    throw OutOfRange(fmt::format("a picture of {} x {} does not fit the sheet at ({}, {})", image.width, image.height,
                                 left, bottom));
  }
  for (int y = -kMargin; y < image.height + kMargin; ++y) {
    const bool inside = y >= 0 && y < image.height;
    Color32* row = sheet.texels.data() + static_cast<size_t>(bottom + y) * sheet.width + left;
    if (!inside && !repeatEdges) {
      std::fill(row - kMargin, row + image.width + kMargin, kBlank);
      continue;
    }
    const Color32* from = image.texels.data() + static_cast<size_t>(std::clamp(y, 0, image.height - 1)) * image.width;
    std::copy(from, from + image.width, row);
    std::fill(row - kMargin, row, repeatEdges ? from[0] : kBlank);
    std::fill(row + image.width, row + image.width + kMargin, repeatEdges ? from[image.width - 1] : kBlank);
  }
  texture_->ApplyBlock(left - kMargin, bottom - kMargin, width, height);
  const float texels = sheet.width;
  return Rect(left / texels, bottom / texels, image.width / texels, image.height / texels);
}

// A new shelf ends at `top` or below it.
UISheet::Shelf* UISheet::FindShelf(int width, int height, int top) {
  const int side = texture_->width();
  for (Shelf& shelf : shelves_) {
    const bool suits = shelf.height >= height && shelf.height < height + height / 4 + kShelfStep;
    if (suits && shelf.used + width <= side) return &shelf;
  }
  const int bottom = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
  const int rounded = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
  if (bottom + rounded > top) return nullptr;
  const int reached = bottom + rounded + kRowsAboveShelves;
  texture_->GrowImage((reached + kRowsAtATime - 1) / kRowsAtATime * kRowsAtATime, kBlank);
  return &shelves_.emplace_back(Shelf{bottom, rounded});
}

void UISheet::StartAfresh() {
  const bool tooSmallForOneFrame = emptiedInFrame_ == Time::frameCount();
  if (tooSmallForOneFrame && texture_->width() < Image::kMaxSide) {
    texture_->Resize(Image::kMaxSide, Image::kMaxSide);
    texture_->Apply();
  }
  emptiedInFrame_ = Time::frameCount();
  shelves_.clear();
  glyphs_.clear();
  sprites_.clear();
  ++generation_;
}

}  // namespace quenzo
