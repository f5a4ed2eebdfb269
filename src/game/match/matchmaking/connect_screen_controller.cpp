#include "game/match/matchmaking/connect_screen_controller.h"

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/match_scores.h"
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
#include "game/match/maps/map_card.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/room_row.h"
#include "game/match/state/match_type.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/services/online_downloads.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/audio/music_manager.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr int kDefaultMode = GameMode::kTeamFight;
constexpr float kPlayerCountsRefreshSeconds = 60;
// The modes that a preselected map opens the screen in, best first.
constexpr int kPendingMapModes[] = {GameMode::kTeamFight,     GameMode::kFreeForAll,   GameMode::kCaptureTheFlag,
                                    GameMode::kCapturePoints, GameMode::kLastStanding, GameMode::kCoop};

}  // namespace

QUENZO_REGISTER(ConnectScreenController);

void ConnectScreenController::Describe(Schema<ConnectScreenController>& schema) {
  schema.Required("modePanel", &ConnectScreenController::modePanel)
      .Required("modeCompanion", &ConnectScreenController::modeCompanion)
      .Required("roomListPanel", &ConnectScreenController::roomListPanel)
      .Required("searchPanel", &ConnectScreenController::searchPanel)
      .Required("createPanel", &ConnectScreenController::createPanel)
      .Required("passwordPanel", &ConnectScreenController::passwordPanel)
      .Required("joinPasswordPanel", &ConnectScreenController::joinPasswordPanel)
      .Required("busyPanel", &ConnectScreenController::busyPanel)
      .Required("connectingWindow", &ConnectScreenController::connectingWindow)
      .Required("connectionFailedNotice", &ConnectScreenController::connectionFailedNotice)
      .Field("lanWarnings", &ConnectScreenController::lanWarnings)
      .Required("mapLockNotice", &ConnectScreenController::mapLockNotice)
      .Field("mapPriceLabels", &ConnectScreenController::mapPriceLabels)
      .Field("modeLockOverlay", &ConnectScreenController::modeLockOverlay)
      .Required("modeButtons", &ConnectScreenController::modeButtons)
      .Required("lanButton", &ConnectScreenController::lanButton)
      .Required("browseButton", &ConnectScreenController::browseButton)
      .Field("hangoutButton", &ConnectScreenController::hangoutButton)
      .Required("quickPlayButton", &ConnectScreenController::quickPlayButton)
      .Required("quickPlayMapButton", &ConnectScreenController::quickPlayMapButton)
      .Required("createButton", &ConnectScreenController::createButton)
      .Required("buyMapButton", &ConnectScreenController::buyMapButton)
      .Field("hostButton", &ConnectScreenController::hostButton)
      .Field("hostBuyMapButton", &ConnectScreenController::hostBuyMapButton)
      .Field("createMapHint", &ConnectScreenController::createMapHint)
      .Field("createMapLockNotice", &ConnectScreenController::createMapLockNotice)
      .Field("buyModeButton", &ConnectScreenController::buyModeButton)
      .Field("modePriceLabel", &ConnectScreenController::modePriceLabel)
      .Field("searchButton", &ConnectScreenController::searchButton)
      .Required("roomNameInput", &ConnectScreenController::roomNameInput)
      .Required("createPasswordInput", &ConnectScreenController::createPasswordInput)
      .Required("joinPasswordInput", &ConnectScreenController::joinPasswordInput)
      .Required("searchInput", &ConnectScreenController::searchInput)
      .Field("createPasswordButton", &ConnectScreenController::createPasswordButton)
      .Field("lengthStepper", &ConnectScreenController::lengthStepper)
      .Field("lengthLabel", &ConnectScreenController::lengthLabel)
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
      .Required("mapPanel", &ConnectScreenController::mapPanel)
      .Required("mapScrollView", &ConnectScreenController::mapScrollView)
      .Required("mapArea", &ConnectScreenController::mapArea)
      .Required("mapGrid", &ConnectScreenController::mapGrid)
      .Required("mapCardTemplate", &ConnectScreenController::mapCardTemplate)
      .Required("roomScrollView", &ConnectScreenController::roomScrollView)
      .Required("roomListArea", &ConnectScreenController::roomListArea)
      .Required("roomGrid", &ConnectScreenController::roomGrid)
      .Required("roomRowTemplate", &ConnectScreenController::roomRowTemplate)
      .Field("emptyListLabel", &ConnectScreenController::emptyListLabel)
      .Required("lanDiscovery", &ConnectScreenController::lanDiscovery)
      .Field("unlockMarker", &ConnectScreenController::unlockMarker)
      .Field("pointsMissingNote", &ConnectScreenController::pointsMissingNote)
      .Field("handPointer", &ConnectScreenController::handPointer)
      .Method("OnBack", &ConnectScreenController::OnBack)
      .Method("OnQuickPlay", &ConnectScreenController::OnQuickPlay)
      .Method("OnQuickPlayOnMap", &ConnectScreenController::OnQuickPlayOnMap)
      .Method("OnBrowseRooms", &ConnectScreenController::OnBrowseRooms)
      .Method("OpenLanPanel", &ConnectScreenController::OpenLanPanel)
      .Method("OpenHangout", &ConnectScreenController::OpenHangout)
      .Method("CancelConnecting", &ConnectScreenController::CancelConnecting)
      .Method("OpenCreatePanel", &ConnectScreenController::OpenCreatePanel)
      .Method("OnCreateButton", &ConnectScreenController::OnCreateButton)
      .Method("OpenPasswordPanel", &ConnectScreenController::OpenPasswordPanel)
      .Method("ClearPassword", &ConnectScreenController::ClearPassword)
      .Method("ConfirmPassword", &ConnectScreenController::ConfirmPassword)
      .Method("ClosePasswordPanel", &ConnectScreenController::ClosePasswordPanel)
      .Method("SubmitRoomPassword", &ConnectScreenController::SubmitRoomPassword)
      .Method("OpenSearchPanel", &ConnectScreenController::OpenSearchPanel)
      .Method("ClearSearch", &ConnectScreenController::ClearSearch)
      .Method("ApplySearch", &ConnectScreenController::ApplySearch)
      .Method("ToggleMatchLength", &ConnectScreenController::ToggleMatchLength)
      .Method("RefreshRoomList", &ConnectScreenController::RefreshRoomList)
      .Method("LoadSavedScene", &ConnectScreenController::LoadSavedScene)
      .Method("BuyMap", &ConnectScreenController::BuyMap)
      .Method("BuyModeAccess", &ConnectScreenController::BuyModeAccess);
}

void ConnectScreenController::Awake() {
  preferSameVariant = PlayerOptions::get_RoomsByVariant();
  // The daily window of the menu opens for a player who has come back from a few matches.
  if (matchPlayed) PlayerOptions::set_MatchesPlayed(PlayerOptions::get_MatchesPlayed() + 1);
  RoomNetwork::AddCallbackTarget(gameObject());
  if (MapCatalogue::Instance) MapCatalogue::Instance->LoadFromTextAsset();
}

void ConnectScreenController::Start() {
  if (OnlineFriends::Instance) OnlineFriends::Instance->ForceRefresh(false);
  MatchTravel::returnToMainMenu = false;
  roomRowTemplate->SetActive(false);
  mapCardTemplate->SetActive(false);
  roomNameInputPosition = roomNameInput->transform()->localPosition();
  MatchType::Current().OnPeacefulMap = SceneLoader::get_ActiveSceneName() == ConnectSceneNames::kPeacefulConnect;
  if (hangoutButton) hangoutButton->gameObject()->SetActive(!MatchType::Current().OnPeacefulMap);
  // The hangout's maps are made for free play alone: they have no sides, flags or points, so it offers no other mode.
  for (const Ref<GameObject>& button : modeButtons)
    button->SetActive(!MatchType::Current().OnPeacefulMap);
  MatchScores::set_MatchKills(0);
  MatchScores::set_MatchScore(0);
  OwnershipRefresh::RefreshPlayerLevel();

  modeTitles.clear();
  for (const int mode : kModeButtonModes)
    modeTitles.push_back(Localizer::Get(modeTitleTerms().at(mode)));
  instance = Ref<ConnectScreenController>(this);

  HideAllPanels();
  StartLanListening();
  PlayerPrefs::SetString(RolePrefKey, kClientRole);
  for (const Ref<TimedNotice>& notice : {cannotJoinNotice, passwordPromptNotice, connectionLostNotice, blockedNotice,
                                         nameTakenNotice, wrongPasswordNotice, modeLockedNotice}) {
    HideNotice(notice);
  }
  mapLockNotice->SetActive(false);
  buyMapButton->gameObject()->SetActive(false);
  ShowHostButton(true);
  if (modeLockOverlay) modeLockOverlay->SetActive(false);
  if (backgroundPicture) backgroundPicture->set_mainTexture(Resources::Load<Texture2D>(GetBackgroundPictureName()));
  busyPanel->SetActive(true);
  // The cover says what it waits for: the screen's maps as it opens, whether the player comes from the menu or from a
  // match's table, and on the local network its games. It says that a match is being found only once one is.
  SetBusyText(MatchType::Current().IsInternetMatch ? kOpeningTerm : kLanOpeningTerm);
  connectingWindow->SetActive(false);
  wasConnected = RoomNetwork::connected();
  PlaceHeader();

  int mode = kDefaultMode;
  if (TrainingState::get_IsTrainingFinished()) {
    mode = MatchType::Current().OnPeacefulMap ? GameMode::kFreeForAll : PlayerPrefs::GetInt(kModePrefKey, kDefaultMode);
  }
  if (mode == GameMode::kDuel && !ModeRules::Get().IsDuelOpen(RankProgress::get_PointsInRank())) mode = kDefaultMode;
  if (!pendingMapName.empty() && MapCatalogue::Instance) {
    if (const Ref<MapEntry> map = MapCatalogue::Instance->FindByName(pendingMapName)) {
      for (const int candidate : kPendingMapModes) {
        if (map->HasMode(candidate) && IsModeOpenAtLevel(candidate)) {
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
  if (!IsModeOpenAtLevel(mode)) {
    if (ModePreselected) lockedModeAsked = mode;
    mode = kDefaultMode;
  }
  ModePreselected = false;
  set_CurrentMode(mode);
  ShowTitleUnderTheCover(mode);
  BindButtons();
  RunEventCheck();
  StartCoroutine(&ConnectScreenController::StartupRoutine);
}

void ConnectScreenController::BindButtons() {
  for (size_t at = 0; at < modeButtons.size() && at < std::size(kModeButtonModes); ++at) {
    const int mode = kModeButtonModes[at];
    const Ref<UIButton> button = modeButtons[at]->GetComponent<UIButton>();
    if (!button) continue;
    button->onClick.Add(this, [this, mode] {
      if (mode != get_CurrentMode()) SelectMode(mode);
    });
  }
}

// Notices slide in at the top, where the screen's title stands on every panel: they wait until the screen is left.
void ConnectScreenController::OnEnable() {
  PopupWindow::HoldNotices(true);
  screenBackHandle.Dispose();
  screenBackHandle =
      BackButtonStack::get_Instance()->Register(this, &ConnectScreenController::OnBackButton, kScreenName);
  RestartGuidedSteps();
  StopCoroutine(&ConnectScreenController::PlayerCountsRefreshRoutine);
  StartCoroutine(&ConnectScreenController::PlayerCountsRefreshRoutine);
}

// The map cards say how busy each map is; while they are in sight, the counts behind that are kept fresh.
Routine ConnectScreenController::PlayerCountsRefreshRoutine() {
  while (true) {
    co_await WaitForSecondsRealtime(kPlayerCountsRefreshSeconds);
    if (OnlineDownloads::Instance) OnlineDownloads::Instance->RestartModeSettingsDownload();
  }
}

void ConnectScreenController::OnDisable() {
  StopCoroutine(&ConnectScreenController::PlayerCountsRefreshRoutine);
  PopupWindow::HoldNotices(false);
  screenBackHandle.Dispose();
}

void ConnectScreenController::OnApplicationPause(bool paused) {
  StartCoroutine(&ConnectScreenController::PauseRoutine, paused);
}

void ConnectScreenController::Update() {
  if (roomListPanel->activeSelf() && !MatchType::Current().IsInternetMatch) {
    if (lanListStarted) BuildLanList();
    lanListStarted = true;
  }
  if (MatchType::Current().IsInternetMatch) {
    for (const Ref<GameObject>& warning : lanWarnings)
      warning->SetActive(false);
  } else {
    const bool onLan = IsOnLocalNetwork();
    for (const Ref<GameObject>& warning : lanWarnings)
      warning->SetActive(!onLan);
    if (createButton->isEnabled() != onLan) createButton->set_isEnabled(onLan);
  }
  const Ref<HintOverlay> hints = HintOverlay::get_Instance();
  const bool hintShown = hints && hints->IsShowing(kQuickPlayHint) && modePanel->activeSelf();
  if (hintShown != mapListRaised) RaiseMapList(hintShown);
  if ((!modeLockOverlay || !modeLockOverlay->activeSelf()) && (modePanel->activeSelf() || createPanel->activeSelf()) &&
      selectedMapCard) {
    UpdateMapLock();
  }
  // The level bar stands over the screen, as when it was opened from the menu, also after a match that hid it; not
  // over the bank, a popup, the picture of a map being loaded or the window that asks for a room's password.
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  const Ref<PopupQueue> popups = PopupQueue::get_Instance();
  const bool covered = (shop && shop->IsWindowOpen()) || (popups && popups->get_HasCurrent()) ||
                       (mapLoadingView && mapLoadingView->gameObject()->activeInHierarchy()) ||
                       joinPasswordPanel->activeSelf();
  if (!covered) PlayerExperience::SetLevelBarVisibleIfPresent(true);
}

void ConnectScreenController::OnDestroy() {
  Log::Info("The connect screen closes");
  const ConnectionState state = RoomNetwork::connectionState();
  if (!MatchType::Current().IsInternetMatch || state == ConnectionState::Connecting ||
      (state == ConnectionState::Connected && !keepConnection)) {
    Disconnect();
    Log::Info("Disconnected on leaving the connect screen");
  }
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  lanDiscovery->Stop();
  if (instance.Get() == this) instance = nullptr;
  RoomNetwork::RemoveCallbackTarget(gameObject());
}

void ConnectScreenController::OnBackButton() {
  const Ref<PopupQueue> popups = PopupQueue::get_Instance();
  if (popups && popups->get_HasCurrent()) {
    popups->HideCurrentAndShowNext();
    return;
  }
  OnBack();
}

void ConnectScreenController::OnBack() {
  if (busyPanel->activeSelf() || connectingWindow->activeSelf()) {
    if (connectingWindow->activeSelf()) CancelConnecting();
    return;
  }
  const bool leaving = modePanel->activeSelf() || (lanFromMenu && roomListPanel->activeSelf());
  if (leaving) {
    if (OnlineFriends::Instance) OnlineFriends::Instance->ForceRefresh(false);
    mapPictures.clear();
    keepConnection = false;
    MapLoadingScreen::Open(SceneNames::kMainMenu);
  } else if (roomListPanel->activeSelf()) {
    for (const Ref<GameObject>& warning : lanWarnings)
      warning->SetActive(false);
    createButton->set_isEnabled(true);
    MatchType::Current().IsInternetMatch = true;
    roomListPanel->SetActive(false);
    DestroyRoomRows();
    ShowModeChoice();
    Disconnect();
  } else if (searchPanel->activeSelf()) {
    searchInput->set_value(searchText);
    searchPanel->SetActive(false);
    roomListPanel->SetActive(true);
  } else if (createPanel->activeSelf()) {
    PlayerPrefs::SetString(RolePrefKey, kClientRole);
    createPanel->SetActive(false);
    modeCompanion->SetActive(false);
    PlaceHeader();
    StartCoroutine(&ConnectScreenController::MapGridLayoutRoutine, true, false);
    ShowJoinPanel();
  } else if (passwordPanel->activeSelf()) {
    ClosePasswordPanel();
  } else if (joinPasswordPanel->activeSelf()) {
    joinPasswordPanel->SetActive(false);
    roomListPanel->SetActive(true);
    PlayerExperience::SetLevelBarVisibleIfPresent(true);
  }
}

// Leaving the screen drops the connection, and the peaceful screen connects anew as its own lobby.
void ConnectScreenController::OpenHangout() {
  if (MatchType::Current().OnPeacefulMap || busyPanel->activeSelf() || connectingWindow->activeSelf()) return;
  keepConnection = false;
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(ConnectSceneNames::kPeacefulConnect);
}

// The title ribbon names the screen from its first frame, while the cover waits for the server or the network: the
// mode it opens on online, the list of games on the local network.
void ConnectScreenController::ShowTitleUnderTheCover(int mode) {
  if (MatchType::Current().OnPeacefulMap) return;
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

void ConnectScreenController::HideAllPanels() {
  for (const Ref<GameObject>& panel :
       {modePanel, modeCompanion, createPanel, roomListPanel, searchPanel, passwordPanel, joinPasswordPanel}) {
    panel->SetActive(false);
  }
}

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
  if (lockedModeAsked < 0 || !modeTitleTerms().contains(lockedModeAsked)) return;
  const std::string name = Localizer::Get(modeTitleTerms().at(lockedModeAsked) + ".short");
  if (const Ref<UILabel> label = modeLockedNotice->GetComponentInChildren<UILabel>(true))
    label->set_text(Text::Format(Localizer::Get("connect.modeLocked"), name, LockText(lockedModeAsked)));
  ShowNotice(modeLockedNotice);
  lockedModeAsked = -1;
}

void ConnectScreenController::HideNotice(const Ref<TimedNotice>& notice) {
  notice->Hide();
  notice->gameObject()->SetActive(false);
}

void ConnectScreenController::SetBusyText(std::string_view term) {
  if (const Ref<UILabel> label = busyPanel->GetComponentInChildren<UILabel>(true))
    label->set_text(Localizer::Get(term));
}

void ConnectScreenController::ShowBusy(bool shown) {
  busyPanel->SetActive(shown);
  BusyOverlay::Show(shown);
}

Ref<MapEntry> ConnectScreenController::FindMap(int id) const {
  return MapCatalogue::Instance ? MapCatalogue::Instance->FindById(id) : nullptr;
}

}  // namespace quenzo
