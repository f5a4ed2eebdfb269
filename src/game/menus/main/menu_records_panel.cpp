/*
 * Opens and closes the records over the menu and fills in their two figures. Opening swaps the
 * central panel for the records, freezes the chest model and lends the dock's button to the
 * records panel, so that the same button can close them. Closing undoes each of these, which is
 * why the two methods have to be changed together. Both share one routine for the panels and the
 * level bar.
 */
#include "game/menus/main/menu_records_panel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/platform/store_info.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_shop_window.h"
#include "game/menus/popups/popup_queue.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rewards/reward_chest_model.h"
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
  // With the switch off the records stay shut, and a store prompt is queued in their place if
  // there is a popup queue.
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
  // Read before the button is moved, since CloseStatsPanel needs the old parent to put it back.
  // Reading it after the move would give the records panel itself.
  statsContentParent = statsContentButton->transform()->parent();
  statsContentButton->transform()->SetParent(statsPanel->transform(), false);
  // Over the records' dimmer, lit in its own place while the rest of the dock is hidden: the way the records came.
  statsContentButton->transform()->SetAsLastSibling();

  // Added up afresh from storage at each opening: stored wins of 4, 0 and 7 show as 11. The
  // figures don't change while the panel stays open.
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
  // The parent is null until the records have been opened once, and the button then stays where it
  // is.
  if (statsContentParent) statsContentButton->transform()->SetParent(statsContentParent, false);
}

Routine MenuRecordsPanel::SetStatsPanelShownRoutine(bool shown) {
  // While this is set, MenuShopWindow::Update keeps the level bar visible whenever the shop is
  // closed, so it has to follow the records both ways.
  menu->shopWindow->set_LevelBarOnShopClose(shown);
  menu->centralPanel->SetActive(!shown);
  statsPanel->SetActive(shown);
  // Opening shows the level bar unless the start-up cover is still up; closing passes false and
  // hides it.
  PlayerExperience::SetLevelBarVisibleIfPresent(shown && !menu->startupCover->activeSelf());
  if (!shown) co_return;
  const Ref<UIButton> button = statsButton->GetComponent<UIButton>();
  // The button takes no click in the frame that opens the records and is enabled again on the
  // next. A statsButton without a UIButton is passed over.
  if (button) button->set_isEnabled(false);
  co_await NextFrame();
  if (button) button->set_isEnabled(true);
}

}  // namespace quenzo
