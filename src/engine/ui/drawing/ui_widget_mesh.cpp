/*
 * Turns a widget into world-space vertices in two stages. Fill paints points in the widget's own
 * space at a chosen density, and Place carries them through the transform and multiplies in the
 * alpha. Update compares the current rectangle, density, sheet generation, transform version, grid
 * and alpha with those it kept, and runs only the stages that need it. The two density queries
 * make the same comparison without changing anything, and Box keeps a cache of its own.
 */
#include "engine/ui/drawing/ui_widget_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {
namespace {

constexpr float kWorldDensity = 2;
constexpr float kLargestMagnification = 4;

constexpr float kHalfBelow = 0.55f;
constexpr float kWholeBelow = 1.2f;

// A scale in coarse steps, so that a pulsing or popping widget is not painted again in every frame.
float Magnification(float scale) {
  // Above the two fixed steps, scales round up to the next half: 1.3 gives 1.5, 1.5 stays 1.5, 1.6
  // gives 2, and from 3.5 upwards the result stays at 4.
  if (scale < kHalfBelow) return 0.5f;
  if (scale < kWholeBelow) return 1;
  return std::min(std::ceil(scale * 2) / 2, kLargestMagnification);
}

float Density(const Transform& transform, const std::optional<PixelGrid>& grid) {
  if (!grid) return kWorldDensity;
  const Vector3 scale = transform.lossyScale();
  // The larger axis decides, so a widget stretched one way is painted finely enough for that way.
  // With a grid density of 2 and 3 pixels to the unit, the ratio 1.5 gives a density of 3.
  const float pixelsPerUnit = std::max(std::abs(scale.x), std::abs(scale.y)) * grid->pixelsPerWorldUnit;
  return grid->density * Magnification(pixelsPerUnit / grid->density);
}

Vector3 OntoPixel(Vector3 point, const PixelGrid& grid) {
  const auto snap = [&grid](float value, float origin) {
    // At 100 pixels to the world unit and an origin of 0, 0.126 becomes 12.6 pixels, rounds to 13
    // and comes back as 0.13.
    return origin + std::round((value - origin) * grid.pixelsPerWorldUnit) / grid.pixelsPerWorldUnit;
  };
  return {snap(point.x, grid.origin.x), snap(point.y, grid.origin.y), point.z};
}

}  // namespace

std::vector<float> UIWidgetMesh::StepsBetween(float from, float to) {
  std::vector<float> steps = {from};
  if (to != from) steps.push_back(to);
  // The least scale of each step above the lowest.
  std::vector<float> starts = {kHalfBelow, kWholeBelow};
  // Magnification rounds up, so 1.5 itself still belongs to the step below; the next step begins
  // at the first float above it.
  for (float half = 1.5f; half < kLargestMagnification; half += 0.5f)
    starts.push_back(std::nextafter(half, kLargestMagnification));
  for (const float start : starts) {
    const bool passed = start > std::min(from, to) && start < std::max(from, to);
    const auto sameStep = [&](float step) { return Magnification(step) == Magnification(start); };
    // From 1 to 2 this adds 1.2, which stands for the step 1.5. The float just above 1.5 shares
    // its step with 2 and is left out. The result is not sorted.
    if (passed && std::ranges::none_of(steps, sameStep)) steps.push_back(start);
  }
  return steps;
}

const Rect& UIWidgetMesh::Box(const UIWidget& widget) {
  const uint32_t version = widget.transform()->version();
  const Rect rect = widget.localRect();
  if (boxAtVersion_ != version || boxOf_ != rect) {
    // As widget.RectIn(nullptr) finds it, corner by corner through the same matrix, with the rectangle already had:
    // a look under the pointer asks every widget that a screen just switched on or moved shows.
    const Matrix4x4& toWorld = widget.transform()->localToWorldMatrix();
    Corners corners = UIMath::CornersOf(rect);
    for (Vector3& corner : corners) {
      corner = toWorld.MultiplyPoint(corner);
    }
    box_ = UIMath::BoxAround(corners);
    boxOf_ = rect;
    boxAtVersion_ = version;
  }
  return box_;
}

std::optional<float> UIWidgetMesh::FirstFillDensity(const UIWidget& widget,
                                                    const std::optional<PixelGrid>& grid) const {
  if (!widget.changed_ && filled_.sheetGeneration == UISheet::Shared().generation()) return std::nullopt;
  const Transform& transform = *widget.transform();
  const bool moved = placedAtVersion_ != transform.version() || grid_ != grid;
  // Update leaves filled_.density current for the placement it records, so the scale is looked at
  // again only after a move or a change of grid.
  const FillInputs inputs{widget.localRect(), moved ? Density(transform, grid) : filled_.density,
                          UISheet::Shared().generation()};
  if (widget.changed_ || inputs != filled_ || widget.NeedsRefill()) return inputs.density;
  return std::nullopt;
}

std::optional<float> UIWidgetMesh::NextFillDensity(const UIWidget& widget, const std::optional<PixelGrid>& grid) const {
  const FillInputs inputs{widget.localRect(), Density(*widget.transform(), grid), UISheet::Shared().generation()};
  if (widget.changed_ || inputs != filled_ || widget.NeedsRefill()) return inputs.density;
  return std::nullopt;
}

bool UIWidgetMesh::Update(UIWidget& widget, float alpha, const std::optional<PixelGrid>& grid) {
  const Transform& transform = *widget.transform();
  const bool moved = placedAtVersion_ != transform.version() || grid_ != grid;
  const FillInputs inputs{widget.localRect(), moved ? Density(transform, grid) : filled_.density,
                          UISheet::Shared().generation()};
  const bool refill = widget.changed_ || inputs != filled_ || widget.NeedsRefill();
  // A change of alpha alone gets past this but skips the fill, since alpha is applied in Place.
  if (!refill && !moved && alpha == alpha_) return false;
  ++revision_;

  if (refill) {
    filled_ = inputs;
    geometry_.Clear();
    widget.Fill(geometry_, inputs.density);
    widget.changed_ = false;
  }
  placedAtVersion_ = transform.version();
  grid_ = grid;
  alpha_ = alpha;
  // Vertices that vanish count as a change; a widget that had none and still has none does not,
  // though its revision has risen.
  const bool wasEmpty = vertices_.empty();
  Place(widget);
  return !(wasEmpty && vertices_.empty());
}

void UIWidgetMesh::Place(const UIWidget& widget) {
  const Matrix4x4& toWorld = widget.transform()->localToWorldMatrix();
  const Vector3 right = toWorld.MultiplyVector(Vector3::right);
  const Vector3 up = toWorld.MultiplyVector(Vector3::up);
  Vector3 origin = toWorld.MultiplyPoint(Vector3::zero);
  // Only the origin is snapped, so the points all shift by the same amount and the widget keeps
  // its shape and size.
  if (grid_ && widget.SnapsToPixels()) origin = OntoPixel(origin, *grid_);

  vertices_.clear();
  Vector2 low(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
  Vector2 high = -low;
  for (const UIPoint& point : geometry_.points()) {
    const Vector3 position = origin + right * point.position.x + up * point.position.y;
    vertices_.push_back({position, point.uv, point.color.WithAlpha(point.color.a * alpha_)});
    low = Vector2::Min(low, Vector2(position.x, position.y));
    high = Vector2::Max(high, Vector2(position.x, position.y));
  }
  // Without points the bounds are still infinite, so an empty rectangle stands in for them.
  covered_ = vertices_.empty() ? Rect() : Rect(low, high - low);
}

}  // namespace quenzo
