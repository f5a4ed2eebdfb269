#include "game/menus/main/menu_records_panel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/platform/store_info.h"
#include "game/items/offers/item_offer_entry.h"
#include "game/localization/localizer.h"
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
#include "game/menus/main/menu_leaderboards_opening.h"
#include "game/menus/main/menu_page_buttons.h"
#include "game/menus/main/menu_premium_button.h"
#include "game/menus/main/menu_promotions.h"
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
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kStatsTotalTerm[] = "menu.statsTotal";
constexpr char kStatsCountTerm[] = "menu.statsBest";

}  // namespace

QUENZO_REGISTER(MenuRecordsPanel);

void MenuRecordsPanel::Describe(Schema<MenuRecordsPanel>& schema) {
  schema.Required("menu", &MenuRecordsPanel::menu)
      .Required("statsButton", &MenuRecordsPanel::statsButton)
      .Required("statsContentButton", &MenuRecordsPanel::statsContentButton)
      .Required("statsPanel", &MenuRecordsPanel::statsPanel)
      .Field("statsCountLabel", &MenuRecordsPanel::statsCountLabel)
      .Field("statsTotalLabel", &MenuRecordsPanel::statsTotalLabel)
      .Method("CloseStatsPanel", &MenuRecordsPanel::CloseStatsPanel);
}

void MenuRecordsPanel::OpenStatsPanel() {
  if (!StoreInfo::RemoteSwitch) {
    if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::StorePrompt);
    return;
  }
  // The Records button stands over the open records, and a tap on it there closes them as their window's close does;
  // opening them again would take the button's place in the dock for the records' own.
  if (statsPanel->activeSelf()) return CloseStatsPanel();
  if (!menu->PassesGuards(true, true, true, false)) return;
  MainMenuController::Click();
  MainMenuController::openTrainingRewardPending = false;
  StartCoroutine(SetStatsPanelShownRoutine(true));
  menu->chestModel->Freeze();
  statsContentParent = statsContentButton->transform()->parent();
  statsContentButton->transform()->SetParent(statsPanel->transform(), false);
  // Over the records' dimmer, lit in its own place while the rest of the dock is hidden: the way the records came.
  statsContentButton->transform()->SetAsLastSibling();

  int total = 0;
  for (const char* key : ProgressKeys::WinsKeys)
    total += Storage::GetInt(key);
  if (statsTotalLabel) statsTotalLabel->set_text(Text::Format("{0}: {1}", Localizer::Get(kStatsTotalTerm), total));
  if (statsCountLabel) {
    statsCountLabel->set_text(Text::Format("{0}: {1}", Localizer::Get(kStatsCountTerm),
                                           PlayerPrefs::GetInt(PreferenceKeys::get_BestArenaRunScorePrefKey())));
  }
}

void MenuRecordsPanel::CloseStatsPanel() {
  StartCoroutine(MainMenuController::ShowLevelBarLaterRoutine());
  StartCoroutine(SetStatsPanelShownRoutine(false));
  menu->chestModel->Unfreeze();
  if (statsContentParent) statsContentButton->transform()->SetParent(statsContentParent, false);
}

Routine MenuRecordsPanel::SetStatsPanelShownRoutine(bool shown) {
  menu->shopWindow->set_LevelBarOnShopClose(shown);
  menu->centralPanel->SetActive(!shown);
  statsPanel->SetActive(shown);
  PlayerExperience::SetLevelBarVisibleIfPresent(shown && !menu->startupCover->activeSelf());
  if (!shown) co_return;
  const Ref<UIButton> button = statsButton->GetComponent<UIButton>();
  if (button) button->set_isEnabled(false);
  co_await NextFrame();
  if (button) button->set_isEnabled(true);
}

}  // namespace quenzo
