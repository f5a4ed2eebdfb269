#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class MatchNetworkPlayer;

// Capture the flag's score, beside a participant's MatchNetworkPlayer: the flags each side has captured, told to every
// device and to a late joiner, the flag bases set out, and the match's clock, whose end stops the body and judges the
// match. What it counts it keeps in the participant's `team1Score` and `team2Score`.
class FlagMatchScore : public ScriptBehaviour {
 public:
  static void Describe(Schema<FlagMatchScore>& schema);

  void FlagCaptured();
  void ResetTeamScoresOnOthers();
  // Each frame, on the local participant.
  void UpdateFlagMatchClock();
  void StopBodyAfterFlagMatch();
  void ReceiveTeamScore(int scoringTeam, int value);

 private:
  void ReceiveFlagCapture(int scoringTeam);
  void ReceiveTeamScoreReset();
  static void SpawnFlagBases();

  Ref<MatchNetworkPlayer> participant;
};

}  // namespace quenzo
