#pragma once

#include <vector>

#include "game/core/flow/back_button_stack.h"
#include "game/menus/popups/popup_panel.h"

namespace quenzo {

class UILabel;
class UIWidget;

// Offers a reward for signing in to the social network. The main menu opens it from the side panel's badge; the result
// of the sign-in is announced through `LoginFinished`.
class SocialRewardPopup : public PopupPanel {
 public:
  static void Describe(Schema<SocialRewardPopup>& schema);

  static inline Event<bool> LoginFinished;

  void Show() override;
  void Close() override;
  void OnLoginClicked();
  void RefreshTexts();

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBackPressed() { Close(); }
  void LoginNow();
  static void LoginAfterLoader();
  void OnLoginSucceeded() { RaiseLoginFinished(true); }
  void OnLoginCancelled() { RaiseLoginFinished(false); }
  static void RaiseLoginFinished(bool succeeded) { LoginFinished.Raise(succeeded); }

  bool hideWithoutQueue = false;
  std::vector<Ref<UILabel>> rewardTexts;
  BackButtonHandle backHandle;
};

// Shows a new player the coins and gems of the welcome gift, and pays them when collected.
class WelcomeGiftPopup : public PopupPanel {
 public:
  static void Describe(Schema<WelcomeGiftPopup>& schema);

  void LayoutRows();
  void Collect();

 private:
  void Start() override;

  bool hideCoins = false;
  bool hideGems = false;  // Wins over hideCoins.
  std::vector<Ref<UILabel>> coinAmountLabels;
  std::vector<Ref<UILabel>> gemAmountLabels;
  Ref<UIWidget> coinRow;
  Ref<UIWidget> gemRow;
  int coinAmount = 0;
  int gemAmount = 0;
};

}  // namespace quenzo
