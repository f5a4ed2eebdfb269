/*
 * Takes the local player out of a networked match: by choice, on to another match, or after a lost
 * connection. With the room service, the intent for what follows is stored in
 * MatchTravel::MatchKind before the room or the service is left; a local-network game is closed
 * here and the menu opened directly. A lost connection shows a notice first and arms a countdown,
 * which UpdateLeaveCountdown must be called each frame to run down.
 */
#include "game/match/network/match_leaving.h"

#include "engine/net/lan/local_network.h"
#include "engine/net/multiplayer.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/match_travel.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/in_match_armoury.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/spectator_view.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"

namespace quenzo {

namespace {

constexpr float kNoticeSeconds = 3;

}  // namespace

QUENZO_REGISTER(MatchLeaving);

void MatchLeaving::Describe(Schema<MatchLeaving>& schema) {
  schema.Required("participant", &MatchLeaving::participant);
}

void MatchLeaving::LeaveMatch() {
  // The table screen has the first claim on the request: when HandleBack returns true, the match
  // is not left.
  if (participant->tableScreen && participant->tableScreen->HandleBack()) return;
  participant->armoury->CloseInMatchLobby(true);
  if (participant->viaRoomService) {
    MatchTravel::MatchKind = RejoinIntent::None;
    RoomNetwork::set_isMessageQueueRunning(true);
    RoomNetwork::Disconnect();
    return;
  }
  LeaveLocalGame();
  ConnectScreenController::ReturnToMenu();
}

void MatchLeaving::LeaveLocalGame() {
  // The host disconnects as the server; a guest closes each connection it holds.
  if (Network::isServer()) {
    Network::Disconnect();
  } else {
    for (const NetworkPlayer& connection : Network::connections())
      Network::CloseConnection(connection);
  }
}

void MatchLeaving::PlayNextRunMatch() {
  // Raised before the room is left; MatchNetworkPlayer::UpdateLevelBar keeps the level bar hidden
  // while it is set.
  participant->leaveRequested = true;
  participant->spectator->SetSpectating(false);
  MatchTravel::MatchKind = RejoinIntent::NextLastStanding;
  RoomNetwork::LeaveRoom();
}

void MatchLeaving::PlayNextDuel() {
  participant->leaveRequested = true;
  MatchTravel::MatchKind = RejoinIntent::NextDuel;
  RoomNetwork::LeaveRoom();
}

void MatchLeaving::OnDisconnectedFromServer(NetworkDisconnection reason) {
  if (!participant->isMine) return;
  Log::Info("The connection to the game was lost ({})", static_cast<int>(reason));
  ShowNoticeAndLeave("match.connectionLost");
}

void MatchLeaving::OnFailedToConnect(NetworkConnectionError error) {
  if (!participant->isMine) return;
  Log::Info("Could not connect to the game: {}", static_cast<int>(error));
  ShowNoticeAndLeave("connect.hostUnreachable");
}

// The player reads why the match ends before the menu comes back.
void MatchLeaving::ShowNoticeAndLeave(std::string_view term) {
  Log::Info("Leaving the match: {}", term);
  if (const Ref<MatchSceneInitializer> scene = MatchSceneInitializer::CurrentSetupObject) {
    scene->ShowMessage(Localizer::Get(term));
    scene->disconnectedShown = true;
  }
  // Armed even when there is no scene object to show the notice; a second failure starts the three
  // seconds anew.
  leaveCountdown = kNoticeSeconds;
}

void MatchLeaving::UpdateLeaveCountdown() {
  // Below zero means idle. With 0.01 left, a frame of 0.02 gives -0.01: the menu opens, and the
  // next frame stops here, so it opens once.
  if (leaveCountdown < 0) return;
  leaveCountdown -= Time::deltaTime();
  if (leaveCountdown < 0) ConnectScreenController::ReturnToMenu();
}

}  // namespace quenzo
