/*
 * Makes a few rows stand in for a long list by moving them and having them refilled. The sort
 * methods collect the rows and lay them out from index 0. After that WrapContent, hooked to the
 * scroll view's movement, finds the run of indices that surrounds the window and shifts rows
 * outside it by multiples of the row count. WholeList gives the view the bounds of the entire
 * list, not just of the rows present. Attach has to succeed before the axis is asked for, because
 * IsHorizontal reads the scroll view.
 */
#include "engine/ui/layout/ui_wrap_content.h"

#include "engine/ui/layout/ui_layout.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_panel.h"

namespace quenzo {

QUENZO_REGISTER(UIWrapContent);

void UIWrapContent::Describe(Schema<UIWrapContent>& schema) {
  schema.Field("itemSize", &UIWrapContent::itemSize)
      .Field("minIndex", &UIWrapContent::minIndex)
      .Field("maxIndex", &UIWrapContent::maxIndex)
      .Field("cullContent", &UIWrapContent::cullContent)
      .Field("hideInactive", &UIWrapContent::hideInactive);
}

void UIWrapContent::Start() {
  if (rows.empty()) SortBasedOnScrollMovement();
  WrapContent();
}

bool UIWrapContent::Attach() {
  // Sorting and wrapping both call this, so the early return keeps the handler from being added
  // twice.
  if (scrollView) return true;
  scrollView = GetComponentInParent<UIScrollView>();
  if (!scrollView) return false;
  scrollView->onMoved.Add(this, &UIWrapContent::WrapContent);
  scrollView->adjustBounds = [self = Ref<UIWrapContent>(this)](Bounds rowBounds) {
    return self ? self->WholeList(rowBounds) : rowBounds;
  };
  return true;
}

bool UIWrapContent::IsHorizontal() const {
  return scrollView->movement == UIScrollMovement::Horizontal;
}

void UIWrapContent::SortBasedOnScrollMovement() {
  if (!Attach()) return;
  CollectRows();
  SortTransforms(rows, IsHorizontal() ? UISorting::Horizontal : UISorting::Vertical);
  LayOutRows();
}

void UIWrapContent::SortAlphabetically() {
  if (!Attach()) return;
  CollectRows();
  SortTransforms(rows, UISorting::Alphabetic);
  LayOutRows();
}

void UIWrapContent::CollectRows() {
  // Rows hidden here are woken before the children are read, or hideInactive would leave them out
  // of the list.
  for (const Ref<Transform>& row : std::exchange(hiddenRows, {})) {
    if (row) row->gameObject()->SetActive(true);
  }
  rows.clear();
  for (int i = 0; i < transform()->childCount(); ++i) {
    const Ref<Transform> child = transform()->GetChild(i);
    if (!hideInactive || child->gameObject()->activeSelf()) rows.push_back(child);
  }
}

void UIWrapContent::LayOutRows() {
  for (int i = 0; i < std::ssize(rows); ++i) {
    PlaceRow(i, IsHorizontal() ? i : -i);
  }
}

void UIWrapContent::PlaceRow(int wrapIndex, int realIndex) {
  const Ref<Transform> row = rows[wrapIndex];
  Vector3 position = row->localPosition();
  position[Axis()] = static_cast<float>(realIndex * itemSize);
  row->set_localPosition(position);

  const bool inRange = IsEndless() || (realIndex >= minIndex && realIndex <= maxIndex);
  ShowRow(row, inRange);
  // ShowRow comes first, so that a row hidden here is active again when the callback fills it.
  if (inRange && onInitializeItem) onInitializeItem(row->gameObject(), wrapIndex, realIndex);
}

void UIWrapContent::ShowRow(Ref<Transform> row, bool shown) {
  if (shown) {
    // A row that its owner switched off is not in hiddenRows and so stays off.
    if (std::erase(hiddenRows, row) > 0) row->gameObject()->SetActive(true);
  } else if (row->gameObject()->activeSelf()) {
    hiddenRows.push_back(row);
    row->gameObject()->SetActive(false);
  }
}

int UIWrapContent::RealIndexOf(Ref<Transform> row) const {
  return Mathf::RoundToInt(row->localPosition()[Axis()] / static_cast<float>(itemSize));
}

// The lowest real index of the run of rows that best surrounds the window.
int UIWrapContent::FirstIndexAround(float windowCenter) const {
  const int count = static_cast<int>(rows.size());
  // Centres the run on the window: with 5 rows of 100 and the centre at 730, 7.3 - 2 rounds to 5,
  // which gives rows 5 to 9.
  const int first = Mathf::RoundToInt(windowCenter / static_cast<float>(itemSize) - static_cast<float>(count - 1) / 2);
  if (IsEndless()) return first;
  // The latest start that keeps the run within maxIndex: 5 rows up to index 20 start at 16. A
  // vertical list begins at maxIndex, so with rows to spare its run still has to end there.
  const int lastFirst = maxIndex - count + 1;
  // With rows to spare, those at the start of the list are the ones in use.
  if (lastFirst < minIndex) return IsHorizontal() ? minIndex : lastFirst;
  return std::clamp(first, minIndex, lastFirst);
}

void UIWrapContent::WrapContent() {
  std::erase_if(rows, [this](const Ref<Transform>& row) { return !row || row->parent() != transform(); });
  if (!Attach() || rows.empty() || itemSize <= 0) return;
  const Rect window = scrollView->panel()->RectIn(transform());
  const float center = window.center()[Axis()];
  const float length = window.size()[Axis()];
  const int count = static_cast<int>(rows.size());

  // Too few rows to fill the window cannot go round.
  const bool tooFew = static_cast<float>(count * itemSize) <= length;
  scrollView->restrictWithinPanel = !IsEndless() || tooFew;
  if (IsEndless() && tooFew) return;

  const int first = FirstIndexAround(center);
  for (int i = 0; i < std::ssize(rows); ++i) {
    const int index = RealIndexOf(rows[i]);
    // Picks the slot of the run with the same remainder by count; count is added because % keeps a
    // negative sign. With first 5 and count 5, index 3 gives -2, then 3, and moves to 8.
    const int wanted = first + ((index - first) % count + count) % count;
    if (wanted != index) PlaceRow(i, wanted);

    const bool inRange = IsEndless() || (wanted >= minIndex && wanted <= maxIndex);
    // The margin of one itemSize keeps rows that are partly in view: a window of 400 with rows of
    // 100 keeps those less than 300 from its centre.
    const bool near =
        std::abs(static_cast<float>(wanted * itemSize) - center) < length / 2 + static_cast<float>(itemSize);
    ShowRow(rows[i], inRange && (near || !cullContent));
  }
}

// Stretches the rows' bounds over the entries that have no row at present.
Bounds UIWrapContent::WholeList(Bounds rowBounds) const {
  if (IsEndless() || itemSize <= 0) return rowBounds;
  std::vector<int> indices;
  for (const Ref<Transform>& row : rows) {
    if (row && row->gameObject()->activeSelf()) indices.push_back(RealIndexOf(row));
  }
  if (indices.empty()) return rowBounds;

  const auto [lowest, highest] = std::ranges::minmax(indices);
  // Row places are in this transform's units, and localScale takes the step to those of its
  // parent.
  const float step = static_cast<float>(itemSize) * transform()->localScale()[Axis()];
  Vector3 min = rowBounds.min();
  Vector3 max = rowBounds.max();
  // With a range of 0 to 99, rows 5 to 9 showing and a step of 100, min moves by 500 and max by
  // 9000.
  min[Axis()] -= static_cast<float>(lowest - minIndex) * step;
  max[Axis()] += static_cast<float>(maxIndex - highest) * step;
  return Bounds::FromMinMax(min, max);
}

}  // namespace quenzo
