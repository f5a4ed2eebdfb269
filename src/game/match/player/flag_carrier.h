#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class CaptureFlag;
class PlayerController;

// Capture the flag, beside a player's PlayerController: the local player takes the enemy's flag by touching it, brings
// it home to his base or drops it; every device tells in the feed, and with a sound, what became of a flag.
class FlagCarrier : public ScriptBehaviour {
 public:
  static void Describe(Schema<FlagCarrier>& schema);

  // Each frame, on the local player of a networked match.
  void UpdateFlags();
  // Leaves the carried flag where the player stands.
  void DropFlag();
  // A carried flag goes back to its base, and the others are told.
  void ReturnCarriedFlag();
  // For a player who changes sides: he takes no flag along, and finds the new side's base and flags anew.
  void LeaveSide();
  void SendFlagReturned(bool flagIsTeamOne);

  bool carryingFlag = false;
  int flagCaptures = 0;  // In this life.
  Ref<CaptureFlag> teamOneFlag;
  Ref<CaptureFlag> teamTwoFlag;
  Ref<CaptureFlag> ownFlag;
  Ref<CaptureFlag> enemyFlag;
  Ref<GameObject> ownFlagBase;
  Ref<GameObject> flagDropAnchor;  // Where a carried flag hangs.

 private:
  void TouchFlags();
  void CaptureEnemyFlag();

  void OnFlagReturned(bool flagIsTeamOne);
  void OnFlagTaken(bool flagIsTeamOne, std::string carrierName);
  void OnFlagCaptured(bool capturerIsTeamOne, std::string capturerName);
  void OnFlagDropped(bool flagIsTeamOne, std::string carrierName);

  Ref<PlayerController> player;
  Ref<AudioClip> flagCaptureSound;
  Ref<AudioClip> flagAlertSound;
  Ref<AudioClip> captureWinSound;
  Ref<AudioClip> captureLossSound;
};

}  // namespace quenzo
