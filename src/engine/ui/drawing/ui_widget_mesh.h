// A widget's vertices in world space, kept from frame to frame and made again only as far as something has changed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/dynamic_mesh.h"
#include "engine/ui/drawing/ui_geometry.h"

namespace quenzo {

class Transform;
class UIWidget;

// Where the screen's pixels lie in the world, under a root.
struct PixelGrid {
  Vector2 origin;
  float pixelsPerWorldUnit = 0;
  float density = 0;  // Pixels to the interface unit.

  bool operator==(const PixelGrid&) const = default;
};

class UIWidgetMesh {
 public:
  // Answers whether the vertices have changed. A widget out in the world has no grid.
  bool Update(UIWidget& widget, float alpha, const std::optional<PixelGrid>& grid);
  // Raised each time Update finds the widget moved, refilled or faded, whether or not it has vertices.
  uint32_t revision() const { return revision_; }
  // The density that Update would fill the widget at where it fills it for the first time, after a change to the widget
  // or once the sheet has started afresh; nothing where it would not fill it, or would only for a move or a new size.
  std::optional<float> FirstFillDensity(const UIWidget& widget, const std::optional<PixelGrid>& grid) const;
  // The density that Update would fill the widget at now, where it would fill it again at all: after a change to it,
  // a new size, or a move or a scale that takes it to another density.
  std::optional<float> NextFillDensity(const UIWidget& widget, const std::optional<PixelGrid>& grid) const;
  // The widget's box in world space.
  const Rect& Box(const UIWidget& widget);
  // A widget is painted in coarse steps of its scale, so that one that pulses or pops is not painted again in every
  // frame: these are a scale in each step that a widget passes through as its scale goes from `from` to `to`, `from`
  // and `to` among them, for painting ahead what a swelling or shrinking widget will show.
  static std::vector<float> StepsBetween(float from, float to);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  // What the vertices cover in world space, seen along z: a text's shadow or a sprite's border may reach past the box.
  const Rect& covered() const { return covered_; }

 private:
  struct FillInputs {
    Rect rect;
    float density = 0;
    int sheetGeneration = -1;

    bool operator==(const FillInputs&) const = default;
  };

  void Place(const UIWidget& widget);

  UIGeometry geometry_;
  FillInputs filled_;

  std::vector<Vertex> vertices_;
  std::optional<uint32_t> placedAtVersion_;
  std::optional<PixelGrid> grid_;
  float alpha_ = 0;
  uint32_t revision_ = 0;
  Rect covered_;

  Rect box_;
  Rect boxOf_;
  std::optional<uint32_t> boxAtVersion_;
};

}  // namespace quenzo
