#include "game/match/network/match_network_player.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void MatchNetworkPlayer::Describe(Schema<MatchNetworkPlayer>&) {
  Unbuilt();
}

void MatchNetworkPlayer::Awake() {
  Unbuilt();
}

void MatchNetworkPlayer::Start() {
  Unbuilt();
}

void MatchNetworkPlayer::Update() {
  Unbuilt();
}

void MatchNetworkPlayer::OnDestroy() {
  Unbuilt();
}

void MatchNetworkPlayer::OnDisconnectedFromServer(NetworkDisconnection) {
  Unbuilt();
}

void MatchNetworkPlayer::OnFailedToConnect(NetworkConnectionError) {
  Unbuilt();
}

bool MatchNetworkPlayer::IsUnrankedMatch() {
  Unbuilt();
  return {};
}

void MatchNetworkPlayer::ArmCounter() {
  Unbuilt();
}

void MatchNetworkPlayer::SendKillsToPlayer(NetworkPlayer) {
  Unbuilt();
}

void MatchNetworkPlayer::FlagCaptured() {
  Unbuilt();
}

void MatchNetworkPlayer::SetWaiting(bool) {
  Unbuilt();
}

void MatchNetworkPlayer::SetMatchOver(bool) {
  Unbuilt();
}

void MatchNetworkPlayer::EndMatch(const std::string&, int, int, int) {
  Unbuilt();
}

void MatchNetworkPlayer::AddModeStatistics(int, double) {
  Unbuilt();
}

void MatchNetworkPlayer::DeclareWinner() {
  Unbuilt();
}

void MatchNetworkPlayer::LeaveToResults() {
  Unbuilt();
}

Routine MatchNetworkPlayer::TimeUpRoutine() {
  Unbuilt();
  co_return;
}

LeagueChange MatchNetworkPlayer::ApplyLeagueChange(bool) {
  Unbuilt();
  return {};
}

void MatchNetworkPlayer::ApplyLeagueChangeOnLeave() {
  Unbuilt();
}

void MatchNetworkPlayer::PlayNextRunMatch() {
  Unbuilt();
}

void MatchNetworkPlayer::SyncToLatecomer(NetworkPlayer) {
  Unbuilt();
}

}  // namespace quenzo
