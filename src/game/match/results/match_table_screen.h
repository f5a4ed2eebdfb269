#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/progression/league/league_change.h"

namespace quenzo {

class Animator;
class MatchResultTable;
class UILabel;
class UISprite;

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

// The score table of a networked match, and its result at the end. The local `MatchNetworkPlayer` creates it and
// drives it; the player opens it from the HUD during play.
//
// The result is a sequence: an animator plays the title, the league bar and the rewards, and calls back by its clip
// events (EndIntro, StartLeagueBar, SkipLeagueStep, MarkRewardsShown, OfferContinue, StartRewardFlight, CloseResult).
// The rewards are credited only when their icons have flown, by StartRewardFlight, so at most once.
class MatchTableScreen : public MonoBehaviour {
 public:
  static constexpr char kPrefab[] = "match/table_screen";
  static constexpr float kFlightSeconds = 0.4f;
  static constexpr float kContinueAfterSeconds = 60;

  static void Describe(Schema<MatchTableScreen>& schema);

  static inline Ref<MatchTableScreen> instance;
  static bool IsPanelActive();
  static bool IsRewardsActive();

  // ---- The table (match_table_screen.cpp) ----
  void ShowTableForMode();
  void ShowMatchResult(const std::string& text, TeamOutcome teamOutcome, bool liveUpdate);
  void HideResult();
  void ResetScreen();
  void HidePanel();
  // Closes an open sub-panel, and answers whether there was one.
  bool HandleBack();
  void CloseTable(bool hideScoreTable);
  void SwitchResultPanels();
  void ShowMapChoices(bool checkTier);
  void ShowWaitingPanel();
  void HideWaitingPanel(bool hideScoreTable);
  void ShowScoreTable(bool liveUpdate);
  void HideScoreTable();
  // The countdown before last player standing.
  void SetLastStandingText(const std::string& text);
  void ShowPlayerInfo(const std::string& playerId, const std::string& playerName);
  void ClosePlayerInfo();
  void Play();
  void LeaveToMenu();
  void OnCloseButton();

  // ---- The result (result_sequence.cpp) ----
  void StartResultRoutine(MatchResult result);
  void StartDuelResultRoutine(MatchResult result);
  void ShowLeftResult(const std::string& text, LeagueChange change);

  void EndIntro() { introRunning = false; }
  void SkipLeagueStep();
  void FinishLeagueStep();
  void MarkRewardsShown();
  void StartRewardFlight();
  void StartLeagueBar();
  void OfferContinue();
  void Continue();
  void CloseResult();

  Ref<GameObject> teamWinBanner;
  Ref<GameObject> teamLossBanner;
  bool resultHasRewards = false;
  // What the flying icons still carry; credited when they land.
  int experienceToFly = 0;
  int currencyToFly = 0;

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBackPressed();
  void TakeBackKey();

  Routine RunMatchResult(MatchResult result, bool duel);
  Routine FlyRewards();
  Routine AnimateLeagueBar();
  void SetResultTitle(const std::string& text, bool won, bool draw);
  void ShowLeague(const LeagueChange& league);
  void ShowRewards(int currency, int experience);
  static void FreezeMatchForResult();
  Routine FlyIcon(Ref<UISprite> icon, Ref<GameObject> target);

  // The table.
  Ref<MatchResultTable> scoreTable;
  Ref<GameObject> tablePanel;
  Ref<GameObject> waitingPanel;
  Ref<GameObject> playButton;
  Ref<GameObject> closeButton;
  Ref<GameObject> exitToMenuButton;
  Ref<UILabel> modeLabel;
  Ref<UILabel> lastStandingLabel;
  Ref<GameObject> playerInfoPanel;
  Ref<UILabel> playerInfoName;
  BackButtonHandle backHandle;

  // The result.
  Ref<Animator> animator;
  Ref<GameObject> titlePanel;
  Ref<UILabel> titleLabel;
  std::vector<Ref<GameObject>> winObjects;
  std::vector<Ref<GameObject>> lossObjects;
  Ref<GameObject> leaguePanel;
  Ref<UISprite> leagueBar;
  Ref<UILabel> leaguePointsLabel;
  Ref<UILabel> pointsChangeLabel;
  Ref<GameObject> rewardsPanel;
  Ref<UILabel> currencyLabel;
  Ref<UILabel> experienceLabel;
  Ref<UISprite> currencyFlyIcon;
  Ref<UISprite> experienceFlyIcon;
  Ref<GameObject> currencyTarget;
  Ref<GameObject> experienceTarget;
  Ref<GameObject> continueButton;

  Coroutine resultRoutine;
  std::string resultText;  // What the match's end said, kept for a rejoin.
  bool introRunning = false;
  bool waitingForLeague = false;
  bool leagueStepSkipped = false;
  bool continueArmed = false;
  bool flying = false;
  int leaguePointsGained = 0;
  float leagueFillBefore = 0;
  float leagueFillAfter = 0;
};

}  // namespace quenzo
