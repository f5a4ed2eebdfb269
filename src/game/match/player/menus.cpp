/*
 * Moves the local player between play and the menus laid over it: the pause menu, the two
 * overlays, the lobby and the chat. Opening a menu lets go of held controls and unbinds the
 * on-screen buttons, and closing it binds them again. Two pause states run side by side, the
 * player's isPaused and the pause menu's own, and both touch the time scale, so the order in which
 * they are toggled matters. Cursor checks don't open the menu themselves but leave a request that
 * PauseRequestLoop picks up. Leaving and returning to the app settles the penalty for quitting a
 * match.
 */
#include "engine/animation/animation.h"
#include "engine/base/guard.h"
#include "engine/input/cursor.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/character_controller.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/items/registry/item_record.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/chat_button.h"
#include "game/match/hud/chat_window.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/screen_label.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/results/match_menu.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/touch/touch_button.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/touch/touch_joystick.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/pause/gated_action_button.h"
#include "game/menus/pause/multiplayer_action_button.h"
#include "game/menus/pause/opponent_info_window.h"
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
  // A panel that is already hidden is left alone, even if `shown` is true: this can restart or
  // hide a panel but never bring one up.
  if (!IsShown(panel)) return;
  panel->SetActive(false);
  panel->SetActive(shown);
}

void SetSticksEnabled(bool enabled) {
  if (TouchControlRoot::padControl) TouchControlRoot::padControl->SetEnabled(enabled);
  if (TouchControlRoot::blockSource) TouchControlRoot::blockSource->SetActiveState(enabled);
}

}  // namespace

// Unbinding first keeps a repeated call from leaving two handlers on one button. It also turns the
// sticks off, so they have to be enabled at the end.
void PlayerController::SetPlayerUiBindings() {
  UnbindPlayerUi();
  GatedActionButton::Pressed.Add(this, &PlayerController::OnAppInterrupted);
  ScreenLabel::Updated.Add(this, &PlayerController::OnPauseButton);
  MultiplayerActionButton::Pressed.Add(this, &PlayerController::OpenOverlay);
  EventButton::Clicked.Add(this, &PlayerController::OpenOverlay);
  ChatButton::clicked.Add(this, &PlayerController::OpenOverlayScreen);
  SetSticksEnabled(true);
}

void PlayerController::UnbindPlayerUi() {
  GatedActionButton::Pressed.RemoveAll(this);
  ScreenLabel::Updated.RemoveAll(this);
  MultiplayerActionButton::Pressed.RemoveAll(this);
  EventButton::Clicked.RemoveAll(this);
  ChatButton::clicked.RemoveAll(this);
  SetSticksEnabled(false);
}

void PlayerController::SetControlsVisible(bool visible) {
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
void PlayerController::ReleaseControls() {
  OnTriggerReleased(true);
  // Jump requests are flags read later. Left set, a jump pressed just before the menu opened would
  // still be waiting when play resumes.
  if (TouchControlRoot::blockSource) TouchControlRoot::blockSource->pressureJumpRequested = false;
  if (const Ref<TouchControls>& controls = TouchControlRoot::touchControls) {
    controls->jumpRequested = false;
    controls->InvokeAction();
  }
}

// The two overlay flags are separate because each overlay has its own opener. A shop or pause menu
// that doesn't exist counts as closed.
bool PlayerController::IsAnyMenuOpen() const {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  return menuOverlayOpen || menuOverlayOpen2 || LobbyHub::IsLobbyShown() || (shop && shop->IsWindowOpen()) ||
         (pauseMenu && pauseMenu->get_IsPaused());
}

// The lobby follows the pause even when the player holds no item. The item comes back only if the
// match menu isn't up, since that menu hides it as well.
void PlayerController::SetPaused(bool paused) {
  isPaused = paused;
  LobbyHub::SetLobbyShown(paused);
  if (!currentItemPrefab) return;
  Show(currentItemPrefab->get_AnimationHost(), !paused && !MatchMenu::get_IsShown());
  SetHumming(currentItemPrefab, !paused);
}

void PlayerController::TogglePause() {
  SetPaused(!isPaused);
  if (isPaused) {
    if (PauseOptions::overlayOnPause) BusyOverlay::Show(true);
    // Time stops only when playing alone. In a multiplayer match the others play on, so the clock
    // must keep running under the menu.
    if (!isMultiplayer) Time::set_timeScale(0);
    return;
  }
  if (hud) {
    // In the training level the controls panel goes off and stays off, while the pause panel is
    // restarted as usual.
    Reshow(hud->pausedControlsPanel, !InTrainingStep(TrainingState::kTrainingLevelStep));
    Reshow(hud->pausePanel, true);
  }
  BusyOverlay::Show(false);
  // An open pause menu holds time still by itself. Restarting time here would let the game run
  // beneath it, so that is left to TogglePauseMenu when it closes.
  if (!pauseMenu || !pauseMenu->get_IsPaused()) Time::set_timeScale(1);
}

void PlayerController::OpenOverlayFromMenu() {
  TogglePause();
  overlayOpenedFromMenu = true;
}

// The controls are released and the training stage is noted even for a dead player, but he gets no
// menu.
void PlayerController::OnPauseButton() {
  ReleaseControls();
  if (InTrainingStep(TrainingState::kTrainingLevelStep)) {
    const bool beingTaught = TrainingState::stageCounter == TrainingState::kPauseStage;
    TrainingState::completedStage = beingTaught ? TrainingState::kPauseStage : TrainingState::kZoomStage;
    if (beingTaught) TrainingPaused.Raise();
  }
  if (health <= 0) return;
  // Both toggles are needed, in this order. When resuming alone, TogglePause clears isPaused but
  // finds the menu still open and leaves time at 0. TogglePauseMenu then closes the menu and sets
  // time to 1.
  TogglePause();
  TogglePauseMenu(false);
  PlaySound(pauseObject);
}

void PlayerController::OnAppInterrupted() {
  if (health > 0) TogglePauseMenu(true);
}

void PlayerController::TogglePauseMenu(bool showLevelBar) {
  ReleaseControls();
  // The menu is looked up on first need and kept. Without one, the controls have been released but
  // nothing else changes.
  if (!pauseMenu) pauseMenu = PauseToggle::instance;
  if (!pauseMenu) return Log::Warning("The match has no pause menu");

  const bool open = !pauseMenu->get_IsPaused();
  pauseMenu->set_IsPaused(open);
  if (currentItemPrefab) Show(currentItemPrefab->get_AnimationHost(), !open);
  // The placement panel returns only if it was open before, as placementPanelOpen remembers the
  // choice while the menu covers it.
  if (hud) Show(hud->placementPanel, !open && hud->placementPanelOpen);
  if (hud && showLevelBar) {
    Show(hud->pausePanel, open);
    Show(hud->mainPanel, !open);
    ShowLevelBar(open);
  }
  // Closing restores time in every kind of match, but opening stops it only when playing alone. In
  // multiplayer, opening leaves both the time scale and the training flag untouched.
  if (!open || !isMultiplayer) {
    Time::set_timeScale(open ? 0 : 1);
    TrainingState::pausedFlag = open && InTrainingStep(TrainingState::kTrainingLevelStep);
  }
  if (open) {
    UnbindPlayerUi();
  } else {
    SetPlayerUiBindings();
  }
}

// Suspending the app counts as leaving: the tally is saved and the loss applied at once, because
// the app may never come back. A return to the same room refunds it.
void PlayerController::OnAppSuspendChanged(bool suspended) {
  if (!IsLocalOnline()) return;
  if (!suspended) {
    // The room is tested first, so outside a room the pending mark isn't used up and a later
    // return can still bring the refund.
    if (PhotonNetwork::inRoom() && std::exchange(leavePenaltyPending, false)) RefundLeavePenalty();
    return;
  }
  SaveMatchTally();
  // Only these modes forgive an early exit, and only up to leaveGraceSeconds of play. In the
  // others the penalty applies from the first second.
  const bool hasGrace =
      sessionScorePenaltyMode || sessionTeamMode || GlobalDefinitions::isMode4 || GlobalDefinitions::isMode5;
  if (!networkPlayer || (hasGrace && totalPlayTime <= RulesOfPlay::Get().leaveGraceSeconds)) return;
  // Only a real loss is marked for refund. If the change costs 0 points, coming back gives
  // nothing.
  leavePenaltyPending = networkPlayer->ApplyLeagueChange(true).get_PointsGained() < 0;
}

void PlayerController::OpenOverlay() {
  if (isDead || !overlayPanel) return;
  ReleaseControls();
  UnbindPlayerUi();
  menuOverlayOpen = true;
  Show(overlayPanel->teamWinBanner, false);
  Show(overlayPanel->teamLossBanner, false);
  overlayPanel->ShowWaitingPanel();
  if (hud) hud->gameObject()->SetActive(false);
}

// Undoes OpenOverlay. It doesn't clear menuOverlayOpen2, which belongs to the other overlay.
void PlayerController::CloseOverlay() {
  SetPlayerUiBindings();
  menuOverlayOpen = false;
  if (hud) hud->gameObject()->SetActive(true);
}

// The caller gets the new screen, or null if the player is dead or there is no template. The item
// in hand and the mount are hidden too, unlike in OpenOverlay.
Ref<GameObject> PlayerController::OpenOverlayScreen() {
  if (isDead || !overlayTemplate) return nullptr;
  ReleaseControls();
  UnbindPlayerUi();
  menuOverlayOpen2 = true;
  if (hud) hud->gameObject()->SetActive(false);
  Show(currentItemObject, false);
  if (isMounted) Show(MountBody(), false);
  return Instantiate(overlayTemplate);
}

// Does one thing per call, in order of what lies on top: frees a hidden cursor, closes the
// killer's window, closes the chat, and only then asks for the pause menu. The early returns keep
// a single key press from closing the chat and pausing as well.
void PlayerController::CursorLockCheck() {
  if (overlayObject || !IsLocalAuthority()) return;
  if (!Cursor::visible) {
    cursorReleased = true;
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
    return;
  }
  if (menuOverlayOpen) return;
  if (const auto killerWindow = OpponentInfoWindow::get_Current();
      killerWindow && IsShown(killerWindow->gameObject())) {
    return killerWindow->CloseAndRespawn();
  }
  if (ChatWindow::instance) return ChatWindow::instance->Close(false);
  if (!isPaused && !Cursor::IsCaptured()) cursorReleased = true;
}

// A request takes effect a frame after it was seen, when whatever else handles the same key has done so.
Routine PlayerController::PauseRequestLoop() {
  while (true) {
    // Say cursorReleased is set before frame 1. Frame 1 moves it to pauseRequestSeen and finds
    // nothing due; frame 2 sees no new request and the old one, so it is due. Requests repeated
    // every frame keep putting it off until the first frame without one.
    const bool requested = std::exchange(cursorReleased, false);
    const bool due = std::exchange(pauseRequestSeen, requested) && !requested;
    if (due && !isPaused && hud && hud->pausePanel && !IsShown(hud->transitionOverlay)) {
      Guard(this, "opening the pause menu", [this] { OnAppInterrupted(); });
    }
    co_await NextFrame();
  }
}

void PlayerController::DisablePlayer() {
  appearance->DisableMovement();
  if (const Ref<Animation> animation = AnimationOf(currentItemPrefab)) animation->set_enabled(false);
  Show(muzzleFlashHolder, false);
  myTransform->GetComponent<CharacterController>()->set_enabled(false);
  set_enabled(false);
}

// The time is noted even when no callback is registered for the key.
void PlayerController::NotifyItemCallback(const std::string& itemKey) {
  if (const auto callback = itemCallbacks.find(itemKey); callback != itemCallbacks.end()) callback->second(itemKey);
  lastItemCallbackTime = Time::realtimeSinceStartup();
}

// Callbacks for item records have to be registered under the record's AltKey, or they won't be
// found.
void PlayerController::OnItemRecordChanged(const ItemRecord& record) {
  NotifyItemCallback(record.AltKey);
}

}  // namespace quenzo
