#pragma once

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class AudioClip;
class ScreenController;

// The ways out of the results screen: the row of buttons (back, home, next, retry), shown and placed once the panels
// are done, what each does (with the advert that may follow back and home, and the ammunition refilled for the next
// level or a retry), the back key, and the armoury opened over the screen and closed again.
class ResultsExits : public ScriptBehaviour {
 public:
  static void Describe(Schema<ResultsExits>& schema);

  void OnBackClicked();
  void OnHomeClicked();
  void OnRetryClicked();
  void OnNextClicked();
  void OnWindowButtonClicked();
  void OnWindowClosed();
  static void LoadMainMenu();
  static void LoadCampaignMap();
  static void RefillWeaponAmmo();
  void ShowActions();
  // Places the two buttons that `ShowActions` leaves about the middle of the row.
  void CentreMenuAndRetry();

  // Each button of the row is given its action as the screen starts, and the row and the armoury's button then hide.
  void WireButtons();
  void HideFinalButtons();
  // The armoury stands over the screen, which takes no other action meanwhile.
  bool IsWindowOpen() const { return static_cast<bool>(openWindow); }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void ExitInterstitialStep(bool home);
  void GoHome();

  Ref<ScreenController> screen;
  Ref<GameObject> windowButton;
  Ref<GameObject> finalButtonsRoot;
  Ref<GameObject> hiddenWhenLeaving;
  Ref<AudioClip> windowOpenSound;
  Ref<GameObject> openWindow;
  bool leaving = false;
  BackButtonHandle backHandle;
};

}  // namespace quenzo
