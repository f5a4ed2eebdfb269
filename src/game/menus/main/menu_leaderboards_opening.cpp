#include "game/menus/main/menu_leaderboards_opening.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/errors.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/items/offers/item_offer_entry.h"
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
#include "game/menus/main/menu_exits.h"
#include "game/menus/main/menu_page_buttons.h"
#include "game/menus/main/menu_premium_button.h"
#include "game/menus/main/menu_promotions.h"
#include "game/menus/main/menu_records_panel.h"
#include "game/menus/main/menu_shop_window.h"
#include "game/menus/main/menu_showcase.h"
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

namespace quenzo {

QUENZO_REGISTER(MenuLeaderboardsOpening);

void MenuLeaderboardsOpening::Describe(Schema<MenuLeaderboardsOpening>& schema) {
  schema.Required("menu", &MenuLeaderboardsOpening::menu);
}

void MenuLeaderboardsOpening::OpenLeaderboards(std::optional<int> tab) {
  if (!menu->centralPanel->activeInHierarchy() || !menu->PassesGuards(true, false, false, true)) return;
  StartCoroutine(OpenLeaderboardsRoutine(tab));
}

// The window is laid out unseen until its tabs are ready, then takes the central panel's place until it is closed.
Routine MenuLeaderboardsOpening::OpenLeaderboardsRoutine(std::optional<int> requestedTab) {
  menu->set_WindowOpening(true);
  // While the window is laid out unseen the indicator says that it comes, and the menu under it takes no tap and no
  // back key. Its input comes back however the routine ends: finished, refused, or stopped while it waits.
  BusyOverlay::Show(true);
  struct UnlockOnExit {
    Ref<MainMenuController> menu;
    ~UnlockOnExit() {
      if (menu) menu->set_WindowOpening(false);
      BusyOverlay::Show(false);
    }
  } const unlock{menu};
  const Ref<LeaderboardsController> controller = LeaderboardsController::get_Instance();
  if (controller) controller->Show();
  const Ref<LeaderboardsWindow> window = controller ? controller->get_Window() : nullptr;
  if (!menu->centralPanel || !window || !menu->centralPanel->activeInHierarchy() ||
      window->gameObject()->activeInHierarchy())
    co_return;
  const Task<bool> closed = controller->GetClosedTask();
  StartCoroutine(WaitForTaskThenInvoke(closed, [self = menu, window] {
    if (window) window->gameObject()->SetActive(false);
    if (self) self->centralPanel->SetActive(true);
  }));
  controller->RefreshOwnEntry();

  window->gameObject()->SetActive(true);
  const Ref<UIPanel> panel = controller->get_Panel();
  if (panel) panel->set_alpha(std::nextafter(0.0f, 1.0f));
  while (window && !window->get_IsLayoutReady())
    co_await NextFrame();
  // A window gone while it was laid out leaves the menu as it is, in view.
  if (!window) co_return;
  window->SelectTab(requestedTab.value_or(LeaderboardsWindow::StoredTab()));
  menu->centralPanel->SetActive(false);
  if (panel) panel->set_alpha(1);
}

Routine MenuLeaderboardsOpening::WaitForTaskThenInvoke(AnyTask task, std::function<void()> action) {
  if (!task) throw ArgumentError("task: there is no task to wait for");
  if (!action) co_return;
  while (!task.IsCompleted())
    co_await NextFrame();
  action();
}

}  // namespace quenzo
