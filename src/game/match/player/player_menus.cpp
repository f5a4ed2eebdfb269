/*
 * Moves the local player between play and the pause menu, shop, score table and chat. Opening the
 * pause menu, table or chat releases held controls and drops the interface events, and closing it
 * subscribes to them again. The open flags kept here, with the pause state asked of PauseToggle,
 * decide when touch controls may return. The back key opens no menu itself: it sets
 * cursorReleased, which the PauseRequestLoop coroutine turns into a pause a frame later. BindMenus
 * starts that coroutine, and TearDown undoes the bindings and any pause still on.
 */
#include "game/match/player/player_menus.h"

#include "engine/audio/audio_clip.h"
#include "engine/base/guard.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/character_controller.h"
#include "game/items/registry/item_record.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/chat_button.h"
#include "game/match/hud/chat_window.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/screen_label.h"
#include "game/match/killer/opponent_info_window.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/touch/touch_button.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/touch/touch_joystick.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/pause/gated_action_button.h"
#include "game/menus/pause/match_menu.h"
#include "game/menus/pause/multiplayer_action_button.h"
#include "game/menus/pause/pause_toggle.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/event_button.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"
#include "game/storage/prefs/pause_options.h"

namespace quenzo {

using namespace player_support;

namespace {

// Restarts whatever the panel does when it appears.
void Reshow(const Ref<GameObject>& panel, bool shown) {
  // A hidden panel stays hidden even with `shown` true: this restarts a panel, it does not open
  // one. With `shown` false a visible panel ends up hidden.
  if (!IsShown(panel)) return;
  panel->SetActive(false);
  panel->SetActive(shown);
}

void SetSticksEnabled(bool enabled) {
  if (TouchControlRoot::padControl) TouchControlRoot::padControl->SetEnabled(enabled);
  if (TouchControlRoot::blockSource) TouchControlRoot::blockSource->SetActiveState(enabled);
}

}  // namespace

QUENZO_REGISTER(PlayerMenus);

void PlayerMenus::Describe(Schema<PlayerMenus>& schema) {
  schema.Required("player", &PlayerMenus::player)
      .Field("chatWindowPrefab", &PlayerMenus::chatWindowPrefab)
      .Field("pauseSound", &PlayerMenus::pauseSound);
}

void PlayerMenus::RegisterBackKey() {
  // The handle is kept so that TearDown can give the key back.
  backKey = BackButtonStack::get_Instance()->Register(this, &PlayerMenus::CursorLockCheck, "Player");
}

void PlayerMenus::BindMenus() {
  pauseMenu = PauseToggle::instance;
  // Stays null outside a networked match, and OpenScoreTable then does nothing.
  if (player->isMultiplayer) scoreTable = MatchTableScreen::instance;
  StartCoroutine(&PlayerMenus::PauseRequestLoop);
  SetPlayerUiBindings();
}

void PlayerMenus::TearDown() {
  // The time scale is global and outlives this player, so leaving while paused has to set it back
  // or the next scene would start frozen.
  if (pauseMenu && pauseMenu->get_IsPaused()) {
    pauseMenu->set_IsPaused(false);
    Time::set_timeScale(1);
  }
  UnbindPlayerUi();
  backKey.Dispose();
}

void PlayerMenus::SetPlayerUiBindings() {
  // Clearing first lets this be called when already bound, as ReturnFromShop may do, without
  // leaving a handler subscribed twice. It also switches the sticks off, so they are enabled again
  // at the end.
  UnbindPlayerUi();
  GatedActionButton::Pressed.Add(this, &PlayerMenus::OnAppInterrupted);
  ScreenLabel::Updated.Add(this, &PlayerMenus::OnPauseButton);
  MultiplayerActionButton::Pressed.Add(this, &PlayerMenus::OpenScoreTable);
  EventButton::Clicked.Add(this, &PlayerMenus::OpenScoreTable);
  ChatButton::clicked.Add(this, &PlayerMenus::OpenChatWindow);
  SetSticksEnabled(true);
}

void PlayerMenus::UnbindPlayerUi() {
  GatedActionButton::Pressed.RemoveAll(this);
  ScreenLabel::Updated.RemoveAll(this);
  MultiplayerActionButton::Pressed.RemoveAll(this);
  EventButton::Clicked.RemoveAll(this);
  ChatButton::clicked.RemoveAll(this);
  SetSticksEnabled(false);
}

void PlayerMenus::SetControlsVisible(bool visible) {
  if (const Ref<TouchJoystick>& stick = TouchControlRoot::padControl; stick && !visible) {
    stick->transform()->parent()->gameObject()->SetActive(false);
  }
  SetSticksEnabled(visible);
  const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  if (!controls) return;
  if (visible) return controls->EnableControls();
  controls->gameObject()->SetActive(false);
  controls->DisableControls();
}

// Lets go of whatever was held when a menu takes over.
void PlayerMenus::ReleaseControls() {
  // The jump requests below are flags that wait to be used: left set, a jump asked for just before
  // the menu opened could still happen after it closes.
  player->weaponFiring->OnTriggerReleased(true);
  if (TouchControlRoot::blockSource) TouchControlRoot::blockSource->pressureJumpRequested = false;
  if (const Ref<TouchControls>& controls = TouchControlRoot::touchControls) {
    controls->jumpRequested = false;
    controls->look.InvokeAction();
  }
}

bool PlayerMenus::IsAnyMenuOpen() const {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  // A shop or pause menu that does not exist counts as closed.
  return scoreTableOpen || chatOpen || ArmouryVisibility::IsLobbyShown() || (shop && shop->IsWindowOpen()) ||
         (pauseMenu && pauseMenu->get_IsPaused());
}

void PlayerMenus::SetShopOpen(bool open) {
  shopOpen = open;
  ArmouryVisibility::SetLobbyShown(open);
  const Ref<ItemPrefab>& item = player->heldItem->item;
  if (!item) return;
  // The item stays hidden if the match menu is still up after the shop closes, whereas its humming
  // follows the shop alone.
  Show(item->get_AnimationHost(), !open && !MatchMenu::get_IsShown());
  SetHumming(item, !open);
}

void PlayerMenus::ToggleShop() {
  // This flips shopOpen, so the test below already reads the new state.
  SetShopOpen(!shopOpen);
  if (shopOpen) {
    if (PauseOptions::overlayOnPause) BusyOverlay::Show(true);
    // Time stops only offline; in a networked match the others play on.
    if (!player->isMultiplayer) Time::set_timeScale(0);
    return;
  }
  if (const Ref<MatchHud>& hud = player->hud) {
    Reshow(hud->pausedControlsPanel, !InTrainingStep(TrainingStep::TrainingLevel));
    Reshow(hud->pausePanel, true);
  }
  BusyOverlay::Show(false);
  // If the pause menu is still open, time stays stopped and TogglePauseMenu restarts it on
  // closing.
  if (!pauseMenu || !pauseMenu->get_IsPaused()) Time::set_timeScale(1);
}

void PlayerMenus::OpenShopFromMenu() {
  ToggleShop();
  openedFromPauseMenu = true;
}

void PlayerMenus::ReturnFromShop() {
  // The test keeps a shop that is already closed from being opened by the toggle.
  if (shopOpen) ToggleShop();
  SetPlayerUiBindings();
  // The flag is used up here, so the pause panel comes back once for each visit made through
  // OpenShopFromMenu.
  if (!std::exchange(openedFromPauseMenu, false)) return;
  if (player->hud) Show(player->hud->pausePanel, true);
  ShowLevelBar(true);
}

void PlayerMenus::OnPauseButton() {
  ReleaseControls();
  if (InTrainingStep(TrainingStep::TrainingLevel)) {
    const bool beingTaught = TrainingState::taughtStage == TrainingStage::Pause;
    TrainingState::completedStage = beingTaught ? TrainingStage::Pause : TrainingStage::Zoom;
    if (beingTaught) PlayerController::TrainingPaused.Raise();
  }
  // The check comes late on purpose of order: a dead player still has his controls released and
  // his training stage recorded, but opens nothing.
  if (player->vitals->health <= 0) return;
  ToggleShop();
  // Passing false leaves the pause panel, main panel and level bar as they are, since the shop is
  // toggled along with the pause.
  TogglePauseMenu(false);
  player->PlaySound(pauseSound);
}

void PlayerMenus::OnAppInterrupted() {
  // This toggles: reached while the game is paused, it closes the menu. Both the gated button and
  // PauseRequestLoop come through here.
  if (player->vitals->health > 0) TogglePauseMenu(true);
}

void PlayerMenus::TogglePauseMenu(bool showLevelBar) {
  ReleaseControls();
  // Looked up again in case the pause menu did not exist yet when BindMenus ran.
  if (!pauseMenu) pauseMenu = PauseToggle::instance;
  if (!pauseMenu) return Log::Warning("The match has no pause menu");

  // The new state is the opposite of what PauseToggle reports, so no second copy of it can drift.
  const bool open = !pauseMenu->get_IsPaused();
  pauseMenu->set_IsPaused(open);
  if (player->heldItem->item) Show(player->heldItem->item->get_AnimationHost(), !open);
  const Ref<MatchHud>& hud = player->hud;
  // The placement panel is hidden during the pause and returns only if it was marked open.
  if (hud) Show(hud->placement->placementPanel, !open && hud->placement->placementPanelOpen);
  if (hud && showLevelBar) {
    Show(hud->pausePanel, open);
    Show(hud->mainPanel, !open);
    ShowLevelBar(open);
  }
  // Opening in a networked match leaves time alone. Closing sets the scale to 1 in either kind of
  // match, and offline opening sets it to 0.
  if (!open || !player->isMultiplayer) {
    Time::set_timeScale(open ? 0 : 1);
    TrainingState::pauseMenuOpen = open && InTrainingStep(TrainingStep::TrainingLevel);
  }
  if (open) {
    UnbindPlayerUi();
  } else {
    SetPlayerUiBindings();
  }
}

void PlayerMenus::OpenScoreTable() {
  if (player->get_IsDead() || !scoreTable) return;
  ReleaseControls();
  UnbindPlayerUi();
  scoreTableOpen = true;
  Show(scoreTable->teamWinBanner, false);
  Show(scoreTable->teamLossBanner, false);
  scoreTable->ShowWaitingPanel();
  if (player->hud) player->hud->gameObject()->SetActive(false);
}

void PlayerMenus::CloseScoreTable() {
  SetPlayerUiBindings();
  // Must be false before ShowTouchControlsAgain, which does nothing while any menu counts as open.
  scoreTableOpen = false;
  if (player->hud) player->hud->gameObject()->SetActive(true);
  ShowTouchControlsAgain();
}

Ref<GameObject> PlayerMenus::OpenChatWindow() {
  // Callers can get null back, when the player is dead or no prefab is set.
  if (player->get_IsDead() || !chatWindowPrefab) return nullptr;
  ReleaseControls();
  UnbindPlayerUi();
  chatOpen = true;
  // Forgets an earlier chat's Escape, so that it cannot swallow a back key press meant for this
  // one.
  chatClosedByEscape = false;
  if (player->hud) player->hud->gameObject()->SetActive(false);
  Show(player->heldItem->model, false);
  if (player->mounts->mounted) Show(player->mounts->Body(), false);
  return Instantiate(chatWindowPrefab);
}

void PlayerMenus::OnChatClosed() {
  chatOpen = false;
  // Covers Escape still held as well as released in this very frame; CursorLockCheck then ignores
  // the one press that closed the chat.
  chatClosedByEscape = Input::GetKey(KeyCode::Escape) || Input::GetKeyUp(KeyCode::Escape);
  SetPlayerUiBindings();
  if (player->hud) player->hud->gameObject()->SetActive(true);
  Show(player->mounts->mounted || player->mounts->riding ? player->mounts->Body() : nullptr, true);
  // On a mount the held item stays hidden, as the mount's own weapon is shown in its place.
  Show(player->heldItem->model, !player->mounts->mounted);
  ShowTouchControlsAgain();
}

// A player who came back to life under the table or the chat had his touch controls left off, as the respawn leaves
// them to the menu: they come back as the last menu closes. The pause menu brings its own back as it closes.
void PlayerMenus::ShowTouchControlsAgain() {
  const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  if (!controls || player->get_IsDead() || IsAnyMenuOpen()) return;
  controls->gameObject()->SetActive(true);
}

void PlayerMenus::CursorLockCheck() {
  if (!player->IsLocalAuthority()) return;
  // The chat closes first, and a mouse that it kept for the game stays captured. The chat's field may have closed it
  // already as the key went down: the key's release is then that close's, not a request for the pause.
  if (std::exchange(chatClosedByEscape, false)) return;
  if (ChatWindow::instance) {
    ChatWindow::instance->Close(false);
    // Closing may have set the flag through OnChatClosed. This press is already spent, so left set
    // it would swallow the next one.
    chatClosedByEscape = false;
    return;
  }
  if (!Cursor::visible) {
    // Freeing a hidden cursor also files a pause request for PauseRequestLoop.
    cursorReleased = true;
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
    return;
  }
  // With the score table open, a press goes no further than freeing the cursor.
  if (scoreTableOpen) return;
  if (const auto killerWindow = OpponentInfoWindow::get_Current();
      killerWindow && IsShown(killerWindow->gameObject())) {
    return killerWindow->CloseAndRespawn();
  }
  if (!shopOpen && !Cursor::IsCaptured()) cursorReleased = true;
}

// A request takes effect a frame after it was seen, when whatever else handles the same key has done so.
Routine PlayerMenus::PauseRequestLoop() {
  while (true) {
    const bool requested = std::exchange(cursorReleased, false);
    // Frame one: requested is true and pauseRequestSeen was false, so nothing is due. Frame two:
    // requested is false and pauseRequestSeen was true, so the pause is due. Requests in
    // successive frames put it off until the first frame without one.
    const bool due = std::exchange(pauseRequestSeen, requested) && !requested;
    const Ref<MatchHud>& hud = player->hud;
    // A request that falls due while the shop or the transition overlay is up is dropped, not kept
    // for later.
    if (due && !shopOpen && hud && hud->pausePanel && !IsShown(hud->transitionOverlay)) {
      Guard(this, "opening the pause menu", [this] { OnAppInterrupted(); });
    }
    co_await NextFrame();
  }
}

}  // namespace quenzo
