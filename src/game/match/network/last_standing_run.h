#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class MatchNetworkPlayer;

// A run of last player standing, beside a participant's MatchNetworkPlayer: the run that begins when the timer says
// so, the player who is out and goes to the results while the others play on, the winner declared to all, and the
// time that runs out.
class LastStandingRun : public ScriptBehaviour {
 public:
  static void Describe(Schema<LastStandingRun>& schema);

  void DeclareWinner();
  // The player is out, and the others play on.
  void LeaveToResults();
  Routine TimeUpRoutine();
  // Each frame, on the local participant.
  void UpdateLastStanding();

 private:
  void ReceiveWinner(std::string winner);
  void ReceiveLeftToResults();

  Ref<MatchNetworkPlayer> participant;
};

}  // namespace quenzo
