/*
 * Registers the player's AliveAgainRpc and FeedMessageRpc handlers under the names given to the
 * schema.
 */
#include "game/match/player/player_controller.h"

namespace quenzo {

void PlayerController::DescribeCombat(Schema<PlayerController>& schema) {
  using Player = PlayerController;

  // Damage and death.
  schema.Remote("AliveAgainRpc", &Player::AliveAgainRpc).Remote("FeedMessageRpc", &Player::FeedMessageRpc);
}

}  // namespace quenzo
