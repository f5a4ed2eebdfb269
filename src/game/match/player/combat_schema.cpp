#include "game/match/player/player_controller.h"

namespace quenzo {

void PlayerController::DescribeCombat(Schema<PlayerController>& schema) {
  using Player = PlayerController;

  // Damage and death.
  schema.Remote("AliveAgainRpc", &Player::AliveAgainRpc).Remote("FeedMessageRpc", &Player::FeedMessageRpc);

  // Credit.
  schema.Remote("KillStreakRpc", &Player::KillStreakRpc)
      .Remote("AirborneVictimRpc", &Player::AirborneVictimRpc)
      .Remote("OnObjectKillRpc", &Player::OnTaggedRpc)
      .Remote("AddTeamPointRpc", &Player::AddTeamPointRpc)
      .Remote("SetTeamScoresRpc", &Player::SetTeamScoresRpc)
      .Remote("LastStandingWinnerRpc", &Player::LastStandingWinnerRpc);
}

}  // namespace quenzo
