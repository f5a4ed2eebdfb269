// Puts its children in rows and columns that are as large as the widgets in them.
#pragma once

#include "engine/ui/layout/ui_layout.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {

QUENZO_ENUM(UITableDirection, Down, Up);

class UITable : public UILayout {
 public:
  using Direction = UITableDirection;

  static void Describe(Schema<UITable>& schema);

  int columns = 0;  // 0: all in one row.
  Direction direction = Direction::Down;
  // Units on each side of every cell.
  Vector2 padding;
  // The point of the whole table that lies on the object.
  UIPivot pivot = UIPivot::TopLeft;
  // Where a child sits in a cell larger than itself.
  UIPivot cellAlignment = UIPivot::TopLeft;

 private:
  void Arrange(const std::vector<Ref<Transform>>& children) override;
};

}  // namespace quenzo
