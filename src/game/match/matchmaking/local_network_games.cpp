/*
 * Ties LanDiscovery to the connect screen: it turns the games heard into rows, warns while the
 * device is on no local network, and takes the player into a match as guest or host. While the
 * list shows, Update rebuilds it each frame through BuildLanList, which filters the heard games
 * into shownLanGames and has FillLanRow copy each into a row. The choices for the match travel
 * through PlayerPrefs, MatchTravel and MatchModeState, so they are written before the map opens.
 */
#include "game/match/matchmaking/local_network_games.h"

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/network_settings.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/match_travel.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/maps/map_entry.h"
#include "game/match/matchmaking/connect_guided_steps.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/mode_access.h"
#include "game/match/matchmaking/room_browser.h"
#include "game/match/matchmaking/room_requests.h"
#include "game/match/matchmaking/room_row.h"
#include "game/match/state/match_type.h"

namespace quenzo {
namespace {

constexpr char kUnnamedGameTerm[] = "connect.unnamedGame";
constexpr float kJoinDelay = 0.1f;

// A map that the table does not list gives 0, the same fallback as in
// MatchModeState::LoadItemsForMap, so the list and the loaded weapons agree on such a map.
int ItemSetOf(const std::string& mapName) {
  const auto& sets = MapGroups::MapItemSets();
  return sets.contains(mapName) ? sets.at(mapName) : 0;
}

}  // namespace

QUENZO_REGISTER(LocalNetworkGames);

void LocalNetworkGames::Describe(Schema<LocalNetworkGames>& schema) {
  schema.Required("screen", &LocalNetworkGames::screen)
      .Field("lanWarnings", &LocalNetworkGames::lanWarnings)
      .Required("lanDiscovery", &LocalNetworkGames::lanDiscovery)
      .Method("OpenLanPanel", &LocalNetworkGames::OpenLanPanel)
      .Method("LoadSavedScene", &LocalNetworkGames::LoadSavedScene);
}

void LocalNetworkGames::OpenLanPanel() {
  // Update builds the list and raises the warnings only with this flag off, so it is cleared
  // before the panel opens.
  MatchType::Current().IsInternetMatch = false;
  screen->roomBrowser->ShowJoinPanel();
}

void LocalNetworkGames::StartLanListening() {
  lanDiscovery->StartListening([this](const std::string& name) {
    if (std::ranges::count(foundLanNames, name) == 0) foundLanNames.push_back(name);
  });
}

void LocalNetworkGames::StopLanListening() {
  lanDiscovery->Stop();
}

// Update sets the warnings anew on its next run, so they stay hidden only while IsInternetMatch is
// set or the device is on a local network.
void LocalNetworkGames::HideWarnings() {
  for (const Ref<GameObject>& warning : lanWarnings)
    warning->SetActive(false);
}

void LocalNetworkGames::Update() {
  if (screen->roomListPanel->activeSelf() && !MatchType::Current().IsInternetMatch) {
    // The flag is tested before it is set, so the first frame only notes that the list is showing.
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
    // Written only on a change, as this runs each frame. For an internet match the button is left
    // alone here.
    if (screen->createButton->isEnabled() != onLan) screen->createButton->set_isEnabled(onLan);
  }
}

void LocalNetworkGames::OnDestroy() {
  // LanDiscovery also stops itself when it is destroyed; a second Stop finds no state to end and
  // leaves the status text as it was.
  lanDiscovery->Stop();
}

bool LocalNetworkGames::IsOnLocalNetwork() {
  // Mobile data and no connection at all both answer false.
  return Application::internetReachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
}

void LocalNetworkGames::BuildLanList() {
  shownLanGames.clear();
  for (const LanGameInfo& game : lanDiscovery->get_Games()) {
    const bool peacefulMap = ItemSetOf(game.mapName) == MapEntry::kPeaceful;
    // Opened from the menu, with no mode chosen, the list holds the games of every mode that the network plays.
    const bool modeShown = game.mode == MatchModeState::get_CurrentMode() ||
                           (screen->lanFromMenu && ModeAccess::IsLocalNetworkMode(game.mode));
    // With team fight chosen, a free-for-all game is left out unless the list was opened from the
    // menu, and a co-op game is left out either way. Games on peaceful maps and on other maps are
    // not mixed.
    if (peacefulMap == MatchType::Current().OnPeacefulMap && modeShown) shownLanGames.push_back(game);
  }
  screen->roomBrowser->SetRowCount(static_cast<int>(shownLanGames.size()));
  // Row `at` is paired with shown game `at`, so this relies on rowLimit staying within the number
  // of games just counted.
  for (int at = 0; at < screen->roomBrowser->rowLimit; ++at) {
    const Ref<RoomRow>& row = At(screen->roomBrowser->roomRows, at);
    row->index = at;
    row->gameObject()->SetActive(true);
    FillLanRow(row, At(shownLanGames, at));
  }
}

void LocalNetworkGames::FillLanRow(const Ref<RoomRow>& row, const LanGameInfo& game) {
  row->nameLabel->set_text(game.gameName.empty() ? Localizer::Get(kUnnamedGameTerm) : game.gameName);
  row->countLabel->set_text(fmt::format("{}/{}", game.playerCount, game.maxPlayers));
  if (row->openIcon) row->openIcon->SetActive(true);
  if (row->lockedIcon) row->lockedIcon->SetActive(false);
  // Set before the map is looked up, so that both ways out of the method leave it false.
  row->hasRoom = false;
  // Without a catalogue every map counts as unknown, and the row is cleared.
  const Ref<MapEntry> map = MapCatalogue::Instance ? MapCatalogue::Instance->FindByName(game.mapName) : nullptr;
  if (!map) {
    // Left as it was, the row would join whatever game it showed before.
    row->Clear();
    return;
  }
  const std::string name = MapCatalogue::GetEntryName(map);
  row->picture->set_mainTexture(screen->mapPictures.contains(name) ? screen->mapPictures.at(name) : map->CardPicture());
  row->mapLabel->set_text(Text::ToUpper(map->get_DisplayName()));
  // The list opened from the menu holds games of more than one mode, and a guest plays the host's: the row says which.
  const auto modeTerm = MatchModeState::modeTitleTerms().find(game.mode);
  // The mode is whatever number the host announced, so one without a title gives an empty text.
  row->ShowMode(modeTerm != MatchModeState::modeTitleTerms().end() ? Localizer::Get(modeTerm->second) : "");
  row->lanGame = game;
  // Lights only the marker whose place equals the map's: for place 1 of three, off, on, off. A
  // place past the end lights none.
  for (size_t marker = 0; marker < row->typeMarkers.size(); ++marker) {
    row->typeMarkers[marker]->SetActive(marker == map->ItemSetMarker());
  }
}

void LocalNetworkGames::JoinLanGame(const LanGameInfo& game) {
  // The count is the one last announced. At 8 of 8 the guest is turned away before anything is
  // saved; at 7 of 8 he goes on.
  if (game.playerCount >= game.maxPlayers) {
    screen->ShowNotice(screen->cannotJoinNotice);
    ConnectScreenController::HideNotice(screen->passwordPromptNotice);
    return;
  }
  // The guest plays the host's mode, which the list from the menu may show beside his own. The flags of the mode are
  // set as its choice sets them, and the game stays one of the local network.
  if (game.mode != MatchModeState::get_CurrentMode() && ModeAccess::IsLocalNetworkMode(game.mode)) {
    PlayerPrefs::SetInt(MatchModeState::kModePrefKey, game.mode);
    // Switched before the minutes are chosen below, since their default is looked up by the
    // current mode.
    MatchModeState::set_CurrentMode(game.mode);
    MatchModeState::MarkOnlineMatch(game.mode);
    // MarkOnlineMatch has just set this flag, so it has to be cleared after that call and not
    // before.
    MatchType::Current().IsInternetMatch = false;
  }
  MatchTravel::LanHostAddress = game.address;
  // The match clock reads the length; a host that announces no number gets the mode's own.
  const std::optional<int> minutes = TryParse<int>(game.matchLengthText);
  // "10" and "60" are kept, while "0", "61" and "abc" give way to the mode's default.
  const bool sensible = minutes && *minutes > 0 && *minutes <= 60;
  PlayerPrefs::SetString(MatchModeState::kLocalMinutesPrefKey,
                         sensible
                             ? game.matchLengthText
                             : std::to_string(RoomRequests::DefaultMatchMinutes(MatchModeState::get_CurrentMode())));
  // LoadSavedScene takes no argument and reads the map back from this key, so it has to be saved
  // before the Invoke below.
  PlayerPrefs::SetString(MatchModeState::kLastMapPrefKey, game.mapName);
  PlayerPrefs::SetString(MatchModeState::RolePrefKey, MatchModeState::kClientRole);
  screen->guidedSteps->NoteMatchFound();
  MatchModeState::LoadItemsForMap(game.mapName);
  screen->StartCoroutine(&ConnectScreenController::MapLoadingRoutine, game.mapName, 0);
  screen->SetBusyText(ConnectScreenController::kJoiningTerm);
  screen->busyPanel->SetActive(true);
  // Delayed, so that the busy panel is already switched on when the map starts to open.
  Invoke(&LocalNetworkGames::LoadSavedScene, kJoinDelay);
}

void LocalNetworkGames::LoadSavedScene() {
  const std::string scene = PlayerPrefs::GetString(MatchModeState::kLastMapPrefKey, "");
  MatchModeState::LoadItemsForMap(scene);
  MapLoadingScreen::Open(scene, MapLoadingScreen::loadingPicture);
}

void LocalNetworkGames::HostLanGame(const std::string& roomName, int maxPlayers) {
  // The host is not one of the connections: for 8 players, 7 guests may connect. The preference
  // saved below keeps the full 8.
  Network::InitializeServer(maxPlayers - 1, NetworkSettings::lanPort);
  PlayerPrefs::SetString(MatchModeState::kGameNamePrefKey, roomName);
  PlayerPrefs::SetString(MatchModeState::kMaxPlayersPrefKey, std::to_string(maxPlayers));
  PlayerPrefs::SetString(MatchModeState::RolePrefKey, MatchModeState::kHostRole);
  screen->guidedSteps->NoteMatchFound();
  MapLoadingScreen::Open(screen->chosenMapName, MapLoadingScreen::loadingPicture);
}

}  // namespace quenzo
