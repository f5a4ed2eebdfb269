#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/core/generic/lazy_value.h"
#include "game/progression/league/league_change.h"
#include "game/progression/levels/experience_gain.h"

namespace quenzo {

class ActiveObjectCounter;
class HintOverlay;
class Animator;
class LeagueRewardSlot;
class MapEntry;
class MapInfoWidget;
class MatchResultTable;
class RewardWindow;
class RuntimeAnimatorController;
class Texture2D;
class UILabel;
class UISprite;
class UIToggle;

enum class TeamOutcome { None = 0, Won = 1, Lost = 2 };

// How a match went for the local player, as the match's end hands it to the result sequence.
struct MatchResult {
  std::string titleText;
  LeagueChange league;
  bool rewarded = false;  // The match found currency or experience to grant.
  int currency = 0;
  int experience = 0;
  bool customRoom = false;  // A private or local room: the amounts are shown, nothing is paid.
  bool shareAllowed = false;
  bool won = false;
  TeamOutcome teamResult = TeamOutcome::None;
  int teamAScore = 0;
  int teamBScore = 0;
  bool versusDraw = false;   // Only in a duel.
  std::string unpaidReason;  // Why a match that pays nothing paid nothing, in the player's words; else empty.
  // The experience that the match's end stored, which the result shows coming; its coins are stored as well.
  ExperienceGain experienceGain;
};

// The score table of a networked match, and its result at the end. The local `MatchNetworkPlayer` creates it and
// drives it; the player opens it from the HUD during play.
//
// The result is a sequence: an animator plays the title, the league bar and the rewards, and calls back by its clip
// events (EndIntro, StartLeagueBar, SkipLeagueStep, TriggerLeagueStep, FinishLeagueStep, MarkRewardsShown,
// OfferContinue, StartRewardFlight, CloseResult). What the match pays is saved by the match's end, before any of it
// shows; the in-table result shows it coming when its icons fly, by StartRewardFlight, the reward window when it opens.
class MatchTableScreen : public ScriptBehaviour {
 public:
  static constexpr char kPrefab[] = "match/table_screen";
  static constexpr char kRewardWindowPrefab[] = "match/results/reward_window";
  static constexpr char kLeagueEggKeyPrefix[] = "league.egg.";
  static constexpr char kLeagueRewardPrefix[] = "league/reward_";
  static constexpr char kUiLayer[] = "UI";
  static constexpr char kShareText[] = "result.share_text";
  static constexpr char kShareSource[] = "match result";
  static constexpr float kFlightSeconds = 0.4f;
  // Longer than the animation takes from the player's Continue to the table: the icons' flight and its close.
  static constexpr float kHandBackSeconds = 3;
  // How much faster the result plays up to its Continue once the back key has asked to go on.
  static constexpr float kHurriedSpeed = 20;

  static void Describe(Schema<MatchTableScreen>& schema);
  MatchTableScreen();

  static inline Ref<MatchTableScreen> instance;
  static bool IsPanelActive();
  // The player has asked to leave the match for the menus from the table, and the match has not yet gone.
  static bool IsLeaving();
  // After a match's result, until the player goes into the next match: the table is of the match that ended.
  static bool ShowsTheLastMatch();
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
  void ShowTable();
  void HideTable();
  void ShowTableAfterResult();
  void ShowVersusPanel();
  // The duel's own end view says who won and what it paid: the league's line of the result makes room for it.
  void MakeRoomForVersusEnd();
  // Hidden unless `checkTier` and the player's tier is still the one the room was found for.
  void ShowMapChoices(bool checkTier);
  static Ref<MapEntry> PickNextMap(const std::vector<Ref<MapEntry>>& candidates,
                                   const std::vector<Ref<MapEntry>>& chosen);
  void ShowWaitingPanel();
  void HideWaitingPanel(bool hideScoreTable);
  // While the score table's key is held in play: the table over the match, which goes on under it with the mouse kept
  // for looking, and without the table's ways in and out. Nothing changes while the table is up for itself (opened by
  // its button, before play or for a result).
  void PeekScoreTable(bool shown);
  void ShowScoreTable(bool liveUpdate);
  void HideScoreTable();
  // The countdown before last player standing.
  void SetLastStandingText(const std::string& text);
  void ShowPlayerInfo(const std::string& playerId, const std::string& playerName);
  void ClosePlayerInfo();
  void TryClosePlayerInfo();
  void OpenReportPanel();
  void CloseReportPanel();
  void TryCloseReportPanel();
  void SendFriendRequest();
  void ConfirmCheatingReport();
  void ConfirmAbuseReport();
  void ConfirmOtherReport();
  void OpenCheatingReportLink();
  void OpenAbuseReportLink();
  void OpenOtherReportLink();
  void Play();
  void LeaveToMenu();
  // Whether the table offers its way back to the menu: not in the training, nor before its armoury visit is done.
  static bool MayLeaveToMenu();
  void OnCloseButton();
  // The report form's address, with a picked player whose name and id are escaped for it.
  static std::string BuildReportLink(int reason, const std::string& playerName, const std::string& playerId,
                                     const std::string& now, const std::string& version, const std::string& deviceId,
                                     const std::string& deviceType, const std::string& model,
                                     const std::string& system);
  static std::string ComputeBuildVersion();

  // ---- The result (result_sequence.cpp) ----
  void StartResultRoutine(MatchResult result);
  void StartDuelResultRoutine(MatchResult result);
  void ShowLeftResult(const std::string& text, LeagueChange change);
  void EndIntro() { introRunning = false; }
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

  // ---- Rewards, league eggs and sharing (result_rewards.cpp) ----
  void ShowTableRewards(const std::string& title, int currency, int experience, bool noRewards, TeamOutcome teamResult);
  void ShowRewardWindow(const std::string& title, int currency, int experience, bool noRewards, bool hideExtra,
                        TeamOutcome teamResult);
  void OnRewardWindowClosed();
  void ApplyResultOnce();
  void ShareResult();
  static std::string AwardLeagueEgg();
  static std::string LeagueEggKey(int league);
  static std::vector<Ref<Texture2D>> CollectLeagueRewardPrefabs(const std::string& eggId);
  static Ref<RewardWindow> CreateRewardWindow(bool hideExtra, Ref<Transform> parent);

  int get_SocialShareKind() const { return socialShareKind; }
  void set_SocialShareKind(int kind) { socialShareKind = kind; }
  int get_MicroblogShareKind() const { return microblogShareKind; }
  void set_MicroblogShareKind(int kind) { microblogShareKind = kind; }
  void SetShareKinds(int kind) { socialShareKind = microblogShareKind = kind; }
  const std::string& get_ShareSource() const { return shareSource; }
  void set_ShareSource(std::string source) { shareSource = std::move(source); }
  const std::function<std::string()>& get_ShareTextFactory() const { return shareTextFactory; }
  void set_ShareTextFactory(std::function<std::string()> factory) { shareTextFactory = std::move(factory); }
  Ref<RewardWindow> get_RewardWindow() const { return rewardWindow; }
  void set_RewardWindow(Ref<RewardWindow> window) { rewardWindow = std::move(window); }

  Ref<GameObject> teamWinBanner;
  Ref<GameObject> teamLossBanner;
  bool resultHasRewards = false;
  // What the flying icons still carry. The match's end has saved it already; their landing shows it.
  int experienceToFly = 0;
  int currencyToFly = 0;
  ExperienceGain experienceShown;
  // What the result grants: 0 when it pays nothing.
  int currencyAward = 0;
  int experienceAward = 0;
  bool resultApplied = false;
  bool introRunning = false;
  bool waitingForLeague = false;
  bool continueArmed = false;
  // From the result's first frame until its animation offers Continue (or the ways on of a last standing).
  bool resultOnItsWay = false;
  // The rewards' row waits while a new league's unlocks take its place.
  bool rewardsHeldForPromotion = false;
  bool leaguePromoted = false;
  int leaguePointsGained = 0;
  int friendRequestsSent = 0;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBackPressed();
  void TakeBackKey();
  // No handler answers while a level-up shows, the armoury is open or the level display is busy.
  static bool IsInteractionBlocked();
  void OpenReportLink(int reason);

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
  Routine OfferLoop();
  void HandGift();
  // The table's own hints, or the newest screen's.
  Ref<HintOverlay> GetHintOverlay();
  void SetResultTitle(bool won, bool draw);
  void ShowUnpaidReason(const MatchResult& result);
  bool IsVersus() const;

  // The table.
  Ref<GameObject> contentRoot;
  // Whether a level window covers the screen, and whether `contentRoot` was shown when it came.
  bool contentCovered = false;
  bool contentShownBeforeCover = false;
  bool leavingToMenu = false;
  bool lastMatchShown = false;
  // The frame in which the table was opened in play, whose key press opened it rather than closing it.
  int waitingPanelFrame = -1;
  bool peeking = false;  // The table shows while its key is held.
  Ref<UILabel> exitLabel;
  Ref<MatchResultTable> scoreTable;
  Ref<GameObject> tablePanel;
  Ref<GameObject> tableBody;
  Ref<GameObject> collapsedView;
  Ref<GameObject> openTableButton;
  Ref<GameObject> expandedView;
  Ref<GameObject> nextMatchButton;
  Ref<GameObject> waitingPanel;
  Ref<GameObject> playButton;
  Ref<GameObject> closeButton;
  Ref<GameObject> exitToMenuButton;
  Ref<UILabel> modeLabel;
  Ref<UILabel> lastStandingLabel;
  Ref<GameObject> playerInfoPanel;
  std::vector<Ref<UILabel>> playerNameLabels;
  Ref<GameObject> addFriendButton;
  // Tells that a friend request to the chosen player has gone.
  Ref<GameObject> requestSentNotice;
  Ref<GameObject> reportPanel;
  Ref<GameObject> reportEntryButton;
  Ref<GameObject> reportCheatingButton;
  Ref<GameObject> reportAbuseButton;
  Ref<GameObject> reportOtherButton;
  Ref<GameObject> shareGroup;
  Ref<GameObject> shareSocialButton;
  Ref<GameObject> shareMicroblogButton;
  Ref<GameObject> spectateButton;
  Ref<GameObject> lastStandingPanel;
  Ref<GameObject> lastStandingInfo;
  Ref<GameObject> mapChoicePanel;
  std::vector<Ref<MapInfoWidget>> mapChoiceWidgets;  // The first offers a random map, the others maps of the mode.
  Ref<GameObject> teamShiftedPanel;
  // How far the next match's button rises in a team mode's own room, to make room for what a layout sets under it.
  float nextMatchShift = 80;
  Ref<Transform> offerSlot;
  Ref<GameObject> versusPanelObject;
  Ref<GameObject> normalModeObject;
  Ref<GameObject> noDamageModeObject;
  std::vector<Ref<UILabel>> noDamageLabels;
  BackButtonHandle backHandle;
  std::string selectedPlayerId;
  std::string selectedPlayerName;
  bool liveUpdateDefault = true;
  LazyValue<std::string> buildVersion;

  // The result.
  Ref<Animator> animator;
  Ref<RuntimeAnimatorController> defaultAnimatorController;
  Ref<RuntimeAnimatorController> versusAnimatorController;
  Ref<GameObject> titlePanel;
  std::vector<Ref<UILabel>> titleLabels;
  std::vector<Ref<GameObject>> winObjects;
  std::vector<Ref<GameObject>> teamLossObjects;
  std::vector<Ref<GameObject>> otherResultObjects;
  std::vector<Ref<UILabel>> teamAScoreLabels;
  std::vector<Ref<UILabel>> teamBScoreLabels;
  Ref<GameObject> leaguePanel;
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
  Ref<GameObject> rewardsPanel;
  std::vector<Ref<UILabel>> currencyLabels;
  std::vector<Ref<UILabel>> experienceLabels;
  Ref<UISprite> currencyFlyIcon;
  Ref<UISprite> experienceFlyIcon;
  Ref<GameObject> currencyTarget;
  Ref<GameObject> experienceTarget;
  Ref<GameObject> rewardIconsGroup;
  Ref<ActiveObjectCounter> rewardIconCounter;
  Ref<GameObject> leagueRewardPanel;
  std::vector<Ref<LeagueRewardSlot>> leagueRewardSlots;
  Ref<GameObject> leagueRewardExtra;
  Ref<GameObject> continueButton;
  Ref<GameObject> unpaidPanel;
  Ref<UILabel> unpaidLabel;

  Coroutine resultRoutine;
  LeagueChange shownLeague;
  bool rewardedResult = false;
  std::string pendingTitle;
  TeamOutcome pendingTeamResult = TeamOutcome::None;
  bool leagueStepSkipped = false;
  float leagueFillBefore = 0;
  float leagueFillAfter = 0;
  Ref<RewardWindow> rewardWindow;
  int socialShareKind = 0;
  int microblogShareKind = 0;
  std::string shareSource;
  std::function<std::string()> shareTextFactory;
};

}  // namespace quenzo
