/*
 * Start registers the object for the network's callbacks, and the first Update that finds
 * autoConnect set and no connection begins to connect. From there the callbacks lead on: a
 * connection to a random join, and a failed random join to a new room.
 */
#include "game/match/matchmaking/quick_join_behaviour.h"

#include "engine/net/rooms/realtime_network.h"
#include "engine/scene/scene_manager.h"
#include "game/match/matchmaking/match_mode_state.h"

namespace quenzo {
namespace {

constexpr int kRoomSize = 4;

// The active scene's place among the scenes of the build.
int BuildIndex() {
  const std::vector<std::string>& names = SceneManager::SceneNames();
  const auto found = std::ranges::find(names, SceneManager::ActiveSceneName());
  // A scene that is not in the list gives -1, which callers must expect.
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

QUENZO_REGISTER(QuickJoinBehaviour);

void QuickJoinBehaviour::Describe(Schema<QuickJoinBehaviour>& schema) {
  schema.Field("autoConnect", &QuickJoinBehaviour::autoConnect).Field("version", &QuickJoinBehaviour::version);
}

void QuickJoinBehaviour::Start() {
  RoomNetwork::autoJoinLobby = false;
  RoomNetwork::AddCallbackTarget(gameObject());
}

void QuickJoinBehaviour::Update() {
  if (!connectInUpdate || !autoConnect || RoomNetwork::connected()) return;
  Log::Info("The quick join connects");
  // Cleared as the attempt begins, so later frames do not start another, even if this one fails.
  connectInUpdate = false;
  // Version 1 in the third scene of the list gives "1.2".
  RoomNetwork::ConnectUsingSettings(fmt::format("{}.{}", version, BuildIndex()));
}

void QuickJoinBehaviour::OnConnectedToMaster() {
  Log::Info("The quick join looks for any room");
  RoomNetwork::JoinRandomRoom();
}

void QuickJoinBehaviour::OnRandomJoinFailed() {
  Log::Info("The quick join makes a room");
  RoomNetwork::CreateRoom("", {.maxPlayers = kRoomSize, .customRoomPropertiesForAll = RoomKeys::SharedKeys()});
}

void QuickJoinBehaviour::OnFailedToConnectToService(DisconnectCause cause) {
  Log::Error("The quick join could not connect: {}", EnumName(cause));
}

}  // namespace quenzo
