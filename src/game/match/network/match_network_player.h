#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Texture;
class PlayerController;

// A player's record in a networked match: team, level and score.
class MatchNetworkPlayer : public MonoBehaviour {
 public:
  static constexpr char kTag[] = "NetworkPlayer";
  static inline bool rejoinPending = false;
  static bool IsUnrankedMatch();
  int GetScore() const;
  void SetScore(int value);
  void ArmCounter();
  void SendKillsToPlayer();
  void FlagCaptured();
  void DeclareWinner();
  void LeaveToResults();
  void EndMatch(const std::string& winnerName, int winningTeam, int teamOneScore, int teamTwoScore);
  int ApplyLeagueChange(bool leaving);  // Answers the points gained.
  Ref<PlayerController> playerController;
  Ref<Texture> skinTexture;
  std::string nickname;
  int team = 0;
  int level = 1;
  int kills = 0;
  std::string clanName;
  Ref<Texture> clanLogo;
  Routine TimeUpRoutine();
  void PlayNextRunMatch();
};

}  // namespace quenzo
