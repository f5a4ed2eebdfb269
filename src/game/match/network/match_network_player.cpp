#include "game/match/network/match_network_player.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool MatchNetworkPlayer::IsUnrankedMatch() {
  Unbuilt();
  return {};
}

int MatchNetworkPlayer::GetScore() const {
  Unbuilt();
  return {};
}

void MatchNetworkPlayer::SetScore(int) {
  Unbuilt();
}

void MatchNetworkPlayer::ArmCounter() {
  Unbuilt();
}

void MatchNetworkPlayer::SendKillsToPlayer() {
  Unbuilt();
}

void MatchNetworkPlayer::FlagCaptured() {
  Unbuilt();
}

void MatchNetworkPlayer::DeclareWinner() {
  Unbuilt();
}

void MatchNetworkPlayer::LeaveToResults() {
  Unbuilt();
}

void MatchNetworkPlayer::EndMatch(const std::string&, int, int, int) {
  Unbuilt();
}

int MatchNetworkPlayer::ApplyLeagueChange(bool) {
  Unbuilt();
  return {};
}

Routine MatchNetworkPlayer::TimeUpRoutine() {
  Unbuilt();
  co_return;
}

void MatchNetworkPlayer::PlayNextRunMatch() {
  Unbuilt();
}

}  // namespace quenzo
