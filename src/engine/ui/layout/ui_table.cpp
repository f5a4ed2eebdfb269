/*
 * Measures the children first, since a column is as wide as its widest child and a row as high as
 * its highest. Running sums of those sizes give the cell edges, and a second pass places the
 * children. Positions are worked out from the table's lower left corner and then shifted by the
 * pivot.
 */
#include "engine/ui/layout/ui_table.h"

#include "engine/ui/ui_math.h"

namespace quenzo {
namespace {

// Around the child's widgets, measured from its origin in its parent's units.
Rect ExtentOf(Ref<Transform> child) {
  const Bounds bounds = UIMath::CalculateRelativeWidgetBounds(child);
  const Vector3 scale = child->localScale();
  const Vector2 scaledMin = Vector3::Scale(bounds.min(), scale);
  const Vector2 scaledMax = Vector3::Scale(bounds.max(), scale);
  // A negative scale swaps the ends: x from -10 to 30 at scale -1 gives 10 and -30, so the least
  // must be found again.
  const Vector2 min = Vector2::Min(scaledMin, scaledMax);
  return {min, Vector2::Max(scaledMin, scaledMax) - min};
}

// Where each span starts when they are laid end to end, followed by where the last one ends.
std::vector<float> Edges(const std::vector<float>& spans) {
  // Spans of 100 and 50 give 0, 100, 150, one entry more than there are spans.
  std::vector<float> edges{0};
  std::partial_sum(spans.begin(), spans.end(), std::back_inserter(edges));
  return edges;
}

}  // namespace

QUENZO_REGISTER(UITable);

void UITable::Describe(Schema<UITable>& schema) {
  schema.Extends<UILayout>()
      .Field("columns", &UITable::columns)
      .Field("direction", &UITable::direction)
      .Field("padding", &UITable::padding)
      .Field("pivot", &UITable::pivot)
      .Field("cellAlignment", &UITable::cellAlignment);
}

void UITable::Arrange(const std::vector<Ref<Transform>>& children) {
  if (children.empty()) return;
  const size_t count = children.size();
  const size_t perRow = columns > 0 ? std::min<size_t>(columns, count) : count;

  std::vector<Rect> extents;
  std::vector<float> widths(perRow);
  // Rounded up for a part-filled last row: five children at two per row need three rows.
  std::vector<float> heights((count + perRow - 1) / perRow);
  for (size_t i = 0; i < count; ++i) {
    const Rect& extent = extents.emplace_back(ExtentOf(children[i]));
    widths[i % perRow] = std::max(widths[i % perRow], extent.width + 2 * padding.x);
    heights[i / perRow] = std::max(heights[i / perRow], extent.height + 2 * padding.y);
  }

  const std::vector<float> columnEdges = Edges(widths);
  const std::vector<float> rowEdges = Edges(heights);
  const Vector2 origin = Vector2::Scale({columnEdges.back(), rowEdges.back()}, PivotOffset(pivot));
  for (size_t i = 0; i < count; ++i) {
    const size_t column = i % perRow;
    const size_t row = i / perRow;
    // With heights 100 and 50, Down puts the bottoms at 50 and 0, Up at 0 and 100.
    const float bottom = direction == Direction::Up ? rowEdges[row] : rowEdges.back() - rowEdges[row + 1];
    const Vector2 spare = Vector2(widths[column], heights[row]) - padding * 2 - extents[i].size();
    const Vector2 corner =
        Vector2(columnEdges[column], bottom) + padding + Vector2::Scale(spare, PivotOffset(cellAlignment));
    // A child's origin need not be its corner: if its extent starts at -50, a corner at 10 puts
    // the origin at 60.
    const Vector2 position = corner - extents[i].min() - origin;
    children[i]->set_localPosition({position.x, position.y, children[i]->localPosition().z});
  }
}

}  // namespace quenzo
