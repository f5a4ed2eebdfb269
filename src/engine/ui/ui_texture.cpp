/*
 * Shows a texture, or the part of it that `uvRect_` selects, over the widget's drawn rectangle.
 * The setters go through Change, so a new value has the geometry made again. Fill also records the
 * natural size it worked with, and NeedsRefill compares that with the present one to notice
 * changes inside the texture itself.
 */
#include "engine/ui/ui_texture.h"

#include "engine/render/texture.h"

namespace quenzo {

QUENZO_REGISTER(UITexture);

void UITexture::Describe(Schema<UITexture>& schema) {
  schema.Extends<UIBasicSprite>()
      .Field("texture", &UITexture::texture_)
      .Field("uvRect", &UITexture::uvRect_)
      .Field("fixedAspect", &UITexture::fixedAspect_);
}

void UITexture::set_mainTexture(Ref<Texture> texture) {
  Change(texture_, texture);
}

void UITexture::set_uvRect(Rect value) {
  Change(uvRect_, value);
}

void UITexture::set_fixedAspect(bool value) {
  Change(fixedAspect_, value);
}

Vector2 UITexture::NaturalSize() const {
  if (!texture_) return {};
  // A negative extent still gives a positive size: 256 pixels with a uv width of -0.5 count as
  // 128.
  return {texture_->width() * std::abs(uvRect_.width), texture_->height() * std::abs(uvRect_.height)};
}

std::optional<Rect> UITexture::paintedRect() const {
  if (!texture_) return std::nullopt;
  return drawnRect();
}

Ref<Texture> UITexture::DrawnTexture() const {
  return texture_;
}

// The texture may have been destroyed, or have loaded a picture of another size.
bool UITexture::NeedsRefill() const {
  return filledFor_ != NaturalSize();
}

void UITexture::Fill(UIGeometry& geometry, float /*density*/) {
  const Vector2 size = NaturalSize();
  // Recorded before the early return, or a texture that is gone would ask for a refill again and
  // again.
  filledFor_ = size;
  if (size.x <= 0 || size.y <= 0) return;
  Rect area = drawnRect();
  if (fixedAspect_) {
    // The smaller ratio keeps both sides inside: a 200x100 picture in a 100x100 area becomes
    // 100x50, centred on the next line.
    const Vector2 fitted = size * std::min(area.width / size.x, area.height / size.y);
    area = {area.center() - fitted / 2, fitted};
  }
  Cover(geometry, {uvRect_, size}, area);
}

}  // namespace quenzo
