#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/results/match_table_screen.h"
#include "game/progression/league/league_change.h"
#include "game/progression/levels/experience_gain.h"

namespace quenzo {

class ActiveObjectCounter;
class Animator;
class LeagueRewardSlot;
class RuntimeAnimatorController;
class UILabel;
class UISprite;
class UIToggle;

// A part of the table screen (`screen->result`): the result at the end of a match, in step with the result's animator,
// which plays the title, the league bar and the rewards and calls back by its clip events (EndIntro, StartLeagueBar,
// SkipLeagueStep, TriggerLeagueStep, FinishLeagueStep, MarkRewardsShown, OfferContinue, StartRewardFlight,
// CloseResult). What the match pays is saved by the match's end, before any of it shows; the result shows it coming
// when its icons fly, by StartRewardFlight.
class MatchResultSequence : public ScriptBehaviour {
 public:
  static constexpr float kFlightSeconds = 0.4f;
  // Longer than the animation takes from the player's Continue to the table: the icons' flight and its close.
  static constexpr float kHandBackSeconds = 3;
  // How much faster the result plays up to its Continue once the back key has asked to go on.
  static constexpr float kHurriedSpeed = 20;
  // Longer than any step of the result's animation takes at its own pace, from one clip event to the next: a result
  // that has not moved on for this long, in unscaled time, offers its Continue by itself.
  static constexpr float kStallSeconds = 8;

  static void Describe(Schema<MatchResultSequence>& schema);

  Ref<MatchTableScreen> screen;

  void StartResultRoutine(MatchResult result);
  void StartDuelResultRoutine(MatchResult result);
  void ShowLeftResult(const std::string& text, LeagueChange change);
  // Stops a result under way, at the animator's own pace.
  void StopResult();
  void EndIntro();
  void SkipLeagueStep();
  void FinishLeagueStep();
  void TriggerLeagueStep();
  void MarkRewardsShown();
  void StartRewardFlight();
  void StartLeagueBar();
  void OfferContinue();
  void Continue();
  void OnContinuePressed();
  void CloseResult();
  // The hand-back that the animation owes once the player has gone on, when it has not come.
  void HandBackIfHeld();
  void HurryResult();
  static void FreezeMatchForResult();

  // What the flying icons still carry. The match's end has saved it already; their landing shows it.
  int experienceToFly = 0;
  int currencyToFly = 0;
  ExperienceGain experienceShown;
  bool introRunning = false;
  bool waitingForLeague = false;
  bool continueArmed = false;
  // From the result's first frame until its animation offers Continue (or the ways on of a last standing).
  bool resultOnItsWay = false;
  // The rewards' row waits while a new league's unlocks take its place.
  bool rewardsHeldForPromotion = false;
  bool leaguePromoted = false;
  int leaguePointsGained = 0;

 private:
  void Awake() override;
  void Update() override;
  // The unscaled time of the result's last step, by which a stalled animation is told.
  void MarkStep();
  void ContinueByItself();
  bool IsGiftOpen() const;
  Routine RunMatchResult(MatchResult result);
  Routine RunVersusResult(MatchResult result);
  void PrepareResult(const MatchResult& result, bool versus);
  void BeginRewards(const MatchResult& result, int gained);
  void ShowLeague(const LeagueChange& league);
  void ShowLeaguePromotion();
  void ShowFlyIcons(int currency);
  void ShowLevelBarBeforeTheGain();
  void HideLeagueRewards();
  Routine FlyRewards();
  Routine AnimateLeagueBar();
  Routine DestroyNextFrame();
  void SetResultTitle(bool won, bool draw);
  void ShowUnpaidReason(const MatchResult& result);
  bool IsVersus() const;

  Ref<Animator> animator;
  Ref<RuntimeAnimatorController> defaultAnimatorController;
  Ref<RuntimeAnimatorController> versusAnimatorController;
  std::vector<Ref<UILabel>> titleLabels;
  std::vector<Ref<GameObject>> winObjects;
  std::vector<Ref<GameObject>> teamLossObjects;
  std::vector<Ref<GameObject>> otherResultObjects;
  std::vector<Ref<UILabel>> teamAScoreLabels;
  std::vector<Ref<UILabel>> teamBScoreLabels;
  Ref<GameObject> leaguePointsUpIcon;
  Ref<GameObject> leaguePointsDownIcon;
  Ref<GameObject> leaguePointsChangedObject;
  Ref<GameObject> tierUpObject;
  Ref<UISprite> leagueBadgeBefore;
  Ref<UISprite> leagueBadgeAfter;
  Ref<UISprite> leagueBarBack;
  Ref<UISprite> leagueBarFront;
  Ref<UILabel> leaguePointsLabel;
  std::vector<Ref<UILabel>> pointsChangeLabels;
  std::vector<Ref<UILabel>> leagueNameLabels;
  Ref<UIToggle> shareToggle;
  Ref<Transform> teamAMark;
  Ref<Transform> teamBMark;
  Vector3 teamAMarkHome;
  Vector3 teamBMarkHome;
  Ref<GameObject> resultCloseButton;
  Ref<UISprite> currencyFlyIcon;
  Ref<UISprite> experienceFlyIcon;
  Ref<GameObject> currencyTarget;
  Ref<GameObject> experienceTarget;
  Ref<ActiveObjectCounter> rewardIconCounter;
  std::vector<Ref<LeagueRewardSlot>> leagueRewardSlots;
  Ref<GameObject> leagueRewardExtra;
  Ref<UILabel> unpaidLabel;

  Coroutine resultRoutine;
  LeagueChange shownLeague;
  bool rewardedResult = false;
  bool leagueStepSkipped = false;
  float leagueFillBefore = 0;
  float leagueFillAfter = 0;
  double lastStepAt = 0;
};

}  // namespace quenzo
