#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/progression/league/league_change.h"
#include "game/progression/levels/experience_gain.h"

namespace quenzo {

class HintOverlay;
class MapEntry;
class MapInfoWidget;
class MatchResultSequence;
class MatchResultTable;
class ResultRewards;
class TablePlayerPanel;
class UILabel;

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
// drives it; the player opens it from the HUD during play. Its parts are components beside it on its object, each
// reached by its reference and holding one back to it: the result's sequence (`screen->result`), its rewards
// (`screen->rewards`) and the window of another player picked in the table (`screen->playerPanel`). The screen itself
// is the table, its ways in and out, the panels that its parts show and hide, the back key, the offer beside the table
// and the maps offered for the next match.
class MatchTableScreen : public ScriptBehaviour {
 public:
  static constexpr char kPrefab[] = "match/table_screen";
  static constexpr char kUiLayer[] = "UI";

  static void Describe(Schema<MatchTableScreen>& schema);

  static inline Ref<MatchTableScreen> instance;
  static bool IsPanelActive();
  // The player has asked to leave the match for the menus from the table, and the match has not yet gone.
  static bool IsLeaving();
  // After a match's result, until the player goes into the next match: the table is of the match that ended.
  static bool ShowsTheLastMatch();
  static bool IsRewardsActive();
  // No handler answers while a level-up shows, the armoury is open or the level display is busy.
  static bool IsInteractionBlocked();

  // The parts.
  Ref<MatchResultSequence> result;
  Ref<ResultRewards> rewards;
  Ref<TablePlayerPanel> playerPanel;

  void ShowTableForMode();
  // The `GameMode` of the match shown, which the table still tells after the match's scene; free-for-all offline.
  static int MatchMode();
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
  void Play();
  void LeaveToMenu();
  // Whether the table offers its way back to the menu: not in the training, nor before its armoury visit is done.
  static bool MayLeaveToMenu();
  void OnCloseButton();
  // Whatever registered since, the open table answers the back key first.
  void TakeBackKey();

  Ref<GameObject> teamWinBanner;
  Ref<GameObject> teamLossBanner;
  bool resultHasRewards = false;
  bool lastMatchShown = false;
  bool liveUpdateDefault = true;
  std::string pendingTitle;
  TeamOutcome pendingTeamResult = TeamOutcome::None;

  // The table's objects that the result shows and hides too.
  Ref<MatchResultTable> scoreTable;
  Ref<GameObject> tablePanel;
  Ref<GameObject> tableBody;
  Ref<GameObject> nextMatchButton;
  Ref<GameObject> playButton;
  Ref<GameObject> exitToMenuButton;
  Ref<GameObject> shareGroup;
  Ref<GameObject> spectateButton;
  Ref<GameObject> lastStandingPanel;
  Ref<GameObject> lastStandingInfo;
  // The result's panels.
  Ref<GameObject> titlePanel;
  Ref<GameObject> leaguePanel;
  Ref<GameObject> rewardsPanel;
  Ref<GameObject> leagueRewardPanel;
  Ref<GameObject> rewardIconsGroup;
  Ref<GameObject> continueButton;
  Ref<GameObject> unpaidPanel;

  // Whether the gift's window is in the offer slot, hidden or not under a level's window.
  bool IsGiftOpen() const;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBackPressed();

  Routine OfferLoop();
  void HandGift();
  // The table's own hints, or the newest screen's.
  Ref<HintOverlay> GetHintOverlay();

  Ref<GameObject> contentRoot;
  // Whether a level window covers the screen, and whether `contentRoot` was shown when it came.
  bool contentCovered = false;
  bool contentShownBeforeCover = false;
  bool leavingToMenu = false;
  // The frame in which the table was opened in play, whose key press opened it rather than closing it.
  int waitingPanelFrame = -1;
  bool peeking = false;  // The table shows while its key is held.
  Ref<UILabel> exitLabel;
  Ref<GameObject> collapsedView;
  Ref<GameObject> openTableButton;
  Ref<GameObject> expandedView;
  Ref<GameObject> waitingPanel;
  Ref<GameObject> closeButton;
  Ref<UILabel> modeLabel;
  Ref<UILabel> lastStandingLabel;
  Ref<GameObject> shareSocialButton;
  Ref<GameObject> shareMicroblogButton;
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
};

}  // namespace quenzo
