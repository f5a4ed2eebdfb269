#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// A tab of a menu's page bar: tapped, it shows its own pages and its chosen look, and gives the other tabs back their
// idle look and their buttons.
class TabButton : public MonoBehaviour {
 public:
  static void Describe(Schema<TabButton>& schema);

  static constexpr char SelectedSpriteName[] = "button_gold";
  static constexpr char IdleSpriteName[] = "button_dark";

  void Select();
  void SetSpriteState(bool selected);

 private:
  // Which of the three state children a chosen tab shows: the first, else the second, else the third.
  bool showFirstState = true;
  bool showSecondState = false;
  std::vector<Ref<GameObject>> stateChildren;
  std::vector<Ref<GameObject>> pagesToShow;
  std::vector<Ref<GameObject>> pagesToHide;
  Ref<GameObject> shownObject;
  Ref<GameObject> labelHidingObject;  // Its label is hidden while the tab is chosen.
  std::vector<Ref<GameObject>> otherTabs;
};

}  // namespace quenzo
