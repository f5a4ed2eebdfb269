// What grids and tables share: which children are laid out, in what order, and when.
#pragma once

#include <functional>

#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

// None keeps the sibling order; Horizontal and Vertical keep the order of the present positions.
QUENZO_ENUM(UISorting, None, Alphabetic, Horizontal, Vertical, Custom);

// Sorts stably. Custom leaves the order as it is.
void SortTransforms(std::vector<Ref<Transform>>& transforms, UISorting sorting);

class UILayout : public ScriptBehaviour {
 public:
  using Sorting = UISorting;

  static void Describe(Schema<UILayout>& schema);

  // Lays the children out now. It also runs at Start.
  void Reposition();
  // Lays them out once at the end of this frame, or of the first in which the object is active.
  void set_repositionNow(bool value) { pending = value; }
  void RepositionIfPending();

  // The children in layout order.
  std::vector<Ref<Transform>> GetChildList() const;
  // None, or -1, when there is no such child.
  Ref<Transform> GetChild(int index) const;
  int GetIndex(Ref<Transform> child) const;

  Sorting sorting = Sorting::None;
  // For Custom: whether the first comes before the second.
  std::function<bool(Ref<Transform>, Ref<Transform>)> onCustomSort;
  // Inactive children leave no gap.
  bool hideInactive = true;
  // Afterwards, brings the content of the scroll view around it back within its ends.
  bool keepWithinPanel = false;
  Event<> onReposition;

 protected:
  virtual void Arrange(const std::vector<Ref<Transform>>& children) = 0;

 private:
  void Start() override;
  void LateUpdate() override;

  bool pending = true;
};

}  // namespace quenzo
