#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/progression/league/league_change.h"

namespace quenzo {

enum class TeamOutcome { None = 0, Won = 1, Lost = 2 };

// How a match went for the local player. The screen pays the rewards, once.
struct MatchResult {
  std::string text;
  LeagueChange leagueChange;
  bool rewardsGranted = false;
  int coins = 0;
  int experience = 0;
  bool unranked = false;
  bool won = false;
  bool wonLoosely = false;  // Also true for a member of the winning team who did not score.
  bool tie = false;         // In a duel.
  TeamOutcome teamOutcome = TeamOutcome::None;
  int team1Value = 0;
  int team2Value = 0;
};

// The score table, and the result of a match. The local `MatchNetworkPlayer` creates it and drives it.
class MatchTableScreen : public MonoBehaviour {
 public:
  void HidePanel();
  static constexpr char kPrefab[] = "match/table_screen";

  static inline Ref<MatchTableScreen> instance;

  void ShowTableForMode();
  void ShowMatchResult(const std::string& text, TeamOutcome teamOutcome, bool liveUpdate);
  void HideResult();
  void ResetScreen();
  // Closes an open sub-panel, and answers whether there was one.
  bool HandleBack();
  void CloseTable(bool hideScoreTable);
  void SwitchResultPanels();
  void ShowMapChoices(bool checkTier);
  void ShowWaitingPanel();
  // The countdown before last player standing.
  void SetLastStandingText(const std::string& text);

  void StartResultRoutine(MatchResult result);
  void StartDuelResultRoutine(MatchResult result);
  void ShowLeftResult(const std::string& text, LeagueChange change);

  Ref<GameObject> teamWinBanner;
  Ref<GameObject> teamLossBanner;
  bool resultHasRewards = false;
};

}  // namespace quenzo
