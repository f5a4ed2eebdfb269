/*
 * Takes the local player out of the match, either for a visit to the armoury between lives or for
 * good. The visit is held in inMatchLobby, which is set on opening and cleared by both ways of
 * closing. A departure goes through the room service or the local network, depending on
 * viaRoomService, and the intent left in MatchTravel tells what comes next. A lost connection
 * shows a notice first and starts a countdown, which Update runs down before the menu returns.
 */
#include "engine/net/lan/local_network.h"
#include "engine/net/multiplayer.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/match_travel.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"

namespace quenzo {

namespace {

// Seconds for which a notice stays up before the menu replaces it.
constexpr float kNoticeSeconds = 3;

}  // namespace

// Not before the guided first visit of the armoury, which keeps the player in it until its last step, and is given
// in the menu.
bool MatchNetworkPlayer::CanOpenInMatchLobby() const {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  const bool visited =
      TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() > TrainingStep::ArmouryVisit;
  return visited && !inMatchLobby && LobbyHub::Instance && !matchEnded && !(shop && shop->IsWindowOpen());
}

// The armoury over the match table, between two lives; closing it comes back here.
void MatchNetworkPlayer::OpenInMatchLobby() {
  if (!CanOpenInMatchLobby()) {
    if (!LobbyHub::Instance && !inMatchLobby) Log::Error("The match has no armoury to open");
    return;
  }
  inMatchLobby = LobbyHub::Instance;
  inMatchLobby->returnAction = nullptr;
  ArmouryVisibility::SetLobbyShown(true);
  // Without captures: the armoury replaces its close action while it runs it.
  inMatchLobby->closeAction = [] {
    if (const Ref<MatchNetworkPlayer> own = Local()) own->OnInMatchLobbyClosed();
  };
}

// The player closed the armoury himself, so the level bar comes back and the skin is sent again in
// case he changed it there.
void MatchNetworkPlayer::OnInMatchLobbyClosed() {
  if (!inMatchLobby) return;
  if (PlayerExperience::Instance) PlayerExperience::Instance->SetLevelBarVisible(true);
  ArmouryVisibility::SetLobbyShown(false);
  // Cleared while inMatchLobby still points to the armoury; afterwards there is no way to reach it
  // from here.
  inMatchLobby->closeAction = [] {};
  inMatchLobby = nullptr;
  SendSkin();
}

// The silent way out, for leaving and for destruction: neither the level bar nor the skin is
// touched. OnDestroy passes false and leaves the lobby's visibility as it is.
void MatchNetworkPlayer::CloseInMatchLobby(bool hideLobby) {
  if (!inMatchLobby) return;
  if (hideLobby) ArmouryVisibility::SetLobbyShown(false);
  inMatchLobby->closeAction = [] {};
  inMatchLobby = nullptr;
}

void MatchNetworkPlayer::LeaveMatch() {
  // A table screen that handles the back step itself uses it up, and the player stays in the
  // match.
  if (tableScreen && tableScreen->HandleBack()) return;
  CloseInMatchLobby(true);
  if (viaRoomService) {
    MatchTravel::MatchKind = RejoinIntent::None;
    // While the queue is stopped, incoming network events wait, so it is started before the
    // disconnect.
    RoomNetwork::set_isMessageQueueRunning(true);
    RoomNetwork::Disconnect();
    return;
  }
  LeaveLocalGame();
  ConnectScreenController::ReturnToMenu();
}

void MatchNetworkPlayer::LeaveLocalGame() {
  if (Network::isServer()) {
    Network::Disconnect();
  } else {
    for (const NetworkPlayer& connection : Network::connections())
      Network::CloseConnection(connection);
  }
}

void MatchNetworkPlayer::PlayNextRunMatch() {
  leaveRequested = true;
  SetSpectating(false);
  // The intent has to be in place before the room is left, since it says which match to look for
  // next.
  MatchTravel::MatchKind = RejoinIntent::NextLastStanding;
  RoomNetwork::LeaveRoom();
}

void MatchNetworkPlayer::PlayNextDuel() {
  leaveRequested = true;
  MatchTravel::MatchKind = RejoinIntent::NextDuel;
  RoomNetwork::LeaveRoom();
}

void MatchNetworkPlayer::OnDisconnectedFromServer(NetworkDisconnection reason) {
  // Other players' copies stay out of it, so one lost connection gives one notice.
  if (!isMine) return;
  Log::Info("The connection to the game was lost ({})", static_cast<int>(reason));
  ShowNoticeAndLeave("match.connectionLost");
}

void MatchNetworkPlayer::OnFailedToConnect(NetworkConnectionError error) {
  if (!isMine) return;
  Log::Info("Could not connect to the game: {}", static_cast<int>(error));
  ShowNoticeAndLeave("connect.hostUnreachable");
}

// The player reads why the match ends before the menu comes back.
void MatchNetworkPlayer::ShowNoticeAndLeave(std::string_view term) {
  Log::Info("Leaving the match: {}", term);
  if (const Ref<MatchSceneInitializer> scene = MatchSceneInitializer::CurrentSetupObject) {
    scene->ShowMessage(Localizer::Get(term));
    scene->disconnectedShown = true;
  }
  leaveCountdown = kNoticeSeconds;
}

void MatchNetworkPlayer::UpdateLeaveCountdown() {
  // Below zero means that no countdown is running. With 0.01 s left, a frame of 0.016 s takes it
  // to -0.006, which opens the menu once and leaves the countdown idle.
  if (leaveCountdown < 0) return;
  leaveCountdown -= Time::deltaTime();
  if (leaveCountdown < 0) ConnectScreenController::ReturnToMenu();
}

}  // namespace quenzo
