#pragma once

#include "engine/scene/scene.h"
#include "game/core/components/button_handler.h"
#include "game/core/generic/lazy_value.h"

namespace quenzo {

class MainMenuController;

// The buttons of the central page: the one table of which handler each calls, the arena's, shut with the level that
// opens it until the training is over, which are enabled as their screens are in the build, and the badge of clan
// invitations waiting on the clans button.
class MenuPageButtons : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuPageButtons>& schema);

  void WireButtons();
  void WireTrainingButton();
  // The dock's buttons; the quests button opens its window itself (QuestButton).
  void WireDockButtons();
  // A screen that is not in this build leaves its button disabled; it enables itself once the screen is there.
  void RefreshScreenButtons();
  template <class T>
  static void WireButton(const Ref<GameObject>& button, T* target, void (T::*handler)()) {
    if (!button) return;
    if (const Ref<ButtonHandler> clicks = button->GetComponent<ButtonHandler>()) clicks->Clicked.Add(target, handler);
  }

 private:
  void Update() override { RefreshStatusButton(); }
  Ref<GameObject> FindStatusButton() const;
  // Shown while the last list of clan invitations that came holds one at least.
  void RefreshStatusButton();

  Ref<MainMenuController> menu;
  // Which object is which button is the scene's.
  Ref<GameObject> onlineButton;
  Ref<GameObject> armouryButton;
  Ref<GameObject> storeButton;  // The currency shop.
  Ref<GameObject> friendsButton;
  Ref<GameObject> campaignButton;
  Ref<GameObject> settingsButton;
  Ref<GameObject> lanButton;
  Ref<GameObject> trainingButton;  // The arena, open once the tutorial is over.
  Ref<GameObject> profileButton;
  Ref<GameObject> leaderboardsButton;
  Ref<GameObject> newsButton;
  Ref<ButtonHandler> questsButton;
  Ref<ButtonHandler> clansButton;
  Ref<GameObject> disabledButtonCover;
  // Holds the badge that tells of clan invitations waiting.
  Ref<GameObject> statusButtonSource;
  LazyValue<Ref<GameObject>> statusButtonLookup{[this] { return FindStatusButton(); }};
};

}  // namespace quenzo
