/*
 * Puts a test game into a match by setting the match state and preferences and loading the map
 * itself, without walking the menus. Offline starts go through BeginOffline, online ones through
 * Connect and EnterRoom, local-network ones through ChooseLanGame and EnterMatch; where a map is
 * loaded, OpenMap does it. A host gives its cue only once its own network player exists, and
 * joiners wait for that cue before they do anything else. The functions that end a match need one
 * already running, with its clock in place.
 */
#include "support/matches.h"

#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"
#include "engine/net/network_settings.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/hud/lone_player_notice.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_state.h"
#include "game/match/state/match_type.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {
namespace {

using Rooms = RoomRequests;

// Host and joiner both take the name from here, which is how the joiner finds the host's room;
// local-network games carry it too.
constexpr char kRoomName[] = "Test room";
constexpr char kHostReady[] = "the host is in the match";

// Holds the room's objects back until the map has loaded.
class QueueStopper : public ScriptBehaviour, public RoomListener {
  void OnJoinedRoom() override { RoomNetwork::set_isMessageQueueRunning(false); }
};

void OpenMap(Game& game, const std::string& scene) {
  // The manager may not exist yet, so it is tested before its pending loads are. The map's own
  // items are asked for only after those loads are done.
  game.WaitUntil("the weapons", [] { return ItemManager::sharedManager && !ItemManager::sharedManager->pendingLoads; });
  Rooms::LoadItemsForMap(scene);
  PlayerPrefs::SetString(Rooms::kLastMapPrefKey, scene);
  SceneLoader::get_Instance()->LoadScene(scene);
  game.Step();
  game.WaitForScene(scene);
}

void BeginOffline(Game& game, const std::string& scene, bool arena) {
  MatchState::Reset();
  MatchType::Current().IsMultiplayer = false;
  MatchType::Current().InOfflineArena = arena;
  // An arena leaves the level name empty; training passes through here as a level named by its
  // scene.
  CampaignLevelState::currentLevelName = arena ? "" : scene;
  OpenMap(game, scene);
  game.WaitUntil("the player", [] { return !MatchSceneInitializer::players.empty(); });
  game.Wait(0.1f);
}

void ChooseMode(int mode, const std::string& scene) {
  // The scene must be one the catalogue knows, as the entry found is used unchecked.
  MatchType::Current().OnPeacefulMap = MapCatalogue::Instance->FindByName(scene)->kind == MapEntry::kPeaceful;
  Rooms::MarkOnlineMatch(mode);
  MatchModeState::set_CurrentMode(mode);
}

void Connect(Game& game, int mode, const std::string& scene) {
  ChooseMode(mode, scene);
  // The listener is registered before connecting, so it is in place for whichever join follows,
  // whether by creating a room or by entering one.
  RoomNetwork::AddCallbackTarget(GameObject::Create()->AddComponent<QueueStopper>()->gameObject());
  RoomNetwork::autoJoinLobby = false;
  RoomNetwork::set_playerName(ProfileWindow::GetNickname());
  Rooms::connectTier = ExperienceController::GetTierFromLiveLevel();
  Rooms::Connect();
  game.WaitUntil("the connection",
                 [] { return RoomNetwork::connectionStateDetailed() == ClientState::ConnectedToMaster; });
}

void EnterMatch(Game& game, const std::string& scene) {
  OpenMap(game, scene);
  game.WaitUntil("the network player",
                 [] { return static_cast<bool>(ItemManager::sharedManager->myNetworkPlayerObject); });
}

void EnterRoom(Game& game, const std::string& scene) {
  game.WaitUntil("the room", RoomNetwork::inRoom);
  PlayerPrefs::SetString(Rooms::kLastRoomPrefKey, kRoomName);
  EnterMatch(game, scene);
}

void ChooseLanGame(int mode, const std::string& scene, const char* role) {
  ChooseMode(mode, scene);
  MatchType::Current().IsInternetMatch = false;
  PlayerPrefs::SetString(Rooms::RolePrefKey, role);
  PlayerPrefs::SetString(Rooms::kGameNamePrefKey, kRoomName);
  PlayerPrefs::SetString(Rooms::kMaxPlayersPrefKey, std::to_string(Rooms::DefaultRoomSize(mode)));
  PlayerPrefs::SetString(Rooms::kLocalMinutesPrefKey, std::to_string(Rooms::DefaultMatchMinutes(mode)));
}

}  // namespace

void BeginArena(Game& game, const std::string& scene) {
  const auto& arenas = MapGroups::SoloMapSequence();
  // The position counts from zero: the third arena of the sequence gives 2. A scene that is not in
  // the sequence gives the sequence's length, one past its last position.
  OfflinePlay::SoloMapPosition = static_cast<int>(std::ranges::find(arenas, scene) - arenas.begin());
  BeginOffline(game, scene, true);
}

void BeginCampaignLevel(Game& game, const std::string& scene) {
  BeginOffline(game, scene, false);
}

void BeginTraining(Game& game) {
  BeginOffline(game, SceneNames::kTraining, false);
}

void HostOnlineMatch(Game& game, int mode, const std::string& scene) {
  Connect(game, mode, scene);
  const int mapId = MapCatalogue::Instance->FindByName(scene)->id;
  Rooms::CreateRoom(kRoomName, Rooms::DefaultRoomSize(mode), mapId, Rooms::DefaultMatchMinutes(mode), "");
  EnterRoom(game, scene);
  // Given last, so that a joiner released by it finds the room open and the host already on the
  // map.
  game.Cue(kHostReady);
}

// Mode and scene must be those the host was given: the map loaded here comes from the argument and
// is not read from the room.
void JoinOnlineMatch(Game& game, int mode, const std::string& scene) {
  game.AwaitCue(kHostReady);
  Connect(game, mode, scene);
  PlayerPrefs::SetString(Rooms::RolePrefKey, Rooms::kClientRole);
  RoomNetwork::JoinRoom(kRoomName);
  EnterRoom(game, scene);
}

void HostLanMatch(Game& game, int mode, const std::string& scene) {
  ChooseLanGame(mode, scene, Rooms::kHostRole);
  // The host fills one place itself, so the server takes one connection fewer than the room holds:
  // a room of 10 allows 9.
  Network::InitializeServer(Rooms::DefaultRoomSize(mode) - 1, NetworkSettings::lanPort);
  EnterMatch(game, scene);
  // The cue carries the host's address, which JoinLanMatch gets back from AwaitCue.
  game.Cue(kHostReady, Network::ipAddress());
}

void ConnectOnline(Game& game, int mode, const std::string& scene) {
  Connect(game, mode, scene);
}

std::string OnlineMatchName() {
  return kRoomName;
}

void EnterPlay(Game& game) {
  game.Tap("Play");
  game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
  game.Wait(0.1f);
}

// A failed ASSERT leaves this function only; the calling journey runs on.
void EndTheMatchIn(Game& game, double seconds) {
  ASSERT_TRUE(RoomNetwork::room()) << "no room to end the match of";
  ASSERT_TRUE(NetworkTimeSync::instance);
  // Alone, the clock is let wait first: an end given before it waits would be the one it holds.
  game.WaitUntil(
      "the clock to wait for players",
      [] {
        const Ref<NetworkTimeSync> clock = NetworkTimeSync::instance;
        // With others in the room, or with no time left, there is no waiting to be had, so either
        // lets the step pass at once.
        return !LonePlayerNotice::IsAloneInRoom() || clock->timeLeft <= 0 || clock->get_IsWaitingForPlayers();
      },
      5);
  // The end is a moment on the room's clock, not a length: at time 100, 3 seconds store 103.
  RoomNetwork::room()->SetCustomProperties({{MatchModeState::MatchTimeKey, RoomNetwork::time() + seconds}});
  game.Step();
  const Ref<NetworkTimeSync> clock = NetworkTimeSync::instance;
  EXPECT_TRUE(clock && !clock->get_IsWaitingForPlayers()) << "the clock kept waiting past the end it was given";
}

void RunTheClockAlone(Game& game) {
  ASSERT_TRUE(NetworkTimeSync::instance);
  game.WaitUntil(
      "the clock to wait for players",
      [] { return !LonePlayerNotice::IsAloneInRoom() || NetworkTimeSync::instance->get_IsWaitingForPlayers(); }, 5);
  // The time left is read after the wait above, so it is what the waiting clock shows: 120 left
  // puts the end 120.05 seconds ahead.
  EndTheMatchIn(game, NetworkTimeSync::instance->timeLeft + 0.05);
}

void JoinLanMatch(Game& game, int mode, const std::string& scene) {
  // The address and the client role are both set before the map opens, as no connection is made
  // here.
  MatchTravel::LanHostAddress = game.AwaitCue(kHostReady);
  ChooseLanGame(mode, scene, Rooms::kClientRole);
  EnterMatch(game, scene);
}

}  // namespace quenzo
