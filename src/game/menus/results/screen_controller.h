#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/core/components/button_handler.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class AudioClip;
class PlayerExperience;
class SocialSharePanel;
class UIGrid;
class UILabel;
class UISprite;
class UIWidget;
struct CampaignLevel;

// The widgets of the level reward panel, on the panel's object.
class RewardPanelView : public ScriptBehaviour {
 public:
  static void Describe(Schema<RewardPanelView>& schema);

  Ref<UIGrid> grid;
  Ref<GameObject> coinMultiplierMarker;
  Ref<GameObject> gemMultiplierMarker;
  Ref<GameObject> experienceMultiplierMarker;
  Ref<GameObject> linkHint;
  Ref<GameObject> linkedMark;
  // Says what would have paid experience, when this result paid none.
  Ref<GameObject> experienceHint;
  std::vector<Ref<UILabel>> boxRewardLabels;
  std::vector<Ref<UILabel>> boxCompleteLabels;
  std::vector<Ref<UILabel>> ordinaryLabels;
  std::vector<Ref<UILabel>> coinMultiplierLabels;
  std::vector<Ref<UILabel>> gemMultiplierLabels;
  std::vector<Ref<UILabel>> experienceMultiplierLabels;
  std::vector<Ref<UILabel>> coinAmountLabels;
  std::vector<Ref<UILabel>> gemAmountLabels;
  std::vector<Ref<UILabel>> experienceAmountLabels;
  Ref<UIWidget> coinIcon;
  Ref<UIWidget> boxThreeIcon;
  Ref<UIWidget> experienceIcon;
  Ref<UIWidget> gemIcon;
};

// The widgets of the arena panel: how far the run got, against the best runs, and what it earned. The kills and the
// waves of the run have labels of their own, which read the stored run.
class ArenaRunView : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArenaRunView>& schema);

  std::vector<Ref<UILabel>> pointsLabels;
  std::vector<Ref<UILabel>> bestPointsLabels;
  std::vector<Ref<UILabel>> bestKillsLabels;
  std::vector<Ref<UILabel>> bestWavesLabels;
  Ref<GameObject> recordMarker;
  Ref<GameObject> rewardRoot;
  std::vector<Ref<UILabel>> experienceLabels;
  std::vector<Ref<UILabel>> experienceHintLabels;
};

// The results scene, at the end of a campaign level or an arena run: how it went (stars, rewards, a new arena record),
// the stored campaign progress, and the way on to the next level, a retry, the campaign or the main menu.
//
// Sources by topic: screen_controller.cpp (statics and the frame), evaluation.cpp (what the run earned, on start),
// rewards.cpp (the reward and record panels), stars.cpp (the star animation and the follow-up offers), leaving.cpp
// (the actions that leave, and sharing).
class ScreenController : public ScriptBehaviour {
 public:
  static void Describe(Schema<ScreenController>& schema);

  // How the results scene was reached.
  static constexpr int kNothingPending = 0;
  static constexpr int kArenaLeft = 1;
  static constexpr int kPlayerDied = 2;
  // Of `PlayerPrefs`, followed by the box's name: 1 once its every star, or its every hidden prize, was shared.
  static constexpr char kStarsSharedPrefix[] = "campaign.starsShared.";
  static constexpr char kLevelsSharedPrefix[] = "campaign.levelsShared.";
  // Names the screen to the back-button stack and to its share windows.
  static constexpr char kContextText[] = "Level results";

  static inline Ref<ScreenController> Instance;  // From Awake.
  static inline Ref<ScreenController> Current;   // From Start.

  static void SetStaticState(int state) { staticState = state; }
  static int GetStaticState() { return staticState; }
  static bool IsBusy();
  static bool IsRewardPanelShown();
  static void SetInputBehaviourEnabled(bool enabled);
  static std::string GetBoxShareName();

  // ---- Evaluation (evaluation.cpp).

  static int CountStars();
  static int GetStarCap();
  static bool IsBoxOneFinale();
  static bool IsBoxTwoFinale();
  static bool IsBoxThreeFinale();
  static int GetBoxCompletionCoins();
  static int GetBoxCompletionGems();
  static int GetArenaExperience(int score);
  // The least score that earns experience in an arena run.
  static int GetArenaExperienceThreshold();
  static Ref<PlayerExperience> FindLevelBar();
  template <class T>
  static void AddClickHandler(const Ref<GameObject>& object, T* screen, void (T::*handler)());
  static std::string GetLevelTitle(const CampaignLevel*& level);
  static bool WasBoxStarsShared();
  static bool WasBoxLevelsShared();

  bool get_IsBoxCompletedNow() const { return lastLevelOfBox && firstCompletion; }
  bool get_StarsAnimating() const { return starsAnimating; }
  void set_StarsAnimating(bool value) { starsAnimating = value; }
  bool get_ShowingActions() const { return showingActions; }
  void set_ShowingActions(bool value) { showingActions = value; }

  // ---- The panels (rewards.cpp).

  void ShowRewards();
  // The experience that a level won with `stars`, after a best of `previousStars`, pays for its three stars before the
  // reward's factor: none once it had them, or for a player at the top level.
  static int ThreeStarExperience(int stars, int previousStars);
  static void ReportBoxAchievement();
  Routine RewardSoundRoutine();
  void OnRewardPanelContinue();
  void OnScorePanelContinue();
  void ShowActions();
  // Fills the arena panel with the run, the best runs and the experience it earned.
  void ShowArenaRun(int experience, bool record);
  // Places the two buttons that `ShowActions` leaves about the middle of the row.
  void CentreMenuAndRetry();

  // ---- Stars and offers (stars.cpp).

  Routine StarsRoutine();
  Routine FollowUpRoutine();

  // ---- Leaving (leaving.cpp).

  void OnBackClicked();
  void OnHomeClicked();
  void OnRetryClicked();
  void OnNextClicked();
  void OnWindowButtonClicked();
  void OnWindowClosed();
  void OnFeedShareClicked();
  void OnMicroblogShareClicked();
  static void LoadMainMenu();
  static void LoadCampaignMap();
  static void RefillWeaponAmmo();
  std::string BuildShareText() const;

  // Read by the tests of the screen.
  int get_Stars() const { return stars; }
  int get_PreviousStars() const { return previousStars; }
  bool get_Failed() const { return failed; }
  bool get_Improved() const { return improved; }
  const std::string& get_NextLevelName() const { return nextLevelName; }

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnShareWindowStarted() { ++shareWindowCount; }
  void SetUpScoreSharing();
  void SetUpRewardSharing();
  void EvaluateCampaign();
  void SnapshotAmmo();
  void RestoreAmmo();
  void SyncProgress();
  void CheckBox();
  void ShowFailure();
  void ShowStoredBest();
  void ShowSuccess();
  void ExitInterstitialStep(bool home);
  void GoHome();
  void ShowOffer(const std::string& prefab, const std::string& term, const std::string& shareText);
  bool IsCoveredForOffers() const;
  bool IsPopupOpen() const;

  static inline int staticState = kNothingPending;
  static const OrderedMap<std::string, std::string>& boxShareNames();

  Ref<GameObject> rewardPanel;
  Ref<GameObject> scorePanel;
  // The share windows of the two panels.
  Ref<SocialSharePanel> rewardSharePanel;
  Ref<SocialSharePanel> scoreSharePanel;
  Ref<RewardPanelView> rewardView;
  std::vector<Ref<UILabel>> recordLabels;
  Ref<GameObject> actionsRoot;
  Ref<GameObject> linkedOnlyObject;
  Ref<Transform> popupRoot;
  Ref<GameObject> hiddenWhenLeaving;
  Ref<GameObject> leavingIndicator;
  Ref<GameObject> windowButton;
  std::vector<Ref<GameObject>> actionButtons;  // Back, home, next, retry.
  Ref<GameObject> filledStarTemplate;
  Ref<GameObject> emptyStarTemplate;
  Ref<GameObject> successOnlyObject;
  Ref<GameObject> starLineTemplate;
  std::vector<Ref<AudioClip>> starSounds;
  Ref<AudioClip> windowOpenSound;
  Ref<AudioClip> rewardSound;
  Ref<GameObject> finalButtonsRoot;
  Ref<GameObject> feedShareButton;
  Ref<GameObject> microblogShareButton;
  Ref<GameObject> campaignPanel;
  Ref<GameObject> arenaPanel;
  Ref<ArenaRunView> arenaView;
  std::vector<Ref<GameObject>> modeObjects;
  Ref<GameObject> failureOnlyObject;
  // After a defeat: the stars the level was won with before.
  Ref<UILabel> bestCaption;
  std::vector<Ref<UISprite>> bestStars;
  Ref<Behaviour> inputBehaviour;
  Ref<UILabel> titleLabel;
  // The line of the third star, which gives the time of the win and the clock it was against.
  Ref<UILabel> clockLabel;

  int shareWindowCount = 0;
  bool improved = false;
  bool coinsGranted = false;
  bool gemsGranted = false;
  bool allStarsInBox = false;
  bool allLevelsListed = false;
  BackButtonHandle backHandle;
  bool boxCompletedNow = false;
  Ref<PlayerExperience> levelBar;
  int previousStars = 0;
  int stars = 0;
  Ref<GameObject> openWindow;
  std::string nextLevelName;
  bool lastLevelOfBox = false;
  std::optional<int> boxExperienceBonus;
  bool firstCompletion = false;
  bool failed = false;
  bool feedShareAllowed = false;
  bool microblogShareAllowed = false;
  bool starsAnimating = false;
  bool showingActions = false;
  bool leaving = false;
  // Clip and reserve rounds of each carried weapon, by clean name, across the save.
  OrderedMap<std::string, std::pair<int, int>> ammoSnapshot;
};

template <class T>
void ScreenController::AddClickHandler(const Ref<GameObject>& object, T* screen, void (T::*handler)()) {
  if (!object) return;
  if (const Ref<ButtonHandler> button = object->GetComponent<ButtonHandler>()) button->Clicked.Add(screen, handler);
}

}  // namespace quenzo
