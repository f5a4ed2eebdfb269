// Puts its children in cells of one size, in rows or columns.
#pragma once

#include "engine/ui/layout/ui_layout.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {

// Horizontal fills a row and then starts the next; Vertical fills columns.
QUENZO_ENUM(UIArrangement, Horizontal, Vertical);

class UIGrid : public UILayout {
 public:
  using Arrangement = UIArrangement;

  static void Describe(Schema<UIGrid>& schema);

  // Makes it the last child and repositions.
  void AddChild(Ref<Transform> child);

  Arrangement arrangement = Arrangement::Horizontal;
  int maxPerLine = 0;  // 0: all in one line.
  float cellWidth = 200;
  float cellHeight = 200;
  // Which of the cells' centres lies on the object: the first one's for TopLeft, their middle for Center.
  UIPivot pivot = UIPivot::TopLeft;
  // After the first layout, children glide to their cells.
  bool animateSmoothly = false;

 private:
  void Arrange(const std::vector<Ref<Transform>>& children) override;

  bool arrangedBefore = false;
};

}  // namespace quenzo
