#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class LobbyHub;
class SlidingPanel;
class UILabel;
class UITexture;
class UIToggle;
struct HubSelection;

// The bar under the armoury's list that names the chosen item, with its picture. It is open while the chosen item's
// category may be chosen; its switch folds it away where the player said so: for the chosen item's category, for
// every weapon category or for every gadget category at once.
class ChosenItemBar : public ScriptBehaviour {
 public:
  static void Describe(Schema<ChosenItemBar>& schema);

  // Opens or folds the bar as the armoury's choice allows; true when that changed whether it is folded.
  bool UpdateFold();
  // The chosen item's name and picture; none for no item.
  void Show(const HubSelection& selection);
  // The name on the bar and on the carousel.
  void ShowName(const std::string& name);
  float get_SlideTime() const;

 private:
  void OnFoldSwitch();

  Ref<LobbyHub> hub;
  Ref<SlidingPanel> fold;
  Ref<UIToggle> foldSwitch;
  Ref<UITexture> picture;
  std::vector<Ref<UILabel>> nameLabels;  // The bar's, and the carousel's under its cards.
};

}  // namespace quenzo
