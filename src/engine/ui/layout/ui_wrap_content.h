// A long list from a few rows: on the rows' parent inside a scroll view, it moves each row that leaves the window
// to the other end and asks for it to be filled again. A row's real index is its place along the axis divided by
// `itemSize`: 0, 1, 2... to the right, and 0, -1, -2... downwards.
#pragma once

#include <functional>

#include "engine/scene/scene.h"

namespace quenzo {

class UIScrollView;

class UIWrapContent : public ScriptBehaviour {
 public:
  static void Describe(Schema<UIWrapContent>& schema);

  // Each takes the children as the rows, lays them out from index 0 in that order, and has them filled.
  void SortBasedOnScrollMovement();
  void SortAlphabetically();
  // Moves the rows that are out of range. It runs by itself whenever the scroll view moves.
  void WrapContent();

  int itemSize = 100;
  // The range of real indices. When they are equal the list goes round without end.
  int minIndex = 0;
  int maxIndex = 0;
  // Deactivates the rows that are well outside the window.
  bool cullContent = false;
  // Inactive children are not rows.
  bool hideInactive = false;
  std::function<void(Ref<GameObject> row, int wrapIndex, int realIndex)> onInitializeItem;

 private:
  void Start() override;

  bool Attach();
  void CollectRows();
  void LayOutRows();
  void PlaceRow(int wrapIndex, int realIndex);
  bool IsHorizontal() const;
  bool IsEndless() const { return minIndex == maxIndex; }
  int Axis() const { return IsHorizontal() ? 0 : 1; }
  int RealIndexOf(Ref<Transform> row) const;
  int FirstIndexAround(float windowCenter) const;
  void ShowRow(Ref<Transform> row, bool shown);
  Bounds WholeList(Bounds rowBounds) const;

  Ref<UIScrollView> scrollView;
  std::vector<Ref<Transform>> rows;
  std::vector<Ref<Transform>> hiddenRows;  // Those deactivated here, and not by their owner.
};

}  // namespace quenzo
