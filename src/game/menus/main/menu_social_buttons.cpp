/*
 * Keeps the sign-in buttons of two services in step with the player's state and handles their
 * clicks. Update calls RefreshSocialButtons in each frame in which the main page shows, so a login
 * or logout needs no event to reach the buttons. The events that Follow subscribes to serve the
 * badges and the reward popup instead. Awake must have set up that popup before
 * OpenSocialRewardWindow uses it.
 */
#include "game/menus/main/menu_social_buttons.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/device/social_network.h"
#include "engine/scene/show.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/core/platform/platform_info.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_badges.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/main/social_reward_popup.h"
#include "game/menus/popups/popup_queue.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kLoginSource[] = "menu";

}  // namespace

QUENZO_REGISTER(MenuSocialButtons);

void MenuSocialButtons::Describe(Schema<MenuSocialButtons>& schema) {
  schema.Required("menu", &MenuSocialButtons::menu)
      .Field("socialNetworkPanel", &MenuSocialButtons::socialNetworkPanel)
      .Field("microblogPanel", &MenuSocialButtons::microblogPanel)
      .Field("socialLoggedInObject", &MenuSocialButtons::socialLoggedInObject)
      .Field("socialLoginButton", &MenuSocialButtons::socialLoginButton)
      .Field("socialLoginRewardButton", &MenuSocialButtons::socialLoginRewardButton)
      .Field("microblogLoggedInObject", &MenuSocialButtons::microblogLoggedInObject)
      .Field("microblogLoginButton", &MenuSocialButtons::microblogLoginButton)
      .Field("microblogLoginRewardButton", &MenuSocialButtons::microblogLoginRewardButton)
      .Field("socialRewardPanelPrefab", &MenuSocialButtons::socialRewardPanelPrefab)
      .Method("OpenSocialRewardWindow", &MenuSocialButtons::OpenSocialRewardWindow);
}

void MenuSocialButtons::OpenSocialRewardWindow() {
  // Nothing opens when the menu's guards refuse or when there is no PopupQueue.
  if (!menu->PassesGuards(true, false, false, false) || !PopupQueue::get_Instance()) return;
  socialRewardPanel.get_Value()->Show();
}

// A signed-in player's friends list is fetched again at each menu start.
void MenuSocialButtons::GrantSocialPostReward() {
  // The Instance test guards the call below, and the login test spares a signed-out player the
  // request.
  if (!FacebookManager::IsNotWindowsStore() || !FacebookManager::Instance || !FacebookManager::IsLoggedIn()) return;
  FacebookManager::Instance->RefreshFriends(nullptr, true);
}

// A signed-in player is signed out; anyone else signs in, through the loader scene on a weak device.
void MenuSocialButtons::OnSocialLoginButton() {
  ClickSound::Play();
  if (SocialNetwork::IsLoggedIn()) {
    SocialNetwork::LogOut();
    return;
  }
  MenuExits::LoadSceneThroughLoader([] { FacebookManager::Login(nullptr, nullptr, kLoginSource); }, nullptr);
}

void MenuSocialButtons::OnMicroblogLoginButton() {
  ClickSound::Play();
  if (PlatformBridge::IsLoggedIn() && PlatformBridge::Instance) {
    PlatformBridge::Logout();
    return;
  }
  MenuExits::LoadSceneThroughLoader(
      [] {
        // Instance is tested when the callback runs, not when the button is pressed, since the way
        // through the loader may bring a scene change in between.
        if (PlatformBridge::Instance) PlatformBridge::Instance->Login(nullptr, nullptr, kLoginSource);
      },
      nullptr);
}

void MenuSocialButtons::Awake() {
  socialRewardPanel = PrefabInstance<SocialRewardPopup>(socialRewardPanelPrefab, menu->subwindowParent);
}

void MenuSocialButtons::Update() {
  if (menu->mainPage && menu->mainPage->activeInHierarchy()) RefreshSocialButtons();
}

void MenuSocialButtons::Follow() {
  // Each Add here has its Remove in OnDestroy. The two must name the same event and method, or the
  // event would go on calling a destroyed component.
  SocialRewardPopup::LoginFinished.Add(this, &MenuSocialButtons::OnSocialLoginFinished);
  FacebookManager::RewardOfferChanged.Add(this, &MenuSocialButtons::OnRewardOfferChanged);
}

void MenuSocialButtons::OnDestroy() {
  SocialRewardPopup::LoginFinished.Remove(this, &MenuSocialButtons::OnSocialLoginFinished);
  FacebookManager::RewardOfferChanged.Remove(this, &MenuSocialButtons::OnRewardOfferChanged);
}

void MenuSocialButtons::RefreshSocialButtons() {
  const bool social = FacebookManager::IsNotWindowsStore();
  // The microblog is left out on Android as well, which hides its panel and all three of its
  // objects below.
  const bool microblog = PlatformBridge::IsNotWindowsStore() && PlatformInfo::get_Platform() != PlatformInfo::kAndroid;
  const bool socialIn = FacebookManager::IsLoggedIn();
  const bool microblogIn = microblog && PlatformBridge::IsLoggedIn();
  // A value of 0 means that the reward has not been taken. Where the network is offered, a
  // signed-out player with 0 sees the login button and the gift, and with 1 only the login button;
  // once signed in, only the logged-in object remains.
  const int socialReward = Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true);
  const int microblogReward = Storage::GetInt(SocialRewardKeys::MicroblogRewardTakenKey, true);
  Show(socialLoggedInObject, socialIn);
  // The sign-in button stays while signed out; the gift beside it shows while the reward is still to be had.
  Show(socialLoginButton, social && !socialIn);
  Show(socialLoginRewardButton, social && !socialIn && socialReward == 0);
  Show(microblogLoggedInObject, microblogIn);
  Show(microblogLoginButton, microblog && !microblogIn);
  Show(microblogLoginRewardButton, microblog && !microblogIn && microblogReward == 0);
  if (socialNetworkPanel) socialNetworkPanel->SetActive(social);
  if (microblogPanel) microblogPanel->SetActive(microblog);
}

void MenuSocialButtons::OnRewardOfferChanged(bool) {
  // The argument is ignored: an offer that appears and one that goes away both refresh the badges.
  MenuBadgeCarousel::RefreshAll();
}

// A sign-in from the reward popup has earned its reward: the popup has done its job, and the badges follow.
void MenuSocialButtons::OnSocialLoginFinished(bool succeeded) {
  // The popup is closed only if it is showing, so a login made from the buttons leaves it alone.
  if (succeeded && socialRewardPanel.get_IsActive()) socialRewardPanel.get_Value()->Close();
  MenuBadgeCarousel::RefreshAll();
}

}  // namespace quenzo
