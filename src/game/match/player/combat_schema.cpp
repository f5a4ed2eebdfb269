#include "game/match/player/player_controller.h"

namespace quenzo {

void PlayerController::DescribeCombat(Schema<PlayerController>& schema) {
  using Player = PlayerController;

  // Weapons and shots.
  schema.Remote("ReplayShot", &Player::ReplayShot)
      .Remote("OnPelletHitsRpc", &Player::OnPelletHitsRpc)
      .Remote("ReceiveShotImpact", &Player::ReceiveShotImpact)
      .Remote("OnBeamRpc", &Player::OnBeamRpc)
      .Remote("OnChargeAnimationRpc", &Player::OnChargeAnimationRpc)
      .Remote("OnRepeatFireRpc", &Player::OnRepeatFireRpc);

  // Damage and death.
  schema.Remote("AliveAgainRpc", &Player::AliveAgainRpc).Remote("FeedMessageRpc", &Player::FeedMessageRpc);

  // Credit.
  schema.Remote("KillStreakRpc", &Player::KillStreakRpc)
      .Remote("AirborneVictimRpc", &Player::AirborneVictimRpc)
      .Remote("OnObjectKillRpc", &Player::OnObjectKillRpc)
      .Remote("AddTeamPointRpc", &Player::AddTeamPointRpc)
      .Remote("SetTeamScoresRpc", &Player::SetTeamScoresRpc)
      .Remote("LastStandingWinnerRpc", &Player::LastStandingWinnerRpc);
}

}  // namespace quenzo
