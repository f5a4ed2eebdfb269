#pragma once

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"

namespace quenzo {

class MatchNetworkPlayer;
class PlayerController;

// The side a participant plays on, beside his MatchNetworkPlayer: chosen as he comes to play, in turn after those who
// came before him, switched at his word, rebalanced when one side outgrows the other, and told to the others, who
// colour his body by it. What it settles it keeps in the participant's `team` and `previousTeam`.
class ParticipantSides : public ScriptBehaviour {
 public:
  static void Describe(Schema<ParticipantSides>& schema);

  void StartPlaying();
  void TakeSideInTurn();
  bool EarlierSidesKnown() const;
  void AutoAssignTeam();
  int ChooseTeam() const;
  // 0 on a tie.
  int LeadingTeam() const;
  void SwitchTeam();
  // Without a player, to all the others.
  void SendTeamToPlayer(NetworkPlayer player = {});
  static int CountTeam(int team);
  // Each frame, on the local participant.
  void RebalanceTeams();

 private:
  void ReceiveTeam(int current, int previous);
  void ApplyTeamToBody();
  static void LeaveFlagsOfOldSide(const Ref<PlayerController>& local);

  Ref<MatchNetworkPlayer> participant;
};

}  // namespace quenzo
