#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class PlayerController;

// How a player comes back once his body has gone, beside his PlayerController: revived where an armed revive left
// him, after watching his killer, or at once at a random spawn area of his mode and team, with full health, armour
// and ammunition and a moment of protection.
class PlayerRespawn : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerRespawn>& schema);

  // When the body has risen out of the map: revived, else watching the killer where that is allowed, else respawned.
  void OnDeathTweenComplete(bool killerViewAllowed);
  void Respawn();
  // Unlike a respawn, it refills no ammunition.
  void RespawnAtPoint();
  // Puts the body somewhere in a random spawn area of its mode and team. False if the map has none.
  bool MoveToSpawnPoint();
  void SetKillerView(bool on);
  // The controls, the joystick and the HUD come back, unless a menu is open.
  void RestoreControls();
  // The hint to change weapons, shown after the first respawns of the training, goes once it is followed.
  void HideTrainingHint();

  // Revived at the point of an armed revive.
  Event<> RespawnedAtPoint;

 private:
  void OfferKillerView();
  void PlaceRevivedBody();
  // A nudge makes the triggers around the new place notice the body.
  void NudgeForward();
  void RefillAfterRespawn();
  void ShowRespawnHints();

  Ref<PlayerController> player;
  Ref<AudioClip> respawnClip;
  bool respawnHintPending = true;
  int respawnCounter = 0;
};

}  // namespace quenzo
