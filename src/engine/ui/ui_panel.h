// A layer of widgets with an alpha and, optionally, a rectangle that clips them. A panel with a depth of its own is
// drawn as a whole over those of lower depth; one without is drawn in its place among its parent's widgets.
#pragma once

#include "engine/ui/ui_rect.h"

namespace quenzo {

class UIWidget;

QUENZO_ENUM(UIClipping, None = 0, SoftClip = 3, ConstrainButDontClip = 4);

class UIPanel : public UIRect {
 public:
  using Clipping = UIClipping;

  static void Describe(Schema<UIPanel>& schema);
  // The nearest enabled panel on or above `transform`.
  static Ref<UIPanel> Find(Ref<Transform> transform);

  float alpha() const override { return alpha_; }
  void set_alpha(float value) override;

  // A panel that is given a size or anchors clips unless told otherwise; one without covers the screen.
  Clipping clipping() const;
  void set_clipping(Clipping value) { clipping_ = value; }
  bool hasClipping() const { return clipping() == Clipping::SoftClip; }

  // Centre (x, y) and size (z, w) before the offset.
  Vector4 baseClipRegion() const { return {clipCenter_.x, clipCenter_.y, size_.x, size_.y}; }
  void set_baseClipRegion(Vector4 region);
  // Scrolling moves the transform one way and this offset the other, so the window stays where it is.
  Vector2 clipOffset() const { return clipOffset_; }
  void set_clipOffset(Vector2 offset) { clipOffset_ = offset; }
  Vector4 finalClipRegion() const;
  // The margin that scrolling keeps between the content and the edges.
  Vector2 clipSoftness() const { return clipSoftness_; }
  void set_clipSoftness(Vector2 margin) { clipSoftness_ = margin; }

  Vector2 GetViewSize() const;
  float width() const { return GetViewSize().x; }
  float height() const { return GetViewSize().y; }
  Rect localRect() const override;

  // Whether neither this panel nor one above it clips the point, or all of the widget, away.
  bool IsVisible(Vector3 worldPoint) const;
  bool IsVisible(Ref<UIWidget> widget) const;
  // The move that brings content spanning min..max (panel space) back into view; zero when none is needed.
  Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;

  // Brings anchors and order up to date now instead of at the end of the frame.
  void Refresh();
  void SetDirty();

 private:
  Rect childArea() const override;
  void MoveTo(const Rect& place) override;

  float alpha_ = 1;
  std::optional<Clipping> clipping_;
  Vector2 clipCenter_;
  Vector2 size_;
  Vector2 clipOffset_;
  Vector2 clipSoftness_;
};

}  // namespace quenzo
