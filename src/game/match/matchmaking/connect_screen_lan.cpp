// Hosting and joining games on the local network, which need no server.
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/network_settings.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/localization/localizer.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/room_row.h"
#include "game/match/state/match_type.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr char kUnnamedGameTerm[] = "connect.unnamedGame";
constexpr float kJoinDelay = 0.1f;

int ItemSetOf(const std::string& mapName) {
  const auto& sets = MapGroups::MapItemSets();
  return sets.contains(mapName) ? sets.at(mapName) : 0;
}

}  // namespace

void ConnectScreenController::OpenLanPanel() {
  MatchType::Current().IsInternetMatch = false;
  ShowJoinPanel();
}

void ConnectScreenController::StartLanListening() {
  lanDiscovery->StartListening([this](const std::string& name) {
    if (std::ranges::count(foundLanNames, name) == 0) foundLanNames.push_back(name);
  });
}

bool ConnectScreenController::IsOnLocalNetwork() {
  return Application::internetReachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
}

void ConnectScreenController::BuildLanList() {
  shownLanGames.clear();
  for (const LanGameInfo& game : lanDiscovery->get_Games()) {
    const bool peacefulMap = ItemSetOf(game.mapName) == MapEntry::kPeaceful;
    // Opened from the menu, with no mode chosen, the list holds the games of every mode that the network plays.
    const bool modeShown = game.mode == get_CurrentMode() || (lanFromMenu && IsLocalNetworkMode(game.mode));
    if (peacefulMap == MatchType::Current().OnPeacefulMap && modeShown) shownLanGames.push_back(game);
  }
  SetRowCount(static_cast<int>(shownLanGames.size()));
  for (int at = 0; at < rowLimit; ++at) {
    const Ref<RoomRow>& row = At(roomRows, at);
    row->index = at;
    row->gameObject()->SetActive(true);
    FillLanRow(row, At(shownLanGames, at));
  }
}

void ConnectScreenController::FillLanRow(const Ref<RoomRow>& row, const LanGameInfo& game) {
  row->nameLabel->set_text(game.gameName.empty() ? Localizer::Get(kUnnamedGameTerm) : game.gameName);
  row->countLabel->set_text(fmt::format("{}/{}", game.playerCount, game.maxPlayers));
  if (row->openIcon) row->openIcon->SetActive(true);
  if (row->lockedIcon) row->lockedIcon->SetActive(false);
  row->hasRoom = false;
  const Ref<MapEntry> map = MapCatalogue::Instance ? MapCatalogue::Instance->FindByName(game.mapName) : nullptr;
  if (!map) {
    // Left as it was, the row would join whatever game it showed before.
    row->Clear();
    return;
  }
  const std::string name = MapCatalogue::GetEntryName(map);
  row->picture->set_mainTexture(mapPictures.contains(name) ? mapPictures.at(name) : map->CardPicture());
  row->mapLabel->set_text(Text::ToUpper(map->get_DisplayName()));
  // The list opened from the menu holds games of more than one mode, and a guest plays the host's: the row says which.
  const auto modeTerm = modeTitleTerms().find(game.mode);
  row->ShowMode(modeTerm != modeTitleTerms().end() ? Localizer::Get(modeTerm->second) : "");
  row->lanGame = game;
  for (size_t marker = 0; marker < row->typeMarkers.size(); ++marker) {
    row->typeMarkers[marker]->SetActive(marker == map->ItemSetMarker());
  }
}

void ConnectScreenController::JoinLanGame(const LanGameInfo& game) {
  if (game.playerCount >= game.maxPlayers) {
    ShowNotice(cannotJoinNotice);
    HideNotice(passwordPromptNotice);
    return;
  }
  // The guest plays the host's mode, which the list from the menu may show beside his own. The flags of the mode are
  // set as its choice sets them, and the game stays one of the local network.
  if (game.mode != get_CurrentMode() && IsLocalNetworkMode(game.mode)) {
    PlayerPrefs::SetInt(kModePrefKey, game.mode);
    set_CurrentMode(game.mode);
    MarkOnlineMatch(game.mode);
    MatchType::Current().IsInternetMatch = false;
  }
  MatchTravel::LanHostAddress = game.address;
  // The match clock reads the length; a host that announces no number gets the mode's own.
  const std::optional<int> minutes = TryParse<int>(game.matchLengthText);
  const bool sensible = minutes && *minutes > 0 && *minutes <= 60;
  PlayerPrefs::SetString(kLocalMinutesPrefKey,
                         sensible ? game.matchLengthText : std::to_string(DefaultMatchMinutes(get_CurrentMode())));
  PlayerPrefs::SetString(kLastMapPrefKey, game.mapName);
  PlayerPrefs::SetString(RolePrefKey, kClientRole);
  NoteMatchFound();
  LoadItemsForMap(game.mapName);
  StartCoroutine(&ConnectScreenController::MapLoadingRoutine, game.mapName, 0);
  SetBusyText(kJoiningTerm);
  busyPanel->SetActive(true);
  Invoke(&ConnectScreenController::LoadSavedScene, kJoinDelay);
}

void ConnectScreenController::LoadSavedScene() {
  const std::string scene = PlayerPrefs::GetString(kLastMapPrefKey, "");
  LoadItemsForMap(scene);
  MapLoadingScreen::Open(scene, MapLoadingScreen::loadingPicture);
}

void ConnectScreenController::HostLanGame(const std::string& roomName, int maxPlayers) {
  Network::InitializeServer(maxPlayers - 1, NetworkSettings::lanPort);
  PlayerPrefs::SetString(kGameNamePrefKey, roomName);
  PlayerPrefs::SetString(kMaxPlayersPrefKey, std::to_string(maxPlayers));
  PlayerPrefs::SetString(RolePrefKey, kHostRole);
  NoteMatchFound();
  MapLoadingScreen::Open(chosenMapName, MapLoadingScreen::loadingPicture);
}

}  // namespace quenzo
