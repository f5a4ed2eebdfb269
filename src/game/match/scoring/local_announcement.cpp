/*
 * Passes a score event to the local player's announcer, and does nothing without a local player.
 */
#include "game/match/scoring/local_announcement.h"

#include "game/match/hud/match_announcer.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

void AnnounceLocally(ScoreEvent event) {
  if (const Ref<PlayerController> local = PlayerController::Local()) local->announcer->AddScoreEvent(event);
}

}  // namespace quenzo
