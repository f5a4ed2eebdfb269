// A rectangle of the interface with a pivot, a size and a colour. By itself it draws nothing, and serves to group,
// anchor or fade its children, or to take taps.
#pragma once

#include <utility>
#include <vector>

#include "engine/ui/drawing/ui_geometry.h"
#include "engine/ui/drawing/ui_widget_mesh.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_theme.h"

namespace quenzo {

class Texture;
struct SpriteRecipe;

QUENZO_ENUM(UIPivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);
QUENZO_ENUM(UIAspectRatioSource, Free, BasedOnWidth, BasedOnHeight);

// (0, 0) for the bottom-left pivot, (1, 1) for the top-right one.
inline Vector2 PivotOffset(UIPivot pivot) {
  const int index = static_cast<int>(pivot);
  return {static_cast<float>(index % 3) * 0.5f, 1 - static_cast<float>(index / 3) * 0.5f};
}

class UIWidget : public UIRect {
 public:
  using Pivot = UIPivot;
  using AspectRatioSource = UIAspectRatioSource;

  // Below this final alpha a widget is neither drawn nor tapped, though it is still laid out.
  static constexpr float kInvisibleAlpha = 0.001f;
  // Below this final alpha what a widget paints is too faint for a player to make out.
  static constexpr float kFaintAlpha = 0.1f;

  static void Describe(Schema<UIWidget>& schema);
  // Every enabled widget, from the back to the front.
  static std::vector<Ref<UIWidget>> InDrawOrder();

  AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
  float aspectRatio = 1;

  int width() const;
  int height() const;
  void set_width(int value);
  void set_height(int value);
  void SetDimensions(int newWidth, int newHeight);
  Vector2 localSize() const {
    const Vector2 size = ResolveSize(size_);
    if (keepAspectRatio == AspectRatioSource::Free || aspectRatio <= 0) return size;
    if (keepAspectRatio == AspectRatioSource::BasedOnWidth) return {size.x, size.x / aspectRatio};
    return {size.y * aspectRatio, size.y};
  }
  // Takes the natural size of the picture or text.
  virtual void MakePixelPerfect();

  Pivot pivot() const { return pivot_; }
  // Moves the transform so that the widget stays where it is; `set_rawPivot` leaves the transform alone.
  void set_pivot(Pivot value);
  void set_rawPivot(Pivot value);
  Vector2 pivotOffset() const { return PivotOffset(pivot_); }

  Color color() const;
  void set_color(Color value);
  float alpha() const override { return color().a; }
  void set_alpha(float value) override;

  // The share of the widget that is drawn: left, bottom, right, top in 0..1. Progress bars shorten it.
  Vector4 drawRegion() const { return drawRegion_; }
  void set_drawRegion(Vector4 region);

  // Read for every widget at each tap and hover look, so kept inline and not overridden.
  Rect localRect() const final {
    const Vector2 size = localSize();
    return {-Vector2::Scale(size, pivotOffset()), size};
  }
  Vector3 localCenter() const;
  Vector3 worldCenter() const;
  Bounds CalculateBounds(Ref<Transform> relativeTo = {}) const;
  // Whether the point, seen along the widget's z axis, lies inside it. Clipping is the panel's to answer.
  bool Contains(Vector3 worldPoint) const;

  Ref<UIPanel> panel() const;
  // Enabled, not transparent and not wholly clipped away.
  bool isVisible() const;
  // The local rectangle that the widget paints with colour: nothing for a bare widget, a sprite without a picture or
  // an empty label. A label paints the room its text takes, not the whole of its box.
  virtual std::optional<Rect> paintedRect() const { return std::nullopt; }
  // Whether the widget paints the world point, seen along its z axis: enabled, not transparent, not scaled away, and
  // not clipped there by its panels.
  bool PaintsAt(Vector3 worldPoint) const;
  // The box around the widget in world space, kept until it moves: a quick first test of where it may paint.
  const Rect& worldBox() { return mesh_.Box(*this); }

  // Has the geometry made again before the next draw.
  void MarkAsChanged() { changed_ = true; }

 protected:
  // The size when content and code give none.
  virtual Vector2 NaturalSize() const;
  virtual Color NaturalColor() const { return Color::white; }
  // The size in effect, given the one asked for, in which 0 means none.
  virtual Vector2 ResolveSize(Vector2 asked) const;
  // Adds the widget's quads in local space, for a screen of `density` pixels to the unit. They take `tint()`;
  // alpha is applied afterwards.
  virtual void Fill(UIGeometry& /*geometry*/, float /*density*/) {}
  // The sprites that Fill at `density` takes from the shared sheet, each with the scale it asks for, added to `wanted`.
  virtual void SheetSprites(float /*density*/, std::vector<std::pair<const SpriteRecipe*, float>>& /*wanted*/) const {}
  // What the quads are textured with; null for the shared sheet of sprites and glyphs.
  virtual Ref<Texture> DrawnTexture() const;
  // Whether something that the widget is not told of has outdated its geometry.
  virtual bool NeedsRefill() const { return false; }
  // Whether the geometry is made of whole pixels, and should be drawn on them.
  virtual bool SnapsToPixels() const { return false; }

  // Sets a field that the geometry depends on, and answers whether that changed it.
  template <class T, class U>
  bool Change(T& field, const U& value) {
    if (field == value) return false;
    field = value;
    changed_ = true;
    return true;
  }

  Color tint() const { return color().WithAlpha(1); }
  Vector2 askedSize() const { return size_; }
  Rect drawnRect() const;
  void MoveTo(const Rect& place) override;

 private:
  friend class UIBatcher;
  friend class UIWidgetMesh;

  void Resize(Vector2 size);

  Vector2 size_;
  Pivot pivot_ = Pivot::Center;
  ThemeColor color_;
  Vector4 drawRegion_{0, 0, 1, 1};
  bool changed_ = true;
  UIWidgetMesh mesh_;
};

}  // namespace quenzo
