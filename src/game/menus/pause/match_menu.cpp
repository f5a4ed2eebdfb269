/*
 * Runs the pause menu of a match through two panels, the menu itself and the question asked before
 * a costly leave, with one of them shown at a time. Buttons and the back key call the same few
 * methods, and both ways of leaving end in LeaveMatch. Update watches the score table and the
 * chat, and notes when they close. Leave reads that time to refuse a press that comes too soon
 * after. Resume, Leave and OpenOverlay do nothing while either overlay is open. The player and the
 * network player are looked up afresh at each use, and may be absent.
 */
#include "game/menus/pause/match_menu.h"

#include <limits>

#include "engine/base/log.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/network/match_leaving.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/participant_league.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/state/match_state.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/settings/game_options_window.h"
#include "game/menus/settings/settings_window.h"
#include "game/scene/audio/click_sound.h"
#include "game/startup/training_state.h"
#include "game/startup/tutorial_controller.h"

namespace quenzo {

QUENZO_REGISTER(MatchMenu);

namespace {

// Real seconds after the score table or chat closes during which Leave ignores a press.
constexpr float kLeaveAfterOverlaySeconds = 0.5f;
constexpr char kBackContext[] = "MatchMenu";

Ref<MatchNetworkPlayer> LocalNetworkPlayer() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
}

Ref<PlayerController> HudPlayer() {
  return MatchHud::Instance ? MatchHud::Instance->player : nullptr;
}

}  // namespace

void MatchMenu::Describe(Schema<MatchMenu>& schema) {
  // The Required parts are used without a null test; overlayButton is a plain Field and is tested
  // before use.
  schema.Field("overlayButton", &MatchMenu::overlayButton)
      .Required("menuPanel", &MatchMenu::menuPanel)
      .Required("confirmPanel", &MatchMenu::confirmPanel)
      .Required("confirmLabel", &MatchMenu::confirmLabel)
      .Method("Resume", &MatchMenu::Resume)
      .Method("Leave", &MatchMenu::Leave)
      .Method("ConfirmLeave", &MatchMenu::ConfirmLeave)
      .Method("CancelLeave", &MatchMenu::CancelLeave)
      .Method("OpenOverlay", &MatchMenu::OpenOverlay)
      .Method("OpenSettings", &MatchMenu::OpenSettings)
      .Method("OpenGameOptions", &MatchMenu::OpenGameOptions);
}

bool MatchMenu::get_IsShown() {
  // A closed menu keeps its place in `instance`, which is cleared on destruction, so the object's
  // own active flag has to be asked as well.
  return instance && instance->gameObject()->activeSelf();
}

bool MatchMenu::IsOverlayOpen() {
  const Ref<PlayerController> player = HudPlayer();
  return player && (player->menus->scoreTableOpen || player->menus->chatOpen);
}

void MatchMenu::Awake() {
  instance = this;
}

void MatchMenu::OnDestroy() {
  // Another menu may have taken the place since; the old one must not clear it when it goes.
  if (instance.Get() == this) instance = nullptr;
}

void MatchMenu::OnEnable() {
  // The score table is for networked matches only.
  const bool early = TrainingState::get_IsTrainingRunning();
  // OnEnable only ever hides the button; nothing here shows it again.
  if (overlayButton && (early || !MatchType::Current().IsMultiplayer)) overlayButton->SetActive(false);
  // Each opening starts on the menu, even if the confirmation was showing when it was last closed.
  ShowLeaveConfirm(false, 0);
  backHandle = BackButtonStack::get_Instance()->Register(this, &MatchMenu::OnBack, kBackContext);
}

void MatchMenu::OnDisable() {
  backHandle = {};
}

// The back key steps out of the confirmation first, then out of the menu.
void MatchMenu::OnBack() {
  if (confirmPanel->activeSelf()) return CancelLeave();
  Resume();
}

void MatchMenu::Update() {
  if (IsOverlayOpen()) {
    overlayWasOpen = true;
    // Infinity keeps Leave refusing between the overlay's closing and the next Update:
    // IsOverlayOpen is already false then, but now minus infinity is still below the limit.
    overlayClosedAt = std::numeric_limits<float>::infinity();
    return;
  }
  // The flag is read and cleared in one step, so the closing time is taken once, in the first
  // Update after the overlay has gone, and not pushed on each frame.
  if (std::exchange(overlayWasOpen, false)) overlayClosedAt = Time::realtimeSinceStartup();
}

void MatchMenu::ShowLeaveConfirm(bool show, int change) {
  menuPanel->SetActive(!show);
  confirmPanel->SetActive(show);
  // The number is shown without its sign, so a change of -12 reads 12. It follows the localized
  // text directly, with no separator added. On hiding, `change` is not used.
  if (show) confirmLabel->set_text(Localizer::Get(kLeaveTerm) + std::to_string(std::abs(change)));
}

void MatchMenu::Resume() {
  if (IsOverlayOpen()) return;
  ShowLeaveConfirm(false, 0);
  ClickSound::Play();
  if (const Ref<PlayerController> player = HudPlayer()) {
    // With a player, the pause state is changed through the player's menus; without one, this
    // object can only switch itself off.
    player->menus->TogglePauseMenu(true);
  } else {
    Log::Info("The match menu closes without a player");
    gameObject()->SetActive(false);
  }
}

void MatchMenu::Leave() {
  if (IsOverlayOpen()) return;
  // With the overlay closed at 20.0, a press at 20.3 is dropped (0.3 < 0.5) and one at 20.6 goes
  // on.
  if (Time::realtimeSinceStartup() - overlayClosedAt < kLeaveAfterOverlaySeconds) return;
  // The armoury's try-out range is left for the armoury it was opened from, as its back key does.
  if (SpawnedObjectHolder::IsActive()) {
    Resume();
    SpawnedObjectHolder::instance->End();
    return;
  }
  const Ref<MatchNetworkPlayer> network = LocalNetworkPlayer();
  if (ModeFlags::Current().isDuel && network) {
    // Only a loss is worth a question: a preview of -12 opens the confirmation, while 0 or more
    // falls through and leaves at once. Outside a duel, or without a network player, nothing is
    // asked.
    const int change = network->league->PreviewLeaguePoints(false);
    if (change < 0) return ShowLeaveConfirm(true, change);
  }
  LeaveMatch();
}

void MatchMenu::ConfirmLeave() {
  if (const Ref<MatchNetworkPlayer> network = LocalNetworkPlayer(); ModeFlags::Current().isDuel && network) {
    // Set before LeaveMatch, which takes the player out of the room.
    network->usePresetRecord = true;
  }
  LeaveMatch();
}

void MatchMenu::CancelLeave() {
  ClickSound::Play();
  ShowLeaveConfirm(false, 0);
}

void MatchMenu::OpenOverlay() {
  if (IsOverlayOpen()) return;
  ClickSound::Play();
  const Ref<PlayerController> player = HudPlayer();
  if (!player) return;
  // The pause menu is put away by the same call as in Resume, and the score table opens after it.
  player->menus->TogglePauseMenu(true);
  player->menus->OpenScoreTable();
  player->menus->openedFromPauseMenu = true;
}

void MatchMenu::OpenSettings() {
  // The window is created at the first opening and reused afterwards. If the prefab fails to load,
  // the field stays empty and the next press tries again.
  if (!settingsWindow) {
    const Ref<GameObject> prefab = Resources::Load<GameObject>(SettingsWindow::kPrefab);
    if (!prefab) return Log::Warning("The match has no settings window");
    settingsWindow = Instantiate(prefab);
  }
  settingsWindow->SetActive(true);
}

void MatchMenu::OpenGameOptions() {
  // One window of options serves the whole match, whichever way it was opened.
  if (!gameOptions) gameOptions = GameOptionsWindow::Instance;
  if (!gameOptions) {
    const Ref<GameObject> prefab = Resources::Load<GameObject>(GameOptionsWindow::kPrefab);
    if (!prefab) return Log::Warning("The match has no game options");
    gameOptions = Instantiate(prefab)->GetComponent<GameOptionsWindow>();
    if (!gameOptions) return Log::Warning("The game options have no window");
  }
  gameOptions->Open();
}

// Back to the menu, out of the room if there is one.
void MatchMenu::LeaveMatch() {
  // Static, so it works without a menu object. The transition overlay goes up first and the scene
  // change comes last, after the network has been left and the time scale restored.
  ClickSound::Play();
  if (MatchHud::Instance && MatchHud::Instance->transitionOverlay)
    MatchHud::Instance->transitionOverlay->SetActive(true);
  if (RoomNetwork::inRoom()) RoomNetwork::LeaveRoom();
  // A local game is closed as well: its host's guests learn that it has gone, a guest's host that the guest has left.
  if (MatchType::Current().IsMultiplayer && !MatchType::Current().IsInternetMatch) MatchLeaving::LeaveLocalGame();
  // A match may have slowed or stopped time; the main menu must start at normal speed.
  Time::set_timeScale(1);
  // The training listed only its own few weapons; left half-way, the menu's armoury lists the shop's, as it does when
  // the training is finished.
  if (TutorialController::Instance) {
    TrainingState::set_IsTrainingLevelOpen(false);
    MatchState::Reset();
    if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow();
  }
  SceneLoader::get_Instance()->LoadScene(SceneNames::kMainMenu);
}

}  // namespace quenzo
