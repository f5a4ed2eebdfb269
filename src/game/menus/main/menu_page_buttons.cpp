/*
 * Connects the buttons of the menu's central page and dock to their handlers and keeps their look
 * in step with what can be opened. The Wire methods attach clicks to the menu and its helper
 * components, so those references must be set beforehand. RefreshScreenButtons then enables or
 * disables a button by whether its scene or window exists, and can be repeated as windows come and
 * go. The arena button is the exception: its state follows the training and is set where it is
 * wired.
 */
#include "game/menus/main/menu_page_buttons.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/scene_names.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/main/menu_leaderboards_opening.h"
#include "game/menus/main/menu_records_panel.h"
#include "game/menus/main/menu_shop_window.h"
#include "game/online/clans/clan_invites_panel.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/daily/quest_window.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/app_store_info.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr char kStatusButtonName[] = "InviteBadge";

constexpr char kArenaTerm[] = "menu.arena";
constexpr char kArenaLockedTerm[] = "menu.arena.locked";

// Sets the look and the click handler together, so that a button drawn as disabled does not go on
// taking taps, or the reverse. A missing button, or one with only one of the two components, is
// accepted.
void SetEnabled(const Ref<GameObject>& button, bool enabled) {
  if (!button) return;
  if (const Ref<UIButton> look = button->GetComponent<UIButton>()) look->set_isEnabled(enabled);
  if (const Ref<ButtonHandler> handler = button->GetComponent<ButtonHandler>()) handler->isEnabled = enabled;
}

}  // namespace

QUENZO_REGISTER(MenuPageButtons);

void MenuPageButtons::Describe(Schema<MenuPageButtons>& schema) {
  schema.Required("menu", &MenuPageButtons::menu)
      .Field("disabledButtonCover", &MenuPageButtons::disabledButtonCover)
      .Field("onlineButton", &MenuPageButtons::onlineButton)
      .Field("armouryButton", &MenuPageButtons::armouryButton)
      .Field("storeButton", &MenuPageButtons::storeButton)
      .Field("friendsButton", &MenuPageButtons::friendsButton)
      .Field("campaignButton", &MenuPageButtons::campaignButton)
      .Field("settingsButton", &MenuPageButtons::settingsButton)
      .Field("lanButton", &MenuPageButtons::lanButton)
      .Field("trainingButton", &MenuPageButtons::trainingButton)
      .Field("profileButton", &MenuPageButtons::profileButton)
      .Field("leaderboardsButton", &MenuPageButtons::leaderboardsButton)
      .Field("questsButton", &MenuPageButtons::questsButton)
      .Field("clansButton", &MenuPageButtons::clansButton)
      .Field("statusButtonSource", &MenuPageButtons::statusButtonSource)
      .Field("newsButton", &MenuPageButtons::newsButton);
}

Ref<GameObject> MenuPageButtons::FindStatusButton() const {
  if (!statusButtonSource) return nullptr;
  // The badge is found by its object name, so renaming it in the prefab makes this return null,
  // and RefreshStatusButton then does nothing.
  const Ref<Transform> badge = statusButtonSource->transform()->Find(kStatusButtonName);
  return badge ? badge->gameObject() : nullptr;
}

// Shown while the last list of clan invitations that came holds one at least.
void MenuPageButtons::RefreshStatusButton() {
  const Ref<GameObject> badge = statusButtonLookup.get_Value();
  if (!badge) return;
  const bool invited = ClanInvitesPanel::HasInvitations();
  // Compares first, so that repeated refreshes do not switch an object that is already in the
  // right state.
  if (badge->activeSelf() != invited) badge->SetActive(invited);
}

// The one table of which handler each button of the central page calls.
void MenuPageButtons::WireButtons() {
  WireButton(onlineButton, &*menu->exits, &MenuExits::OnConnectButton);
  WireButton(armouryButton, &*menu, &MainMenuController::OpenLobbyHub);
  // Outside the standard store the shop button is hidden altogether, not greyed out, and gets no
  // handler.
  if (AppStoreInfo::get_IsStandardStore()) {
    WireButton(storeButton, &*menu->shopWindow, &MenuShopWindow::OnShopButton);
  } else if (storeButton) {
    storeButton->SetActive(false);
  }
  WireButton(campaignButton, &*menu->exits, &MenuExits::OnCampaignButton);
  WireButton(settingsButton, &*menu, &MainMenuController::OpenSettingsPage);
  WireButton(lanButton, &*menu->exits, &MenuExits::OnSceneButton);
}

void MenuPageButtons::WireDockButtons() {
  WireButton(friendsButton, &*menu->exits, &MenuExits::OnFeatureButton);
  // This field holds a component with its own Clicked event, not a plain object, so the handler is
  // added to it directly and the null check is made here.
  if (clansButton) clansButton->Clicked.Add(&*menu->exits, &MenuExits::OnClansButton);
  // OnLeaderboardsButton stands in for OpenLeaderboards because a pointer to a member function
  // does not carry its default argument, and a click has no tab to give.
  WireButton(leaderboardsButton, &*menu->leaderboardsOpening, &MenuLeaderboardsOpening::OnLeaderboardsButton);
  WireButton(profileButton, &*menu, &MainMenuController::OnProfileButton);
  WireButton(menu->records->statsContentButton, &*menu->records, &MenuRecordsPanel::OpenStatsPanel);
  WireButton(newsButton, &*menu, &MainMenuController::OpenNewsPanel);
}

void MenuPageButtons::WireTrainingButton() {
  if (!trainingButton) return;
  WireButton(trainingButton, &*menu->exits, &MenuExits::OnArenaButton);
  const bool open = TrainingState::get_IsTrainingFinished();
  // Evaluated only when this method runs; RefreshScreenButtons leaves this button alone, so
  // finishing the training shows here only after another call.
  SetEnabled(trainingButton, open);
  // While it is shut, the button says when it opens: with the level-up that ends the first matches.
  const Ref<Transform> caption = trainingButton->transform()->Find("Label");
  const Ref<UILabel> label = caption ? caption->GetComponent<UILabel>() : nullptr;
  // The button is already wired and its state set at this point, so a prefab without a caption
  // loses only the text.
  if (!label) return;
  std::string text = Localizer::Get(kArenaTerm);
  if (!open) {
    // The next level is named as the one that opens the arena: at level 1 the second line says 2.
    // Without a PlayerExperience the level is taken as 1.
    const int level = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
    // The pattern comes from the translations at run time, hence fmt::runtime. A translation with
    // a malformed placeholder makes fmt throw instead of failing the build.
    text += "\n" + fmt::format(fmt::runtime(Localizer::Get(kArenaLockedTerm)), level + 1);
  }
  label->set_text(text);
}

// A screen that is not in this build leaves its button disabled; it enables itself once the screen is there.
void MenuPageButtons::RefreshScreenButtons() {
  SetEnabled(onlineButton, SceneManager::Exists(ConnectSceneNames::kConnect));
  // Shares the connect scene with the online button, so both are enabled or disabled together.
  SetEnabled(lanButton, SceneManager::Exists(ConnectSceneNames::kConnect));
  SetEnabled(campaignButton, SceneManager::Exists(SceneNames::kChooseBox));
  // Windows that live as objects are tested by their instance, not by a scene. Their buttons stay
  // disabled until the instance exists and this method runs again.
  SetEnabled(armouryButton, static_cast<bool>(LobbyHub::Instance));
  SetEnabled(friendsButton, SceneManager::Exists(SceneNames::kFriends));
  SetEnabled(profileButton, static_cast<bool>(ProfileWindow::get_Instance()));
  SetEnabled(leaderboardsButton, static_cast<bool>(LeaderboardsController::get_Instance()));
  if (questsButton) SetEnabled(questsButton->gameObject(), static_cast<bool>(QuestWindowHost::get_Instance()));
  if (clansButton) SetEnabled(clansButton->gameObject(), SceneManager::Exists(SceneNames::kClans));
  // Has to follow the update of lanButton above, since it reads the state just set there. The
  // cover shows only while that button is disabled; without a UIButton on it the cover is hidden.
  if (disabledButtonCover && lanButton) {
    const Ref<UIButton> look = lanButton->GetComponent<UIButton>();
    disabledButtonCover->SetActive(look && !look->isEnabled());
  }
}

}  // namespace quenzo
