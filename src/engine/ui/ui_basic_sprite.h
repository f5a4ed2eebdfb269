// The ways a picture can cover a widget: stretched, with fixed borders, repeated, or filled to an amount.
#pragma once

#include "engine/ui/ui_widget.h"

namespace quenzo {

// `Automatic` is sliced for a picture with borders, and simple otherwise.
QUENZO_ENUM(UISpriteType, Simple, Sliced, Tiled, Filled, Automatic);
QUENZO_ENUM(UIFillDirection, Horizontal = 0, Vertical = 1, Radial360 = 4);
QUENZO_ENUM(UIFlip, Nothing, Horizontally, Vertically, Both);

class UIBasicSprite : public UIWidget {
 public:
  using Type = UISpriteType;
  using FillDirection = UIFillDirection;
  using Flip = UIFlip;

  static void Describe(Schema<UIBasicSprite>& schema);

  Type type() const { return type_; }
  void set_type(Type value);
  Flip flip() const { return flip_; }
  void set_flip(Flip value);

  // Fills grow rightwards, upwards or anticlockwise from the top; `invert` turns that round.
  FillDirection fillDirection() const { return fillDirection_; }
  void set_fillDirection(FillDirection value);
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float value);
  bool invert() const { return invert_; }
  void set_invert(bool value);

 protected:
  struct Picture {
    Rect uv;
    Vector2 size;    // In interface units.
    Vector4 border;  // Left, bottom, right, top, in interface units.
  };

  // The type in effect for a picture with or without borders.
  Type ResolveType(bool hasBorder) const;
  void Cover(UIGeometry& geometry, const Picture& picture, const Rect& area) const;

 private:
  Picture Flipped(Picture picture) const;
  void CoverPartly(UIGeometry& geometry, const Picture& picture, const UIQuad& whole) const;

  Type type_ = Type::Automatic;
  Flip flip_ = Flip::Nothing;
  FillDirection fillDirection_ = FillDirection::Horizontal;
  float fillAmount_ = 1;
  bool invert_ = false;
};

}  // namespace quenzo
