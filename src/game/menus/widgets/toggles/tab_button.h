#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// A tab of a menu's page bar: tapped, it shows its own pages and its chosen look, and gives the other tabs back their
// idle look and their buttons.
class TabButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<TabButton>& schema);

  static constexpr char SelectedSpriteName[] = "button_gold";
  static constexpr char IdleSpriteName[] = "button_dark";

  void Select();
  void SetSpriteState(bool selected);

 private:
  std::vector<Ref<GameObject>> stateChildren;
  int chosenStateChild = 0;  // The one of `stateChildren` that a chosen tab shows.
  std::vector<Ref<GameObject>> pagesToShow;
  std::vector<Ref<GameObject>> pagesToHide;
  Ref<GameObject> shownObject;
  Ref<GameObject> labelHidingObject;  // Its label is hidden while the tab is chosen.
  std::vector<Ref<GameObject>> otherTabs;
};

}  // namespace quenzo
