#pragma once

#include <optional>
#include <string>

#include "engine/scene/scene.h"
#include "game/progression/levels/experience_gain.h"

namespace quenzo {

class MatchNetworkPlayer;

// The end of a match on the local participant, beside his MatchNetworkPlayer: the match judged (his place, a win, a
// tie), settled online (league points, the rating, the quests, an ad), paid (coins and experience), kept for the table
// and shown; and the statistics of finished matches, by level and by mode, that the preferences keep.
class MatchSettlement : public ScriptBehaviour {
 public:
  static void Describe(Schema<MatchSettlement>& schema);

  // Once for each match. `winningTeam` is 0 for none.
  void EndMatch(const std::string& winner, int winningTeam, int team1Value, int team2Value);
  // Why the match just judged paid the player nothing, for the result; empty when it paid.
  std::string UnpaidReason() const;
  // With `strict`, a member of the winning team must also have scored.
  bool WinRule(int place, int winningTeam, int killCount, int points, bool strict) const;
  bool DuelTie() const;

  static void AddModeStatistics(int mode, double minutes);
  // The minutes of play, on the real clock, from the body's spawn to the end of the match.
  void StartPlayTime();
  double StopPlayTime();
  // Answers the new count of finished matches.
  static int CountFinishedMatch(int mode, double minutes);
  // A peaceful map's length, from its room or, on the local network, from what the connect screen stored.
  static int PeacefulMatchMinutes();

 private:
  struct Outcome;

  Outcome Judge();
  void SettleOnlineMatch(const Outcome& outcome, double minutes);
  static void OfferAdAfterMatch(bool won, double minutes);
  static void ReportFirstWin();
  void ComputeRewards(int place);
  ExperienceGain PayRewards() const;
  void KeepResults();
  std::string ResultText(const Outcome& outcome) const;
  void ShowResult(const Outcome& outcome, int team1Value, int team2Value);
  static void CountWin();

  Ref<MatchNetworkPlayer> participant;
  std::optional<float> playStartTime;  // Real time.
};

}  // namespace quenzo
