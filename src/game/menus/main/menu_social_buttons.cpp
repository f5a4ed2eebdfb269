#include "game/menus/main/menu_social_buttons.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "engine/device/social_network.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_info.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/items/offers/item_offer_entry.h"
#include "game/match/enemies/scene/store_banner.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/setup/resource_preloader.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/lobby_widgets.h"
#include "game/menus/info/info_panel.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/main_menu_side_buttons.h"
#include "game/menus/main/menu_badges.h"
#include "game/menus/main/menu_components.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/main/menu_leaderboards_opening.h"
#include "game/menus/main/menu_page_buttons.h"
#include "game/menus/main/menu_premium_button.h"
#include "game/menus/main/menu_promotions.h"
#include "game/menus/main/menu_records_panel.h"
#include "game/menus/main/menu_shop_window.h"
#include "game/menus/main/menu_showcase.h"
#include "game/menus/main/menu_stage_turning.h"
#include "game/menus/main/social_reward_popup.h"
#include "game/menus/news/news_panel.h"
#include "game/menus/popups/item_offer_popup.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/popups/promo_banner.h"
#include "game/menus/settings/rating_dialog.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/purchase_controller.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/clans/clan_invites_panel.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/friends/friends_window_host.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/leaderboards/leaderboards_window.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_downloads.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/daily/quest_window.h"
#include "game/progression/daily/tracked_quest.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/premium/premium_window.h"
#include "game/progression/quests/quest_progress_sync.h"
#include "game/progression/rewards/reward_box.h"
#include "game/progression/rewards/reward_chest_model.h"
#include "game/progression/skins/skins_sync.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/achievements/achievements_service.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/services/ads/promo_counters.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/busy_overlay.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/storage.h"
#include "game/storage/timed_item_service.h"

namespace quenzo {
namespace {

constexpr char kLoginSource[] = "menu";

void SetIfDiffers(const Ref<GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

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
  if (!menu->PassesGuards(true, false, false, false) || !PopupQueue::get_Instance()) return;
  socialRewardPanel.get_Value()->Show();
}

// A signed-in player's friends list is fetched again at each menu start.
void MenuSocialButtons::GrantSocialPostReward() {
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
  SocialRewardPopup::LoginFinished.Add(this, &MenuSocialButtons::OnSocialLoginFinished);
  FacebookManager::RewardOfferChanged.Add(this, &MenuSocialButtons::OnRewardOfferChanged);
}

void MenuSocialButtons::OnDestroy() {
  SocialRewardPopup::LoginFinished.Remove(this, &MenuSocialButtons::OnSocialLoginFinished);
  FacebookManager::RewardOfferChanged.Remove(this, &MenuSocialButtons::OnRewardOfferChanged);
}

void MenuSocialButtons::RefreshSocialButtons() {
  const bool social = FacebookManager::IsNotWindowsStore();
  const bool microblog = PlatformBridge::IsNotWindowsStore() && PlatformInfo::get_Platform() != PlatformInfo::kAndroid;
  const bool socialIn = FacebookManager::IsLoggedIn();
  const bool microblogIn = microblog && PlatformBridge::IsLoggedIn();
  const int socialReward = Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true);
  const int microblogReward = Storage::GetInt(SocialRewardKeys::MicroblogRewardTakenKey, true);
  SetIfDiffers(socialLoggedInObject, socialIn);
  // The sign-in button stays while signed out; the gift beside it shows while the reward is still to be had.
  SetIfDiffers(socialLoginButton, social && !socialIn);
  SetIfDiffers(socialLoginRewardButton, social && !socialIn && socialReward == 0);
  SetIfDiffers(microblogLoggedInObject, microblogIn);
  SetIfDiffers(microblogLoginButton, microblog && !microblogIn);
  SetIfDiffers(microblogLoginRewardButton, microblog && !microblogIn && microblogReward == 0);
  if (socialNetworkPanel) socialNetworkPanel->SetActive(social);
  if (microblogPanel) microblogPanel->SetActive(microblog);
}

void MenuSocialButtons::OnRewardOfferChanged(bool) {
  MenuBadgeCarousel::RefreshAll();
}

// A sign-in from the reward popup has earned its reward: the popup has done its job, and the badges follow.
void MenuSocialButtons::OnSocialLoginFinished(bool succeeded) {
  if (succeeded && socialRewardPanel.get_IsActive()) socialRewardPanel.get_Value()->Close();
  MenuBadgeCarousel::RefreshAll();
}

}  // namespace quenzo
