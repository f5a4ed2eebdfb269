// Two players of an online match meeting: one stands still, in the map's clearing or wherever he came into play, and
// the other walks up before him and shoots him down. Both move only with the keys and the captured mouse, and tap
// only what is drawn.
#pragma once

#include "engine/base/ref.h"
#include "support/game.h"

namespace quenzo {

class PlayerController;
class Transform;

// The match's first player other than this device's, or none.
Ref<PlayerController> OtherPlayer();
// The map's first spawn area, an open place to meet in.
Ref<Transform> Clearing();

// Returns once the local player is in play: at once while he is, else once he has come back, at once by "Back in now"
// where the killer's window offers it.
void ComeBackIntoPlay(Game& game);
// Once the local player is in play and past the protection after a respawn, he walks into the clearing and turns the
// way it faces.
void StandInTheClearing(Game& game);
// Walks up to four metres before the other player, who stands still, turns to him and holds the fire button until he
// falls; the victim named, or else OtherPlayer.
void ShootDown(Game& game, Ref<PlayerController> victim);
void ShootDown(Game& game);

}  // namespace quenzo
