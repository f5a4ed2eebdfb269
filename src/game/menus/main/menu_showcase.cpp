#include "game/menus/main/menu_showcase.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "engine/scene/layers.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/platform/platform_helper.h"
#include "game/core/util/game_util.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/items/offers/item_offer_entry.h"
#include "game/match/enemies/scene/store_banner.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/setup/resource_preloader.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/lobby_widgets.h"
#include "game/menus/info/info_panel.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/main_menu_side_buttons.h"
#include "game/menus/main/menu_badges.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/main/menu_leaderboards_opening.h"
#include "game/menus/main/menu_page_buttons.h"
#include "game/menus/main/menu_premium_button.h"
#include "game/menus/main/menu_promotions.h"
#include "game/menus/main/menu_records_panel.h"
#include "game/menus/main/menu_shop_window.h"
#include "game/menus/main/menu_social_buttons.h"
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
#include "game/online/friends/friends_window_host.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/leaderboards/leaderboards_window.h"
#include "game/online/profile/profile_window.h"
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
#include "game/startup/training_state.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/storage.h"
#include "game/storage/timed_item_service.h"

namespace quenzo {
namespace {

constexpr char kItemPreviewPrefix[] = "menus/main/item_preview_";
constexpr float kPreviewDepth = -130;

constexpr char kMenuModelLayer[] = "UI";
constexpr char kShowcasePrefix[] = "menus/main/showcase_";

}  // namespace

QUENZO_REGISTER(MenuShowcase);

void MenuShowcase::Describe(Schema<MenuShowcase>& schema) {
  schema.Required("menu", &MenuShowcase::menu).Required("showcaseAnchor", &MenuShowcase::showcaseAnchor);
}

void MenuShowcase::AttachItemPreview(bool variant) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(std::string(kItemPreviewPrefix) + (variant ? "a" : "b"));
  if (!prefab) return Log::Warning("No item preview to attach");
  const Ref<GameObject> preview = Instantiate(prefab);
  const Ref<GameObject> parent =
      menu->sideButtons.get_IsActive() ? menu->sideButtons.get_Value()->gameObject() : menu->centralPanel;
  preview->transform()->SetParent(parent->transform(), false);
  GameUtil::SetLayerRecursively(preview, menu->centralPanel->layer());
  preview->transform()->set_localPosition({0, 0, kPreviewDepth});
  preview->transform()->set_localRotation(Quaternion::identity);
  preview->transform()->set_localScale(Vector3::one);
}

// What the armoury would stand on the showcase is the premium window; it is a screen, so it opens among the menu's
// windows. Asked by the idle loop (`automatic`), it comes only once after the player's last period has ended.
bool MenuShowcase::AttachShowcaseModel(bool automatic) {
  if (automatic && !(PremiumAccount::get_ExpiredNoticePending() && TrainingState::get_IsTrainingFinished())) {
    return false;
  }
  if (!PremiumWindow::Open(menu->subwindowParent, "")) return false;
  PremiumAccount::set_ExpiredNoticePending(false);
  return true;
}

bool MenuShowcase::HasShowcaseModel() {
  return MainMenuController::instance && MainMenuController::instance->showcase->showcaseAnchor &&
         MainMenuController::instance->showcase->showcaseAnchor->childCount() > 0;
}

Routine MenuShowcase::IdleShowcaseLoop() {
  while (!OnlineServices::Instance || !TimedItemService::instance)
    co_await NextFrame();
  while (true) {
    co_await WaitForSecondsRealtime(1);
    try {
      if (ArmouryVisibility::IsLobbyShown() || !AdScheduler::IsIdleOrMissing()) continue;
      const Ref<PopupQueue> queue = PopupQueue::get_Instance();
      if (queue && queue->get_HasCurrent()) continue;
      const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
      if (shop && shop->IsWindowOpen()) continue;
      if (menu->mainPage->activeInHierarchy() || menu->sideButtons.get_IsActive() || menu->fullPagePanel.get_IsActive())
        continue;
      const Ref<ProfileWindow> profile = ProfileWindow::get_Instance();
      if (profile && profile->get_IsOpen()) continue;
      if (FriendsWindowHost::Instance && FriendsWindowHost::Instance->IsOpen()) continue;
      if (menu->startupCover->activeInHierarchy() || menu->records->statsPanel->activeSelf() ||
          menu->exits->onlinePanel->activeInHierarchy())
        continue;
      if (menu->controlsPage->activeInHierarchy()) continue;
      const Ref<LeaderboardsController> leaderboards = LeaderboardsController::get_Instance();
      if (leaderboards && leaderboards->get_IsOpen()) continue;
      const Ref<ExperienceController> levels = ExperienceController::get_Instance();
      if (levels && levels->get_IsLevelUpWindowShown()) continue;
      if (showcaseAnchor->childCount() != 0) continue;
      if (MenuGuards::IsStoredCountBelowThree()) {
        const int n = Storage::GetInt(ProgressKeys::get_MenuHintRunsKey(), false);
        const Ref<GameObject> model = Instantiate(Resources::Load<GameObject>(kShowcasePrefix + std::to_string(n + 1)));
        model->transform()->SetParent(showcaseAnchor, false);
        GameUtil::SetLayerRecursively(model, LayerMask::NameToLayer(kMenuModelLayer));
        model->transform()->set_localPosition({0, 0, -130});
        model->transform()->set_localRotation(Quaternion::identity);
        model->transform()->set_localScale(Vector3::one);
      } else if (Storage::GetInt(ProgressKeys::get_PremiumOfferEnabledKey(), false) == 1) {
        AttachShowcaseModel(true);
      }
    } catch (const std::exception& error) {
      Log::Warning("The showcase failed: {}", error.what());
    }
  }
}

}  // namespace quenzo
