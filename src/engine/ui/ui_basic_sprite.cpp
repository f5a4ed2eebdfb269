/*
 * Covers an area with a picture in the way the type asks for. Cover flips the picture first and
 * then chooses plain, sliced, tiled or partial covering, so the later steps need to know nothing
 * of flipping. Partial fills split again into a radial sweep and a straight bar.
 */
#include "engine/ui/ui_basic_sprite.h"

#include "engine/ui/drawing/picture_cover.h"

namespace quenzo {

void UIBasicSprite::Describe(Schema<UIBasicSprite>& schema) {
  schema.Extends<UIWidget>()
      .Field("type", &UIBasicSprite::type_)
      .Field("flip", &UIBasicSprite::flip_)
      .Field("fillDirection", &UIBasicSprite::fillDirection_)
      .Field("fillAmount", &UIBasicSprite::fillAmount_)
      .Field("invert", &UIBasicSprite::invert_);
}

void UIBasicSprite::set_type(Type value) {
  Change(type_, value);
}

void UIBasicSprite::set_flip(Flip value) {
  Change(flip_, value);
}

void UIBasicSprite::set_fillDirection(FillDirection value) {
  Change(fillDirection_, value);
}

// A share of nothing, 0 / 0, shows as empty.
void UIBasicSprite::set_fillAmount(float value) {
  // A NaN fails the comparison and lands on 0; std::clamp would let it through.
  Change(fillAmount_, value > 0 ? std::min(value, 1.0f) : 0);
}

void UIBasicSprite::set_invert(bool value) {
  Change(invert_, value);
}

UIBasicSprite::Type UIBasicSprite::ResolveType(bool hasBorder) const {
  if (type_ != Type::Automatic) return type_;
  return hasBorder ? Type::Sliced : Type::Simple;
}

UIBasicSprite::Picture UIBasicSprite::Flipped(Picture picture) const {
  Rect& uv = picture.uv;
  if (flip_ == Flip::Horizontally || flip_ == Flip::Both) {
    // Mirroring starts at the far edge and runs back: x 0.2 and width 0.3 become x 0.5 and width
    // -0.3. The borders must trade sides too, or each would be measured from the wrong edge of the
    // picture.
    uv = {uv.xMax(), uv.y, -uv.width, uv.height};
    std::swap(picture.border.x, picture.border.z);
  }
  if (flip_ == Flip::Vertically || flip_ == Flip::Both) {
    uv = {uv.x, uv.yMax(), uv.width, -uv.height};
    std::swap(picture.border.y, picture.border.w);
  }
  return picture;
}

void UIBasicSprite::Cover(UIGeometry& geometry, const Picture& unflipped, const Rect& area) const {
  const Picture picture = Flipped(unflipped);
  const UIQuad whole{area, picture.uv, tint(), tint()};
  switch (ResolveType(picture.border != Vector4())) {
    case Type::Sliced:
      return PictureCover::Sliced(geometry, whole, picture.size, picture.border);
    case Type::Tiled:
      return PictureCover::Tiled(geometry, whole, picture.size);
    case Type::Filled:
      return CoverPartly(geometry, picture, whole);
    default:
      return geometry.Add(whole);
  }
}

void UIBasicSprite::CoverPartly(UIGeometry& geometry, const Picture& picture, const UIQuad& whole) const {
  if (fillDirection_ == FillDirection::Radial360) return PictureCover::Radial(geometry, whole, fillAmount_, invert_);

  const Vector2 length =
      fillDirection_ == FillDirection::Horizontal ? Vector2(fillAmount_, 1) : Vector2(1, fillAmount_);
  // Inverted, the part is measured from the far end: an amount of 0.25 on a horizontal fill covers
  // 0.75 to 1 across, at full height.
  const Vector2 from = invert_ ? Vector2::one - length : Vector2::zero;
  UIQuad part = PictureCover::Part(whole, from, from + length);
  // Without borders the picture is cut along with the area, so a half-filled bar shows half of it.
  if (picture.border == Vector4()) return geometry.Add(part);
  // A bar with borders gets shorter instead of being cut, and so keeps its round ends.
  part.uv = whole.uv;
  PictureCover::Sliced(geometry, part, picture.size, picture.border);
}

}  // namespace quenzo
