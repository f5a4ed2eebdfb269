/*
 * Listens to its toggles and turns one being switched on into a selection: the others go off, then
 * IndexChanged is raised.
 */
#include "game/menus/widgets/toggles/toggle_radio_group.h"

namespace quenzo {

QUENZO_REGISTER(ToggleRadioGroup);

void ToggleRadioGroup::Describe(Schema<ToggleRadioGroup>& schema) {
  schema.Field("toggles", &ToggleRadioGroup::toggles).Field("selectedIndex", &ToggleRadioGroup::selectedIndex);
}

void ToggleRadioGroup::Awake() {
  for (const Ref<ToggleWidget>& toggle : toggles) {
    toggle->Changed.Add(this, &ToggleRadioGroup::OnToggleChanged);
  }
}

// The toggles switched off come back here with false, and are ignored.
void ToggleRadioGroup::OnToggleChanged(Ref<ToggleWidget> sender, ToggleChangedArgs args) {
  if (!args.Value) return;
  const auto found = std::ranges::find(toggles, sender);
  // A sender outside the list gives -1, which Select ignores.
  Select(found == toggles.end() ? -1 : static_cast<int>(found - toggles.begin()));
}

void ToggleRadioGroup::Select(int index) {
  if (index == -1) return;
  selectedIndex = index;
  for (size_t other = 0; other < toggles.size(); ++other) {
    // Each of these raises Changed with false, which OnToggleChanged drops, so Select is not
    // entered again. The toggle at `index` itself is not touched.
    if (static_cast<int>(other) != index) toggles[other]->SetValueAndNotify(false);
  }
  if (IndexChanged.IsEmpty()) return;
  IndexChangedArgs args;
  args.set_Index(index);
  IndexChanged.Raise(this, args);
}

}  // namespace quenzo
