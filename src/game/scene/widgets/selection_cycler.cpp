/*
 * Next moves the selection on, shows that item alone and reports its name; Start reports the
 * initial choice without changing what is shown.
 */
#include "game/scene/widgets/selection_cycler.h"

namespace quenzo {

QUENZO_REGISTER(SelectionCycler);

void SelectionCycler::Describe(Schema<SelectionCycler>& schema) {
  schema.Field("items", &SelectionCycler::items)
      .Field("selectedIndex", &SelectionCycler::selectedIndex)
      .Method("Next", &SelectionCycler::Next);
}

void SelectionCycler::Next() {
  // Also keeps the modulo below from dividing by zero.
  if (items.empty()) return;
  // Wraps round: with three items, index 2 leads to 3 % 3 = 0.
  selectedIndex = (selectedIndex + 1) % static_cast<int>(items.size());
  for (int index = 0; const Ref<GameObject>& item : items)
    item->SetActive(index++ == selectedIndex);
  Announce();
}

void SelectionCycler::Announce() const {
  if (selectionChanged) selectionChanged(At(items, selectedIndex)->name());
}

}  // namespace quenzo
