#pragma once

#include <vector>

#include "game/menus/widgets/toggles/toggle_widget.h"

namespace quenzo {

// Makes a row of toggle widgets a one-of-many choice, and tells which index was chosen.
class ToggleRadioGroup : public ScriptBehaviour {
 public:
  static void Describe(Schema<ToggleRadioGroup>& schema);

  int get_SelectedIndex() const { return selectedIndex; }
  // Switches the others off. -1 is no choice, and changes nothing.
  void Select(int index);

  const std::vector<Ref<ToggleWidget>>& get_Toggles() const { return toggles; }

  Event<Ref<ToggleRadioGroup>, IndexChangedArgs> IndexChanged;

 private:
  void Awake() override;
  void OnToggleChanged(Ref<ToggleWidget> sender, ToggleChangedArgs args);

  std::vector<Ref<ToggleWidget>> toggles;
  int selectedIndex = 0;
};

}  // namespace quenzo
