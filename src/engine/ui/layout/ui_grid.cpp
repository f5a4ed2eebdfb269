/*
 * Turns a child's index into a place and a line, and those into a cell position, then shifts the
 * cells so that the pivot falls on the object. The base class decides which children arrive here
 * and when.
 */
#include "engine/ui/layout/ui_grid.h"

#include "engine/ui/tweens/spring_position.h"

namespace quenzo {
namespace {

constexpr float kGlideStrength = 15;

}  // namespace

QUENZO_REGISTER(UIGrid);

void UIGrid::Describe(Schema<UIGrid>& schema) {
  schema.Extends<UILayout>()
      .Field("arrangement", &UIGrid::arrangement)
      .Field("maxPerLine", &UIGrid::maxPerLine)
      .Field("cellWidth", &UIGrid::cellWidth)
      .Field("cellHeight", &UIGrid::cellHeight)
      .Field("pivot", &UIGrid::pivot)
      .Field("animateSmoothly", &UIGrid::animateSmoothly);
}

void UIGrid::AddChild(Ref<Transform> child) {
  child->SetParent(transform(), false);
  Reposition();
}

void UIGrid::Arrange(const std::vector<Ref<Transform>>& children) {
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  // The cap makes the pivot count just the cells in use, and with at least one child the divisions
  // below cannot meet zero.
  const int perLine = maxPerLine > 0 ? std::min(maxPerLine, count) : count;
  const auto cellAt = [this](int place, int line) {
    const bool rows = arrangement == Arrangement::Horizontal;
    return Vector2(cellWidth * static_cast<float>(rows ? place : line),
                   -cellHeight * static_cast<float>(rows ? line : place));
  };
  const Vector2 farCorner = cellAt(perLine - 1, (count - 1) / perLine);
  const Vector2 share = PivotOffset(pivot);
  // Five children, two per row, cells of 200: the far corner is (200, -400), so Center gives (100,
  // -200) and the first cell lands at (-100, 200).
  const Vector2 origin(farCorner.x * share.x, farCorner.y * (1 - share.y));

  // The exchange comes first so that the first layout is recorded even while gliding is switched
  // off.
  const bool glide = std::exchange(arrangedBefore, true) && animateSmoothly && isActiveAndEnabled();
  for (int i = 0; i < count; ++i) {
    const Vector2 cell = cellAt(i % perLine, i / perLine) - origin;
    const Vector3 position(cell.x, cell.y, children[i]->localPosition().z);
    if (glide) {
      SpringPosition::Begin(children[i]->gameObject(), position, kGlideStrength);
    } else {
      children[i]->set_localPosition(position);
    }
  }
}

}  // namespace quenzo
