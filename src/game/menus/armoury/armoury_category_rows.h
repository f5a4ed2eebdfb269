#pragma once

#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

class UIGrid;

// The rows of category cells over the list, one shown at a time, in the order in which their cells are walked.
QUENZO_ENUM(CategoryRow, Weapons, Wear, Skins, Gadgets, Pets, Offers);

// The rows of category cells over the armoury's list. The row that holds the open category shows, fitted to the room
// it stands in, and the others hide; the category's cell is switched on, the cells that the scene forbids are greyed,
// and each cell shows what its category shows now: the weapon carried, the item worn, the skin chosen. A cell is named
// by its category's name.
class ArmouryCategoryRows : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryCategoryRows>& schema);

  // The child of a category cell that the guided first visit pulses.
  static constexpr char kCellMarkerName[] = "Marker";

  // Whether a row holds the cell of a category, and so shows while it is open.
  static bool RowHoldsCategory(CategoryRow row, int category);
  // The rows in the order of CategoryRow.
  std::vector<Ref<GameObject>> Rows() const;
  // The cells of the six rows, in the order of CategoryRow.
  std::vector<Ref<Transform>> Cells() const;
  // The cell of a category among the rows.
  Ref<GameObject> FindCell(int category) const;
  // The name written on a category's cell; empty when it has none.
  std::string CellName(int category) const;
  // Shows the row that holds the category, fitted, and hides the others.
  void ShowRowOf(int category);
  // Narrows the cells of the rows shown to fit a narrow screen.
  void FitShownRows();
  // Switches the category's cell on at once, without its change list, and the other cells of its group off.
  void SwitchOn(int category);
  // Category cells not named in the list can be tapped; the others are greyed.
  void SetCellsEnabledExcept(const std::vector<int>& disabled);
  // The training ground keeps the weapons that it teaches; a map without damage, the melee weapons only.
  void ApplySceneRestrictions();
  // The category's cell shows what its category shows now. Categories without a cell, and those of no single item,
  // change nothing.
  void RefreshCell(int category);

 private:
  void FitRow(const Ref<GameObject>& row);

  OrderedMap<CategoryRow, Ref<UIGrid>> rows;  // Each row's grid of cells.
};

}  // namespace quenzo
