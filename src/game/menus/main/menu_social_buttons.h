#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/core/generic/prefab_instance.h"
#include "game/menus/main/social_reward_popup.h"

namespace quenzo {

class MainMenuController;

// The social network's and the microblog's buttons of the settings page: signed in or not, the gift for signing in
// while it is still to be had, and the reward popup that a sign-in from it pays.
class MenuSocialButtons : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuSocialButtons>& schema);

  void RefreshSocialButtons();
  static void OnSocialLoginButton();
  static void OnMicroblogLoginButton();
  void OpenSocialRewardWindow();
  // A signed-in player's friends list is fetched again at each menu start.
  static void GrantSocialPostReward();
  // From here on the buttons follow the sign-ins and the reward's offer.
  void Follow();

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnSocialLoginFinished(bool succeeded);
  // A badge's condition may have changed: the sign-in gift's offer, or a sticker pack bought.
  void OnRewardOfferChanged(bool offered);

  Ref<MainMenuController> menu;
  Ref<GameObject> socialNetworkPanel;
  Ref<GameObject> microblogPanel;
  Ref<GameObject> socialLoggedInObject;
  Ref<GameObject> socialLoginButton;
  Ref<GameObject> socialLoginRewardButton;
  Ref<GameObject> microblogLoggedInObject;
  Ref<GameObject> microblogLoginButton;
  Ref<GameObject> microblogLoginRewardButton;
  std::string socialRewardPanelPrefab;
  PrefabInstance<SocialRewardPopup> socialRewardPanel;
};

}  // namespace quenzo
