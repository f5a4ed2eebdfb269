/*
 * Collects the children, sorts them and hands them to the subclass's Arrange, then lets a
 * surrounding scroll view adapt. Start lays out at once, and LateUpdate repeats it while a request
 * is pending. Reposition settles the pending flag itself, so several requests within a frame cost
 * one layout.
 */
#include "engine/ui/layout/ui_layout.h"

#include "engine/ui/layout/ui_scroll_view.h"

namespace quenzo {

void SortTransforms(std::vector<Ref<Transform>>& transforms, UISorting sorting) {
  const auto sortBy = [&](auto key) { std::ranges::stable_sort(transforms, {}, key); };
  if (sorting == UISorting::Alphabetic) sortBy([](const Ref<Transform>& item) { return item->name(); });
  if (sorting == UISorting::Horizontal) sortBy([](const Ref<Transform>& item) { return item->localPosition().x; });
  // Negated because y grows upwards: a child at y 0 comes before one at y -200.
  if (sorting == UISorting::Vertical) sortBy([](const Ref<Transform>& item) { return -item->localPosition().y; });
}

void UILayout::Describe(Schema<UILayout>& schema) {
  schema.Field("sorting", &UILayout::sorting)
      .Field("hideInactive", &UILayout::hideInactive)
      .Field("keepWithinPanel", &UILayout::keepWithinPanel)
      .Method("Reposition", &UILayout::Reposition);
}

std::vector<Ref<Transform>> UILayout::GetChildList() const {
  std::vector<Ref<Transform>> children;
  for (int i = 0; i < transform()->childCount(); ++i) {
    const Ref<Transform> child = transform()->GetChild(i);
    if (!hideInactive || child->gameObject()->activeSelf()) children.push_back(child);
  }
  // Custom without a function keeps the sibling order, since SortTransforms has no case for it.
  if (sorting == Sorting::Custom && onCustomSort) std::ranges::stable_sort(children, onCustomSort);
  SortTransforms(children, sorting);
  return children;
}

Ref<Transform> UILayout::GetChild(int index) const {
  const std::vector<Ref<Transform>> children = GetChildList();
  return index >= 0 && index < std::ssize(children) ? children[index] : Ref<Transform>();
}

// Counts within the filtered and sorted list, so a child left out by hideInactive gives -1, and
// the index may differ from the sibling index.
int UILayout::GetIndex(Ref<Transform> child) const {
  const std::vector<Ref<Transform>> children = GetChildList();
  const auto found = std::ranges::find(children, child);
  return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

void UILayout::Reposition() {
  // Inactive widgets have no size to measure, so it is done again once they show.
  pending = !gameObject()->activeInHierarchy();
  Arrange(GetChildList());
  // This follows Arrange because the view measures its content from where the children now are.
  if (const Ref<UIScrollView> view = GetComponentInParent<UIScrollView>(); view && !pending) {
    if (keepWithinPanel) view->RestrictWithinBounds(true);
    view->UpdateScrollbars();
  }
  onReposition.Raise();
}

void UILayout::RepositionIfPending() {
  if (pending) Reposition();
}

void UILayout::Start() {
  Reposition();
}

void UILayout::LateUpdate() {
  RepositionIfPending();
}

}  // namespace quenzo
