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
// category may be chosen (ArmouryChoice says which may); its switch folds it away where the player said so: for the
// chosen item's category, for every weapon category or for every gadget category at once. The list under it follows
// its slide.
class ChosenItemBar : public ScriptBehaviour {
 public:
  static void Describe(Schema<ChosenItemBar>& schema);

  // Opens or folds the bar as the armoury's choice allows; true when that changed whether it is folded.
  bool UpdateFold();
  // Names the chosen item, or nothing for none, and opens or folds the bar for it, with the cards that show the fold.
  void Refresh(const HubSelection& selection);
  // The chosen item's name and picture; none for no item.
  void Show(const HubSelection& selection);
  // The name on the bar and on the carousel.
  void ShowName(const std::string& name);
  float get_SlideTime() const;
  // Whether the bar is folded away, or on its way there.
  bool get_IsFolded() const;

 private:
  void OnFoldSwitch();
  // The cards of the skins, the capes and the worn items' group view show whether the bar is folded.
  void RefreshCardsShowingTheFold();
  // While the bar slides, and a little longer, the list under it is kept in its bounds and its scroll bar follows.
  static Routine KeepListInStepWhileSliding(Ref<ChosenItemBar> bar);

  Ref<LobbyHub> hub;
  Ref<SlidingPanel> fold;
  Ref<UIToggle> foldSwitch;
  Ref<UITexture> picture;
  std::vector<Ref<UILabel>> nameLabels;  // The bar's, and the carousel's under its cards.
};

}  // namespace quenzo
