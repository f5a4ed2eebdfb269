/*
 * Runs the screen where the player chooses a mode and a map and gets into a room, up to the
 * loading of the match. Start settles the mode under a cover, and StartupRoutine loads the
 * pictures, fills the screen and lifts it. The play and browse buttons store their work in
 * pendingAction and call BeginOnline; once the room service answers, RunPendingAction runs it.
 * Quick play goes on through StartRandomJoin and OnRandomJoinFailed until OnJoinedRoom starts
 * JoinedRoomRoutine, which must set keepConnection before it opens the map, because OnDestroy
 * closes an online connection that is not marked so.
 */
#include "game/match/matchmaking/connect_screen_controller.h"

#include <algorithm>

#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/ownership_refresh.h"
#include "game/items/loading/loading_panel.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/localization/localizer.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/connect_guided_steps.h"
#include "game/match/matchmaking/connect_interruptions.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/local_network_games.h"
#include "game/match/matchmaking/mode_access.h"
#include "game/match/matchmaking/promo_rules.h"
#include "game/match/matchmaking/room_browser.h"
#include "game/match/matchmaking/room_creation.h"
#include "game/match/network/match_time_stats.h"
#include "game/match/setup/player_snapshot.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/settings/rating_dialog.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/purchase_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_friends.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/audio/music_manager.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr int kDefaultMode = GameMode::kTeamFight;
// The modes that a preselected map opens the screen in, best first.
constexpr int kPendingMapModes[] = {GameMode::kTeamFight,     GameMode::kFreeForAll,   GameMode::kCaptureTheFlag,
                                    GameMode::kCapturePoints, GameMode::kLastStanding, GameMode::kCoop};

constexpr float kListRefreshDelay = 0.03f;
constexpr float kReconnectAfterLossSeconds = 0.5f;
constexpr float kRetryConnectSeconds = 1;
constexpr char kRoomsBackName[] = "ConnectScreen.connecting";
// Attempts count from 0, so the first round of a search makes three: 0, 1 and 2.
constexpr int kLastQuickAttempt = 2;
// How long the connecting window waits without a word from the room service before it says that the server cannot
// be reached, and starts the attempt afresh.
constexpr float kConnectingPatienceSeconds = 10;

constexpr char kAnyMapPicture[] = "match/connect/any_map";
// The categories whose maps the screen can offer, outside the peaceful lobby.
constexpr int kCategoryOrder[] = {0, 2, 1, 4, 3, 5, 7};
constexpr char kLastRoomCounterKey[] = "match.roomCounter";

Ref<Texture> LoadPicture(const std::string& resource) {
  return Resources::Load<Texture2D>(resource);
}

}  // namespace

QUENZO_REGISTER(ConnectScreenController);

// The members given as Field may be absent, and the code checks them before use. Those given as
// Required are used in this class without a check, so making one optional means adding a check
// wherever it is used.
void ConnectScreenController::Describe(Schema<ConnectScreenController>& schema) {
  schema.Required("guidedSteps", &ConnectScreenController::guidedSteps)
      .Required("modeAccess", &ConnectScreenController::modeAccess)
      .Required("interruptions", &ConnectScreenController::interruptions)
      .Required("localGames", &ConnectScreenController::localGames)
      .Required("roomBrowser", &ConnectScreenController::roomBrowser)
      .Required("roomCreation", &ConnectScreenController::roomCreation)
      .Required("maps", &ConnectScreenController::maps)
      .Required("modePanel", &ConnectScreenController::modePanel)
      .Required("modeCompanion", &ConnectScreenController::modeCompanion)
      .Required("roomListPanel", &ConnectScreenController::roomListPanel)
      .Required("searchPanel", &ConnectScreenController::searchPanel)
      .Required("createPanel", &ConnectScreenController::createPanel)
      .Required("passwordPanel", &ConnectScreenController::passwordPanel)
      .Required("joinPasswordPanel", &ConnectScreenController::joinPasswordPanel)
      .Required("busyPanel", &ConnectScreenController::busyPanel)
      .Required("connectingWindow", &ConnectScreenController::connectingWindow)
      .Required("connectionFailedNotice", &ConnectScreenController::connectionFailedNotice)
      .Field("modeLockOverlay", &ConnectScreenController::modeLockOverlay)
      .Required("modeButtons", &ConnectScreenController::modeButtons)
      .Required("lanButton", &ConnectScreenController::lanButton)
      .Required("browseButton", &ConnectScreenController::browseButton)
      .Field("hangoutButton", &ConnectScreenController::hangoutButton)
      .Required("quickPlayButton", &ConnectScreenController::quickPlayButton)
      .Required("quickPlayMapButton", &ConnectScreenController::quickPlayMapButton)
      .Required("createButton", &ConnectScreenController::createButton)
      .Required("cannotJoinNotice", &ConnectScreenController::cannotJoinNotice)
      .Required("passwordPromptNotice", &ConnectScreenController::passwordPromptNotice)
      .Required("wrongPasswordNotice", &ConnectScreenController::wrongPasswordNotice)
      .Required("connectionLostNotice", &ConnectScreenController::connectionLostNotice)
      .Required("blockedNotice", &ConnectScreenController::blockedNotice)
      .Required("nameTakenNotice", &ConnectScreenController::nameTakenNotice)
      .Required("modeLockedNotice", &ConnectScreenController::modeLockedNotice)
      .Field("header", &ConnectScreenController::header)
      .Field("backgroundPicture", &ConnectScreenController::backgroundPicture)
      .Required("titleLabel", &ConnectScreenController::titleLabel)
      .Method("OnBack", &ConnectScreenController::OnBack)
      .Method("OnQuickPlay", &ConnectScreenController::OnQuickPlay)
      .Method("OnQuickPlayOnMap", &ConnectScreenController::OnQuickPlayOnMap)
      .Method("OnBrowseRooms", &ConnectScreenController::OnBrowseRooms)
      .Method("OpenHangout", &ConnectScreenController::OpenHangout)
      .Method("CancelConnecting", &ConnectScreenController::CancelConnecting);
}

void ConnectScreenController::Awake() {
  preferSameVariant = PlayerOptions::get_RoomsByVariant();
  // The daily window of the menu opens for a player who has come back from a few matches.
  if (matchPlayed) PlayerOptions::set_MatchesPlayed(PlayerOptions::get_MatchesPlayed() + 1);
  // Room service events reach this object from here until OnDestroy takes it off the list again.
  RoomNetwork::AddCallbackTarget(gameObject());
  // Loaded here because Start already looks up a preselected map by its name.
  if (MapCatalogue::Instance) MapCatalogue::Instance->LoadFromTextAsset();
}

void ConnectScreenController::Start() {
  if (OnlineFriends::Instance) OnlineFriends::Instance->ForceRefresh(false);
  MatchTravel::returnToMainMenu = false;
  roomBrowser->roomRowTemplate->SetActive(false);
  maps->mapCardTemplate->SetActive(false);
  roomCreation->NoteRoomNamePosition();
  // Settled from the scene's name before the rest of Start, since the buttons shown, the opening
  // mode and the title all depend on it.
  MatchType::Current().OnPeacefulMap = SceneLoader::get_ActiveSceneName() == ConnectSceneNames::kPeacefulConnect;
  if (hangoutButton) hangoutButton->gameObject()->SetActive(!MatchType::Current().OnPeacefulMap);
  // The hangout's maps are made for free play alone: they have no sides, flags or points, so it offers no other mode.
  for (const Ref<GameObject>& button : modeButtons)
    button->SetActive(!MatchType::Current().OnPeacefulMap);
  MatchScores::Current().set_MatchKills(0);
  MatchScores::Current().set_MatchScore(0);
  OwnershipRefresh::RefreshPlayerLevel();

  // The titles follow the order of kModeButtonModes, one for each entry.
  modeTitles.clear();
  for (const int mode : kModeButtonModes)
    modeTitles.push_back(Localizer::Get(modeTitleTerms().at(mode)));
  instance = Ref<ConnectScreenController>(this);

  HideAllPanels();
  localGames->StartLanListening();
  PlayerPrefs::SetString(RolePrefKey, kClientRole);
  for (const Ref<TimedNotice>& notice : {cannotJoinNotice, passwordPromptNotice, connectionLostNotice, blockedNotice,
                                         nameTakenNotice, wrongPasswordNotice, modeLockedNotice}) {
    HideNotice(notice);
  }
  maps->HideMapLock();
  roomCreation->ShowHostButton(true);
  if (modeLockOverlay) modeLockOverlay->SetActive(false);
  if (backgroundPicture) backgroundPicture->set_mainTexture(Resources::Load<Texture2D>(GetBackgroundPictureName()));
  // The cover stays up until StartupRoutine has filled the screen, and OnBack does nothing
  // meanwhile.
  busyPanel->SetActive(true);
  // The cover says what it waits for: the screen's maps as it opens, whether the player comes from the menu or from a
  // match's table, and on the local network its games. It says that a match is being found only once one is.
  SetBusyText(MatchType::Current().IsInternetMatch ? kOpeningTerm : kLanOpeningTerm);
  connectingWindow->SetActive(false);
  // A connection kept from an earlier screen counts as made, so that losing it later is reported
  // to the player as a loss.
  wasConnected = RoomNetwork::connected();
  PlaceHeader();

  int mode = kDefaultMode;
  if (TrainingState::get_IsTrainingFinished()) {
    mode = MatchType::Current().OnPeacefulMap ? GameMode::kFreeForAll : PlayerPrefs::GetInt(kModePrefKey, kDefaultMode);
  }
  // A stored duel choice holds only while the player's rank points open the duel; otherwise the
  // screen falls back to the default mode.
  if (mode == GameMode::kDuel && !ModeRules::Get().IsDuelOpen(RankProgress::get_PointsInRank())) mode = kDefaultMode;
  if (!pendingMapName.empty() && MapCatalogue::Instance) {
    if (const Ref<MapEntry> map = MapCatalogue::Instance->FindByName(pendingMapName)) {
      // The preselected map outweighs the stored mode. The first mode in the list that the map has
      // and the player's level opens is taken; if none fits, the mode found above stands.
      for (const int candidate : kPendingMapModes) {
        if (map->HasMode(candidate) && ModeAccess::IsModeOpenAtLevel(candidate)) {
          mode = candidate;
          break;
        }
      }
    }
  }
  // A stored choice, a daily quest's or an older one, does not open a mode that the player's level keeps covered:
  // the screen opens on the first mode instead, and the locked one shows the level that opens it. A mode that was
  // just asked for is not left without a word: the screen says why, once it is drawn.
  lockedModeAsked = -1;
  if (!ModeAccess::IsModeOpenAtLevel(mode)) {
    // Only a mode that was just asked for is remembered for the notice; a stored one that is
    // locked is replaced in silence. The value -1 means that there is nothing to explain.
    if (ModePreselected) lockedModeAsked = mode;
    mode = kDefaultMode;
  }
  // Used up here, or the next opening would treat a merely stored mode as one asked for.
  ModePreselected = false;
  // Sets the mode alone. The full switch, with its buttons and map cards, is left to SelectMode in
  // StartupRoutine, after the map pictures are loaded.
  set_CurrentMode(mode);
  ShowTitleUnderTheCover(mode);
  BindButtons();
  interruptions->RunEventCheck();
  StartCoroutine(&ConnectScreenController::StartupRoutine);
}

// A button stands for the mode at the same place in kModeButtonModes, so the two lists must keep
// the same order. Entries beyond the shorter list get no handler.
void ConnectScreenController::BindButtons() {
  for (size_t at = 0; at < modeButtons.size() && at < std::size(kModeButtonModes); ++at) {
    const int mode = kModeButtonModes[at];
    const Ref<UIButton> button = modeButtons[at]->GetComponent<UIButton>();
    if (!button) continue;
    button->onClick.Add(this, [this, mode] {
      // Tapping the current mode does nothing; selecting it again would lay out the cards anew and
      // lose the chosen map.
      if (mode != get_CurrentMode()) SelectMode(mode);
    });
  }
}

// Notices slide in at the top, where the screen's title stands on every panel: they wait until the screen is left.
void ConnectScreenController::OnEnable() {
  PopupWindow::HoldNotices(true);
  // The old handle is let go first, so that enabling the screen again leaves a single back
  // handler.
  screenBackHandle.Dispose();
  screenBackHandle =
      BackButtonStack::get_Instance()->Register(this, &ConnectScreenController::OnBackButton, kScreenName);
  guidedSteps->RestartGuidedSteps();
}

void ConnectScreenController::OnDisable() {
  PopupWindow::HoldNotices(false);
  screenBackHandle.Dispose();
}

void ConnectScreenController::Update() {
  const Ref<HintOverlay> hints = HintOverlay::get_Instance();
  const bool hintShown = hints && hints->IsShowing(ConnectGuidedSteps::kQuickPlayHint) && modePanel->activeSelf();
  // The list is moved when the hint comes or goes, not in each frame.
  if (hintShown != guidedSteps->mapListRaised) guidedSteps->RaiseMapList(hintShown);
  // UpdateMapLock reads the chosen card without a check, so it is called only when there is one.
  // It also rests while the overlay of a locked mode is up.
  if ((!modeLockOverlay || !modeLockOverlay->activeSelf()) && (modePanel->activeSelf() || createPanel->activeSelf()) &&
      maps->selectedMapCard) {
    maps->UpdateMapLock();
  }
  // The level bar stands over the screen, as when it was opened from the menu, also after a match that hid it; not
  // over the bank, a popup, the picture of a map being loaded or the window that asks for a room's password.
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  const Ref<PopupQueue> popups = PopupQueue::get_Instance();
  const bool covered = (shop && shop->IsWindowOpen()) || (popups && popups->get_HasCurrent()) ||
                       (mapLoadingView && mapLoadingView->gameObject()->activeInHierarchy()) ||
                       joinPasswordPanel->activeSelf();
  // This turns the bar on and never off: while something covers the screen, the bar is left as
  // that has set it.
  if (!covered) PlayerExperience::SetLevelBarVisibleIfPresent(true);
}

void ConnectScreenController::OnDestroy() {
  Log::Info("The connect screen closes");
  const ConnectionState state = RoomNetwork::connectionState();
  // A local match's connection is closed whatever its state, and so is an attempt still under way.
  // An online connection already made survives when keepConnection is set, which is how the match
  // scene inherits the room.
  if (!MatchType::Current().IsInternetMatch || state == ConnectionState::Connecting ||
      (state == ConnectionState::Connected && !keepConnection)) {
    Disconnect();
    Log::Info("Disconnected on leaving the connect screen");
  }
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  // A newer connect screen may have put itself here already, and its entry must not be wiped.
  if (instance.Get() == this) instance = nullptr;
  RoomNetwork::RemoveCallbackTarget(gameObject());
}

// The device's back button closes an open popup first and reaches the screen only when there is
// none.
void ConnectScreenController::OnBackButton() {
  const Ref<PopupQueue> popups = PopupQueue::get_Instance();
  if (popups && popups->get_HasCurrent()) {
    popups->HideCurrentAndShowNext();
    return;
  }
  OnBack();
}

void ConnectScreenController::OnBack() {
  // Under the cover, going back is ignored; with the connecting window up it cancels the attempt.
  // In both cases the panels below stay as they are.
  if (busyPanel->activeSelf() || connectingWindow->activeSelf()) {
    if (connectingWindow->activeSelf()) CancelConnecting();
    return;
  }
  // A room list opened straight from the menu leads back to the menu, since the player did not
  // come to it through the mode choice.
  const bool leaving = modePanel->activeSelf() || (lanFromMenu && roomListPanel->activeSelf());
  if (leaving) {
    if (OnlineFriends::Instance) OnlineFriends::Instance->ForceRefresh(false);
    mapPictures.clear();
    // Makes OnDestroy close a connection that is still open.
    keepConnection = false;
    MapLoadingScreen::Open(SceneNames::kMainMenu);
  } else if (roomListPanel->activeSelf()) {
    localGames->HideWarnings();
    createButton->set_isEnabled(true);
    // The list may have been that of the local network, so the match is marked as online again
    // before the mode choice returns.
    MatchType::Current().IsInternetMatch = true;
    roomListPanel->SetActive(false);
    roomBrowser->DestroyRoomRows();
    // Shown before the connection is dropped: with the mode panel up, OnDisconnected takes the
    // loss as wanted. In the other order it would run ReturnToModeChoice and show the notice of a
    // lost connection.
    ShowModeChoice();
    Disconnect();
  } else if (searchPanel->activeSelf()) {
    roomBrowser->RestoreSearchInput();
    searchPanel->SetActive(false);
    roomListPanel->SetActive(true);
  } else if (createPanel->activeSelf()) {
    // Leaving the create panel gives up hosting, so the stored role goes back to the client role
    // that Start sets.
    PlayerPrefs::SetString(RolePrefKey, kClientRole);
    createPanel->SetActive(false);
    modeCompanion->SetActive(false);
    PlaceHeader();
    maps->StartCoroutine(&ConnectMapGrid::MapGridLayoutRoutine, true, false);
    roomBrowser->ShowJoinPanel();
  } else if (passwordPanel->activeSelf()) {
    roomCreation->ClosePasswordPanel();
  } else if (joinPasswordPanel->activeSelf()) {
    joinPasswordPanel->SetActive(false);
    roomListPanel->SetActive(true);
    PlayerExperience::SetLevelBarVisibleIfPresent(true);
  }
}

// Leaving the screen drops the connection, and the peaceful screen connects anew as its own lobby.
void ConnectScreenController::OpenHangout() {
  // Does nothing on the peaceful screen itself, or while a cover or a connection attempt is up.
  if (MatchType::Current().OnPeacefulMap || busyPanel->activeSelf() || connectingWindow->activeSelf()) return;
  keepConnection = false;
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(ConnectSceneNames::kPeacefulConnect);
}

// The title ribbon names the screen from its first frame, while the cover waits for the server or the network: the
// mode it opens on online, the list of games on the local network.
void ConnectScreenController::ShowTitleUnderTheCover(int mode) {
  if (MatchType::Current().OnPeacefulMap) return;
  // A mode that is not playable may have no title, and looking it up with at() must then be
  // avoided.
  if (MatchType::Current().IsInternetMatch && !GameMode::IsPlayable(mode)) return;
  titleLabel->gameObject()->SetActive(true);
  titleLabel->set_text(MatchType::Current().IsInternetMatch ? Localizer::Get(modeTitleTerms().at(mode))
                                                            : Localizer::Get(kLocalGamesTitleTerm));
}

void ConnectScreenController::PlaceHeader() {
  if (header && savedHeaderPosition.y < 9000) header->set_localPosition(savedHeaderPosition);
}

// The header is anchored to the top of the screen, which is also where it stands over the create panel.
void ConnectScreenController::SaveHeaderPosition() {
  if (header) savedHeaderPosition = header->localPosition();
}

// The busy cover and the connecting window are not in this list; whoever hides the panels must see
// to those two separately.
void ConnectScreenController::HideAllPanels() {
  for (const Ref<GameObject>& panel :
       {modePanel, modeCompanion, createPanel, roomListPanel, searchPanel, passwordPanel, joinPasswordPanel}) {
    panel->SetActive(false);
  }
}

// Shows the mode choice without hiding the other panels, so the caller has to close the one it
// comes from.
void ConnectScreenController::ShowModeChoice() {
  modePanel->SetActive(true);
  modeCompanion->SetActive(true);
  if (header) header->gameObject()->SetActive(true);
}

void ConnectScreenController::ShowNotice(const Ref<TimedNotice>& notice) {
  notice->gameObject()->SetActive(true);
  notice->Show();
}

void ConnectScreenController::SayWhyTheModeAskedIsLocked() {
  // Does nothing when no locked mode was asked for, or when the mode has no title to name in the
  // notice.
  if (lockedModeAsked < 0 || !modeTitleTerms().contains(lockedModeAsked)) return;
  // The short name has a term of its own, made from the mode's title term with ".short" at the
  // end.
  const std::string name = Localizer::Get(modeTitleTerms().at(lockedModeAsked) + ".short");
  if (const Ref<UILabel> label = modeLockedNotice->GetComponentInChildren<UILabel>(true))
    label->set_text(Text::Format(Localizer::Get("connect.modeLocked"), name, ModeAccess::LockText(lockedModeAsked)));
  ShowNotice(modeLockedNotice);
  // Cleared so that the reason is given once.
  lockedModeAsked = -1;
}

bool ConnectScreenController::IsInternetMatch() {
  return MatchType::Current().IsInternetMatch;
}

bool ConnectScreenController::OnPeacefulMap() {
  return MatchType::Current().OnPeacefulMap;
}

void ConnectScreenController::HideNotice(const Ref<TimedNotice>& notice) {
  notice->Hide();
  notice->gameObject()->SetActive(false);
}

void ConnectScreenController::SetBusyText(std::string_view term) {
  if (const Ref<UILabel> label = busyPanel->GetComponentInChildren<UILabel>(true))
    label->set_text(Localizer::Get(term));
}

// Sets the screen's own cover and the shared overlay together. StartupRoutine takes them down one
// by one instead, the overlay first.
void ConnectScreenController::ShowBusy(bool shown) {
  busyPanel->SetActive(shown);
  BusyOverlay::Show(shown);
}

// Gives null without a catalogue or for an unknown id, so callers have to check the result.
Ref<MapEntry> ConnectScreenController::FindMap(int id) const {
  return MapCatalogue::Instance ? MapCatalogue::Instance->FindById(id) : nullptr;
}

// May be called at any moment, also by retry timers. It does the work of a kept connection at
// once, leaves a running attempt alone and otherwise starts a new one.
void ConnectScreenController::ConnectToRoomService() {
  const ConnectionState state = RoomNetwork::connectionState();
  if (state == ConnectionState::Connected && pendingAction) {
    // A connection kept from an earlier screen or match raises no connected event again: what that event would do
    // is done now, once the client rests on the service or in its lobby.
    const ClientState detail = RoomNetwork::connectionStateDetailed();
    if (detail == ClientState::JoinedLobby) {
      Log::Info("Still in the lobby {}", RoomNetwork::lobby.name);
      return OnConnectedToMaster();
    }
    if (detail == ClientState::ConnectedToMaster) {
      Log::Info("Still connected to the room service");
      // Quick play asks for no lobby and can go on from here. Browsing has to enter the lobby
      // first, and OnJoinedLobby then carries on with the waiting action.
      if (!RoomNetwork::autoJoinLobby) return OnConnectedToMaster();
      if (RoomNetwork::JoinLobby()) return;
    }
  }
  // Several timers may lead here for one lost connection; the first starts the attempt and the
  // later ones stop at this check.
  if (state == ConnectionState::Connecting || state == ConnectionState::Connected) {
    Log::Info("Already connecting or connected to the room service");
    return;
  }
  Log::Info("Connecting to the room service");
  connectTier = ExperienceController::Instance ? ExperienceController::GetTierFromLiveLevel() : 1;
  Connect();
}

// pendingAction and autoJoinLobby must be set before this call, because ConnectToRoomService reads
// both straight away.
void ConnectScreenController::BeginOnline() {
  backHandle =
      BackButtonStack::get_Instance()->Register(this, &ConnectScreenController::CancelConnecting, kRoomsBackName);
  ConnectToRoomService();
  connectingWindow->SetActive(true);
  // A timer left from an earlier attempt would otherwise run out early and cut this one short.
  CancelInvoke(&ConnectScreenController::OnConnectingTooLong);
  Invoke(&ConnectScreenController::OnConnectingTooLong, kConnectingPatienceSeconds);
}

// The window never waits without end: past its patience it says that the server cannot be reached and, if the
// attempt is still hanging, starts it again; the Cancel button leads back all the while.
void ConnectScreenController::OnConnectingTooLong() {
  // The timer may outlive its attempt: with the window closed or the action already run, it has
  // nothing to do.
  if (!connectingWindow->activeSelf() || !pendingAction) return;
  Log::Info("No answer from the room service in {} s", kConnectingPatienceSeconds);
  connectionFailedNotice->SetActive(true);
  if (RoomNetwork::connectionState() != ConnectionState::Disconnected) RoomNetwork::Disconnect();
  // Needed when the client is already disconnected, as no event then comes to start a retry. After
  // a disconnect made here, OnDisconnected asks for one in half a second, and this later call
  // finds that attempt running and returns.
  Invoke(&ConnectScreenController::ConnectToRoomService, kRetryConnectSeconds);
  // Sets itself again, so a service that stays silent is tried anew about every ten seconds until
  // the player cancels.
  Invoke(&ConnectScreenController::OnConnectingTooLong, kConnectingPatienceSeconds);
}

void ConnectScreenController::CancelConnecting() {
  CancelInvoke(&ConnectScreenController::OnConnectingTooLong);
  backHandle.Dispose();
  connectionFailedNotice->SetActive(false);
  connectingWindow->SetActive(false);
  // With an action still waiting, only the action is dropped and the attempt is left to finish:
  // RunPendingAction then finds nothing to do and disconnects. With none waiting, the connection
  // is closed here.
  if (!pendingAction) {
    Disconnect();
  } else {
    pendingAction = nullptr;
    pendingQuickPlay = false;
  }
}

void ConnectScreenController::OnBrowseRooms() {
  pendingAction = [this] { roomBrowser->ShowJoinPanel(); };
  pendingQuickPlay = false;
  // Browsing needs the lobby, so the service is asked to enter it as soon as the connection is up.
  RoomNetwork::autoJoinLobby = true;
  BeginOnline();
}

void ConnectScreenController::OnQuickPlay() {
  // The mode is read when the action runs, not when the button is tapped, so a mode chosen in
  // between counts.
  pendingAction = [this] { StartRandomJoin(kAnyMap, get_CurrentMode()); };
  pendingQuickPlay = true;
  RoomNetwork::autoJoinLobby = false;
  BeginOnline();
}

void ConnectScreenController::OnQuickPlayOnMap() {
  const int mapId = maps->get_SelectedMapId();
  if (mapId == kAnyMap) return OnQuickPlay();
  // The map's id is copied at the tap, so choosing another card while the connection is made does
  // not change the map asked for.
  pendingAction = [this, mapId] {
    const Ref<MapEntry> map = FindMap(mapId);
    if (!map) return;
    // A second tap on a locked card can lead here, so the lock is checked before a room is sought,
    // and the connection is given up if the map is not the player's.
    if (!map->IsUsable()) return Disconnect();
    StartRandomJoin(mapId, get_CurrentMode());
  };
  pendingQuickPlay = false;
  RoomNetwork::autoJoinLobby = false;
  BeginOnline();
}

// Besides the service's own event, OnJoinedLobby and ConnectToRoomService call this for a client
// that is already connected.
void ConnectScreenController::OnConnectedToMaster() {
  Log::Info("Connected to the room service");
  wasConnected = true;
  // Set before the action runs, because that may join a room, where the other players see the
  // name.
  RoomNetwork::set_playerName(ProfileWindow::GetNickname());
  if (connectingWindow->activeSelf() && pendingQuickPlay) connectingWindow->SetActive(false);
  RunPendingAction();
}

void ConnectScreenController::OnJoinedLobby() {
  Log::Info("In the lobby {}", RoomNetwork::lobby.name);
  OnConnectedToMaster();
}

void ConnectScreenController::RunPendingAction() {
  // Nobody waits for this connection any more, as after a cancelled attempt, so it is closed.
  if (!pendingAction) return Disconnect();
  const std::function<void()> action = std::move(pendingAction);
  // Emptied before the action runs: a moved-from function is not sure to be empty, and a leftover
  // would make OnDisconnected try again. Clearing it afterwards would instead wipe an action set
  // by the one being run.
  pendingAction = nullptr;
  pendingQuickPlay = false;
  backHandle.Dispose();
  connectingWindow->SetActive(false);
  action();
}

void ConnectScreenController::OnDisconnected() {
  Log::Info("Disconnected from the room service");
  // The player is sent back with a notice only if an online connection had been made and was then
  // lost away from the mode choice or under the cover. On the open mode choice the loss passes in
  // silence, and a first attempt that failed does not count as a loss.
  if ((!modePanel->activeSelf() || busyPanel->activeSelf()) && wasConnected && MatchType::Current().IsInternetMatch) {
    ReturnToModeChoice();
  }
  // An action still waiting keeps the player's wish alive, so the connection is tried again half a
  // second later.
  if (pendingAction) Invoke(&ConnectScreenController::ConnectToRoomService, kReconnectAfterLossSeconds);
  if (connectingWindow->activeSelf()) connectionFailedNotice->SetActive(true);
}

// Brings the screen back to the mode choice from whatever panel or cover was up, with the notice
// that the connection was lost.
void ConnectScreenController::ReturnToModeChoice() {
  ShowModeChoice();
  createPanel->SetActive(false);
  maps->StartCoroutine(&ConnectMapGrid::MapGridLayoutRoutine, true, false);
  roomListPanel->SetActive(false);
  roomBrowser->DestroyRoomRows();
  searchPanel->SetActive(false);
  passwordPanel->SetActive(false);
  joinPasswordPanel->SetActive(false);
  PlayerExperience::SetLevelBarVisibleIfPresent(true);
  ShowBusy(false);
  if (mapLoadingView) Destroy(mapLoadingView->gameObject());
  PlaceHeader();
  ShowNotice(connectionLostNotice);
  // Comes before SelectMode, since this clears the flags of the match mode and SelectMode sets
  // those of the current one.
  MarkOnlineMatchWithoutMode(true);
  SelectMode(get_CurrentMode());
}

void ConnectScreenController::OnFailedToConnectToService(DisconnectCause cause) {
  Log::Info("Could not reach the room service: {}", EnumName(cause));
  if (connectingWindow->activeSelf()) connectionFailedNotice->SetActive(true);
  Invoke(&ConnectScreenController::ConnectToRoomService, kRetryConnectSeconds);
}

// Only logged, because the way back to the mode choice is in OnDisconnected.
void ConnectScreenController::OnConnectionFail(DisconnectCause cause) {
  Log::Info("The connection to the room service was lost: {}", EnumName(cause));
}

void ConnectScreenController::OnCreateRoomFailed(Refusal refusal) {
  Log::Info("The room could not be created: {}", static_cast<int>(refusal));
  ShowNotice(nameTakenNotice);
  // While the cover is up the back button does nothing, so a failed attempt has to take it down,
  // along with the map's picture, for the player to go on.
  ShowBusy(false);
  if (mapLoadingView) Destroy(mapLoadingView->gameObject());
}

void ConnectScreenController::OnJoinRoomFailed(Refusal refusal) {
  ShowBusy(false);
  if (mapLoadingView) Destroy(mapLoadingView->gameObject());
  if (refusal == Refusal::WrongPassword) {
    // The service checks the password: back to the list, as after a mistyped one, saying why.
    joinPasswordPanel->SetActive(false);
    PlayerExperience::SetLevelBarVisibleIfPresent(true);
    roomListPanel->SetActive(true);
    roomBrowser->Invoke(&RoomBrowser::RefreshRoomList, kListRefreshDelay);
    ShowNotice(wrongPasswordNotice);
  } else {
    ShowNotice(cannotJoinNotice);
  }
  HideNotice(passwordPromptNotice);
  Log::Info("The room could not be joined: {}", static_cast<int>(refusal));
}

// Begins a search for a room. The counters are reset first, because OnRandomJoinFailed goes on
// counting from them.
void ConnectScreenController::StartRandomJoin(int mapId, int mode) {
  joinAttempt = 0;
  joinMapId = mapId;
  chosenMapName.clear();
  // Unless the lobby is filtered, a wish for any map is turned into one picked map now. In a
  // filtered lobby the search stays open to any map, and chosenMapName stays empty.
  if (mapId == kAnyMap && !MatchTravel::usesFilteredLobby) {
    mapId = PickRandomMapId();
    // Without a map to pick the search ends here, before the cover goes up.
    if (mapId == kAnyMap) return;
    joinMapId = mapId;
  }
  if (mapId != kAnyMap) {
    const Ref<MapEntry> map = FindMap(mapId);
    if (!map) return Log::Error("The map {} is not in the catalogue", mapId);
    chosenMapName = MapCatalogue::GetEntryName(map);
  }
  if (!chosenMapName.empty()) {
    // Comes before MapLoadingRoutine, which waits for the item loads started here to finish.
    LoadItemsForMap(chosenMapName);
    StartCoroutine(&ConnectScreenController::MapLoadingRoutine, chosenMapName, 0);
  }
  SetBusyText(kFindingTerm);
  ShowBusy(true);
  JoinRandomRoom(joinMapId, mode, joinAttempt, preferSameVariant);
}

void ConnectScreenController::OnRandomJoinFailed() {
  Log::Info("No room fits, after attempt {}", joinAttempt);
  // A search open to any map has no map yet, so one is picked for the room that may have to be
  // made. joinMapId is left alone, and the further attempts still accept any map.
  if (chosenMapName.empty()) {
    const int mapId = PickRandomMapId();
    if (mapId == kAnyMap) return ShowBusy(false);
    const Ref<MapEntry> picked = FindMap(mapId);
    if (!picked) return ShowBusy(false);
    chosenMapName = MapCatalogue::GetEntryName(picked);
  }
  const Ref<MapEntry> map = MapCatalogue::Instance ? MapCatalogue::Instance->FindByName(chosenMapName) : nullptr;
  if (!map) return ShowBusy(false);
  // With the variant preferred, attempts 0, 1 and 2 look for it. The count then goes to 0 and
  // straight on to 1, so attempts 1 and 2 follow without the preference: five joins before a room
  // is made. Without the preference it is three.
  if (joinAttempt >= kLastQuickAttempt) {
    if (!preferSameVariant) return CreateFallbackRoom(map);
    preferSameVariant = false;
    joinAttempt = 0;
  }
  ++joinAttempt;
  Log::Info("Looking again, attempt {}{}", joinAttempt, preferSameVariant ? " (same variant)" : "");
  JoinRandomRoom(joinMapId, get_CurrentMode(), joinAttempt, preferSameVariant);
}

void ConnectScreenController::CreateFallbackRoom(const Ref<MapEntry>& map) {
  const std::string name = MapCatalogue::GetEntryName(map);
  LoadItemsForMap(name);
  StartCoroutine(&ConnectScreenController::MapLoadingRoutine, name, 0);
  // Gets both ids because they can differ: after a search for any map, joinMapId still says so,
  // while the other names the map picked for the new room.
  CreateQuickRoom(joinMapId, map->id);
}

void ConnectScreenController::OnJoinedRoom() {
  AnalyticsEvents::LogMatchStart();
  const Ref<Room> room = RoomNetwork::room();
  // A room without this property gives the any-map id; if the catalogue has no such map, the check
  // below leaves the room.
  const int mapId = room ? room->customProperties().Get(MapIdKey, kAnyMap) : kAnyMap;
  Log::Info("In a room on map {}", mapId);
  // Holds back the room's messages while the scene that is to handle them is not loaded yet.
  RoomNetwork::set_isMessageQueueRunning(false);
  MatchTimeStats::ClearDisconnectedInBackground();
  PlayerSnapshot::storedHealth = 0;
  const Ref<MapEntry> map = FindMap(mapId);
  if (!map) {
    // A room on a map that this version lacks: leave it rather than wait for ever.
    Log::Warning("The room's map {} is not in the catalogue", mapId);
    Disconnect();
    return;
  }
  // The room's own map counts from here on, even if the search had picked or shown another.
  chosenMapName = MapCatalogue::GetEntryName(map);
  guidedSteps->NoteMatchFound();
  LoadItemsForMap(chosenMapName);
  StartCoroutine(&ConnectScreenController::JoinedRoomRoutine, chosenMapName);
}

// Makes a mode current in all its parts: the stored choice, the match flags, the buttons, the
// title and the map cards. Calling it with the mode already set rebuilds them, which
// ReturnToModeChoice relies on.
void ConnectScreenController::SelectMode(int mode) {
  // The hangout plays free for all alone, whatever asks for another mode.
  if (MatchType::Current().OnPeacefulMap) mode = GameMode::kFreeForAll;
  PlayerPrefs::SetInt(kModePrefKey, mode);
  // Set early, since MarkChosenModeButton and the map grid's lock check read the current mode
  // rather than an argument.
  set_CurrentMode(mode);
  if (!MatchType::Current().OnPeacefulMap) {
    // The lock belonged to the card chosen in the old mode. It is taken down here with the host
    // button given back, and UpdateMapLock sets it again if the new choice needs it.
    maps->HideMapLock();
    roomCreation->ShowHostButton(true);
  }
  createButton->gameObject()->SetActive(true);
  MarkOnlineMatch(mode);
  MatchType::Current().InOfflineArena = false;
  lanButton->gameObject()->SetActive(ModeAccess::IsLocalNetworkMode(mode) && !guidedSteps->HoldsOtherWays());
  if (modeLockOverlay) modeLockOverlay->SetActive(false);
  for (const Ref<UIButton>& button : {browseButton, quickPlayButton, quickPlayMapButton}) {
    // Quick play stays in sight even while the guided steps hold the other ways back, so one way
    // into a match is left.
    button->gameObject()->SetActive(button == quickPlayButton || !guidedSteps->HoldsOtherWays());
  }
  if (GameMode::IsPlayable(mode)) {
    const bool peacefulTitle = mode == GameMode::kFreeForAll && MatchType::Current().OnPeacefulMap;
    titleLabel->gameObject()->SetActive(true);
    titleLabel->set_text(Localizer::Get(peacefulTitle ? "mode.peaceful" : modeTitleTerms().at(mode)));
  }
  modeAccess->ShowModeAccess();
  MarkChosenModeButton();
  maps->StartCoroutine(&ConnectMapGrid::MapGridLayoutRoutine, true, false);
}

// Gives null for a mode without a button of its own, or when the scene has fewer buttons than
// modes.
Ref<GameObject> ConnectScreenController::ModeButton(int mode) const {
  for (size_t at = 0; at < modeButtons.size() && at < std::size(kModeButtonModes); ++at) {
    if (kModeButtonModes[at] == mode) return modeButtons[at];
  }
  return nullptr;
}

// Only the current mode's button shows as chosen.
void ConnectScreenController::MarkChosenModeButton() {
  for (size_t at = 0; at < modeButtons.size() && at < std::size(kModeButtonModes); ++at) {
    // The mark is found by the name of the button's child, so renaming it in the scene leaves the
    // button unmarked; a missing one is passed over.
    if (const Ref<Transform> chosen = modeButtons[at]->transform()->Find("Chosen")) {
      chosen->gameObject()->SetActive(kModeButtonModes[at] == get_CurrentMode());
    }
  }
}

// Leaves the match without a mode, so both callers go on to SelectMode, which sets one.
void ConnectScreenController::MarkOnlineMatchWithoutMode(bool reloadItems) {
  MatchType::Current().IsMultiplayer = true;
  MatchType::Current().IsInternetMatch = true;
  ClearMatchMode();
  MatchType::Current().InOfflineArena = false;
  if (reloadItems && ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow(0);
}

// Both purchases are paid in coins: the store is told that coins fell short, so that the shop opens on its coins and
// says how many are lacking.
void ConnectScreenController::OpenCurrencyShop(int price) {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (!shop) return Log::Warning("There is no coin shop to open");
  if (const Ref<PurchaseController> store = PurchaseController::get_Instance()) {
    store->MarkMissingCurrency(CoinsCurrency::CoinsKey, price);
  }
  // A click reported by the shop's window closes it again through CloseCurrencyShop.
  shop->WindowClicked.Add(this, &ConnectScreenController::CloseCurrencyShop);
  // Hides the parent and not the panels one by one: each keeps its own state, so closing the shop
  // brings back the same view.
  modePanel->transform()->parent()->gameObject()->SetActive(false);
  shop->SetWindowShown(true);
}

void ConnectScreenController::CloseCurrencyShop() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  // Taken off at each closing, as OpenCurrencyShop adds it again at each opening.
  if (shop) shop->WindowClicked.Remove(this, &ConnectScreenController::CloseCurrencyShop);
  if (const Ref<PurchaseController> store = PurchaseController::get_Instance()) store->ClearMissingCurrency();
  // Done even if the shop is gone by now, or the screen's panels would stay hidden.
  modePanel->transform()->parent()->gameObject()->SetActive(true);
  if (shop) shop->SetWindowShown(false);
}

// Stores the map's name and picture in MapLoadingScreen. ShowMapPreview and JoinedRoomRoutine take
// the picture from there, so this has to run before them.
void ConnectScreenController::ShowMapLoading(const std::string& sceneName) {
  Log::Info("Loading the map {}", sceneName);
  MapLoadingScreen::mapName = sceneName;
  MapLoadingScreen::loadingPicture = LoadingPanel::DefaultPicture(sceneName);
  if (backgroundPicture) backgroundPicture->gameObject()->SetActive(false);
}

// Replaces mapLoadingView without destroying the old one; the callers remove that first.
void ConnectScreenController::ShowMapPreview(const std::string& sceneName) {
  if (const Ref<PopupQueue> popups = PopupQueue::get_Instance()) popups->HideCurrent();
  mapLoadingView = LoadingPanel::Create(sceneName, MapLoadingScreen::loadingPicture);
  mapLoadingView->SetRecommendedVisible(false);
}

void ConnectScreenController::RefreshMapLoading(const std::string& sceneName) {
  ShowMapLoading(sceneName);
  if (mapLoadingView) Destroy(mapLoadingView->gameObject());
  ShowMapPreview(sceneName);
}

// Fills the screen behind the cover, then lifts it. The order matters: pictures before SelectMode,
// whose map cards use them, and the cover before the notices and the rating, which would be hidden
// under it.
Routine ConnectScreenController::StartupRoutine() {
  std::vector<Ref<MapEntry>> offered;
  if (const Ref<MapCatalogue> catalogue = MapCatalogue::Instance) {
    if (MatchType::Current().OnPeacefulMap) {
      if (const MapList* list = catalogue->FindMapList(MapCategory::kPeaceful)) offered = list->maps;
    } else {
      for (const int category : kCategoryOrder) {
        if (const MapList* list = catalogue->FindMapList(category)) {
          offered.insert(offered.end(), list->maps.begin(), list->maps.end());
        }
      }
    }
  }
  // One picture a frame, so that the screen stays responsive.
  for (const Ref<MapEntry>& map : offered) {
    if (!map) continue;
    const std::string name = MapCatalogue::GetEntryName(map);
    // A map listed in several categories is loaded once, and the repeat costs no extra frame.
    if (mapPictures.contains(name)) continue;
    mapPictures[name] = map->CardPicture();
    co_await NextFrame();
  }
  mapPictures[kAnyMapKey] = LoadPicture(kAnyMapPicture);
  co_await NextFrame();

  ShowModeChoice();
  MarkOnlineMatchWithoutMode(true);
  // The exchange comes first in the condition, so the request is used up even on the peaceful
  // screen, where it has no effect.
  lanFromMenu = std::exchange(pendingLocalNetwork, false) && !MatchType::Current().OnPeacefulMap;
  // The menu's local network shows no mode choice: a last online mode that has no games on the local network (the
  // one a quest sent the player to, say) gives way to the team fight there.
  SelectMode(lanFromMenu && !ModeAccess::IsLocalNetworkMode(get_CurrentMode()) ? GameMode::kTeamFight
                                                                               : get_CurrentMode());
  // Comes after the steps above, which mark the match as online and show the mode choice; run
  // earlier, its panel would be covered by theirs.
  if (lanFromMenu) localGames->OpenLanPanel();
  co_await NextFrame();

  // An offer that the match's end asked for is given its time to come before the guided steps begin.
  const std::string reason = PromoRules::GetEventReasonText();
  // A reason means that no offer can be expected, so the start goes on without waiting.
  if (!reason.empty()) {
    Log::Info("No offer is awaited on the connect screen: {}", reason);
  } else {
    Log::Info("{} starts, awaiting an offer: {}", kScreenName, eventRefreshPending);
    if (eventRefreshPending) {
      const double waitSeconds = ConnectInterruptions::OfferWaitSeconds();
      const float waitStart = Time::realtimeSinceStartup();
      while (waitSeconds > Time::realtimeSinceStartup() - waitStart)
        co_await NextFrame();
    }
  }

  eventRefreshPending = false;
  BusyOverlay::Show(false);
  // The guided steps and their hints are about the mode choice, which the local-network list hides.
  if (!MatchType::Current().OnPeacefulMap && !lanFromMenu) {
    guidedSteps->StartCoroutine(&ConnectGuidedSteps::GuidedStepsRoutine);
  }
  co_await NextFrame();
  // From here the back button and the hangout button answer again.
  busyPanel->SetActive(false);
  // Back from a match with a rating to ask for: the rating comes first, and no popup before it.
  if (returningFromMatch) PopupQueue::popupShown = true;
  startupFinished = true;
  // Called after the cover is gone, so that the player sees the notice.
  SayWhyTheModeAskedIsLocked();
  co_await WaitForSeconds(1);
  // The flag is cleared as it is read, so one return from a match asks for a rating at most once.
  if (std::exchange(returningFromMatch, false)) {
    if (const Ref<RatingDialog> rating = RatingDialog::get_Instance()) rating->TryShow();
  }
}

// The name is taken by value, because the routine outlives the call that starts it, and
// chosenMapName, which callers pass, may change while it waits.
Routine ConnectScreenController::MapLoadingRoutine(std::string sceneName, int) {
  ShowMapLoading(sceneName);
  if (mapLoadingView) {
    Destroy(mapLoadingView->gameObject());
    mapLoadingView = nullptr;
  }
  while (!ItemManager::sharedManager)
    co_await NextFrame();
  // The picture of the map appears once the item loads are done, so LoadItemsForMap has to be
  // called before this routine; otherwise there may be nothing to wait for.
  while (ItemManager::sharedManager->get_PendingLoads() > 0)
    co_await NextFrame();
  ShowMapPreview(sceneName);
}

// Takes the player from the joined room into the match scene: stores the room, frees memory, waits
// for the map's items and opens the map.
Routine ConnectScreenController::JoinedRoomRoutine(std::string sceneName) {
  Log::Info("Joined a room; loading {}", sceneName);
  MatchTravel::returnToMainMenu = false;
  MatchTravel::returnToClans = false;
  LoadItemsForMap(sceneName);
  MatchScores::Current().teamOneScore = 0;
  MatchScores::Current().teamTwoScore = 0;
  while (!RoomNetwork::room())
    co_await NextFrame();
  PlayerPrefs::SetString(kLastRoomPrefKey, RoomNetwork::room()->name());
  PlayerPrefs::SetInt(kLastRoomCounterKey, 0);
  RoomNetwork::set_isMessageQueueRunning(false);
  // Lets go of the cached map pictures before unused assets are unloaded, as a picture still held
  // here would stay in memory.
  mapPictures.clear();
  co_await NextFrame();
  Resources::UnloadUnusedAssets();
  co_await NextFrame();
  // Awaited, not started on the side: the scene must not open before the items are loaded.
  co_await MapLoadingRoutine(sceneName, 1);
  busyPanel->SetActive(true);
  // Has to be set before the map opens, because opening it destroys this screen and OnDestroy
  // would then close the connection to the room just joined.
  keepConnection = true;
  PlayerPrefs::SetString(kLastMapPrefKey, sceneName);
  MapLoadingScreen::Open(sceneName, MapLoadingScreen::loadingPicture);
  if (OnlineFriends::Instance) OnlineFriends::Instance->ForceRefresh(false);
}

}  // namespace quenzo
