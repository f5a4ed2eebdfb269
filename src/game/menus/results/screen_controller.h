#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "game/core/components/button_handler.h"
#include "game/menus/results/level_outcome.h"

namespace quenzo {

class FollowUpOffers;
class LevelEvaluation;
class LevelRewardPanels;
class PlayerExperience;
class ResultsExits;
class ResultsSharing;
class StarAnimation;
class UILabel;

// The results scene, at the end of a campaign level or an arena run: how it went (stars, rewards, a new arena record),
// the stored campaign progress, and the way on to the next level, a retry, the campaign or the main menu. The
// controller starts the screen in its order and keeps what the run came to (`outcome`); the parts beside it on its
// object do the rest, each reached as `screen->rewards` and the like.
class ScreenController : public ScriptBehaviour {
 public:
  static void Describe(Schema<ScreenController>& schema);

  // How the results scene was reached.
  static constexpr int kNothingPending = 0;
  static constexpr int kArenaLeft = 1;
  static constexpr int kPlayerDied = 2;
  // Names the screen to the back-button stack and to its share windows.
  static constexpr char kContextText[] = "Level results";

  static inline Ref<ScreenController> Instance;  // From Awake.
  static inline Ref<ScreenController> Current;   // From Start.

  static void SetStaticState(int state) { staticState = state; }
  static int GetStaticState() { return staticState; }
  static bool IsBusy();
  // The results are of a run in the offline arena rather than of a campaign level.
  static bool IsArena();
  static bool IsRewardPanelShown();
  static void SetInputBehaviourEnabled(bool enabled);
  static Ref<PlayerExperience> FindLevelBar();
  template <class T>
  static void AddClickHandler(const Ref<GameObject>& object, T* screen, void (T::*handler)());

  bool get_StarsAnimating() const { return starsAnimating; }
  void set_StarsAnimating(bool value) { starsAnimating = value; }
  bool get_ShowingActions() const { return showingActions; }
  void set_ShowingActions(bool value) { showingActions = value; }
  // A popup of the screen stands over it.
  bool IsPopupOpen() const;

  // Read by the tests of the screen.
  int get_Stars() const { return outcome.stars; }
  int get_PreviousStars() const { return outcome.previousStars; }
  bool get_Failed() const { return outcome.failed; }
  bool get_Improved() const { return outcome.improved; }
  const std::string& get_NextLevelName() const { return outcome.nextLevelName; }

  // The parts, beside the controller on its object.
  Ref<LevelEvaluation> evaluation;
  Ref<LevelRewardPanels> rewards;
  Ref<StarAnimation> stars;
  Ref<FollowUpOffers> offers;
  Ref<ResultsExits> exits;
  Ref<ResultsSharing> sharing;

  LevelOutcome outcome;
  // What the parts share of the screen.
  Ref<GameObject> rewardPanel;
  Ref<GameObject> scorePanel;
  Ref<GameObject> actionsRoot;
  std::vector<Ref<GameObject>> actionButtons;  // Back, home, next, retry.
  Ref<Transform> popupRoot;
  Ref<GameObject> leavingIndicator;
  Ref<GameObject> campaignPanel;
  Ref<GameObject> arenaPanel;
  Ref<PlayerExperience> levelBar;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static inline int staticState = kNothingPending;

  std::vector<Ref<UILabel>> recordLabels;
  Ref<Behaviour> inputBehaviour;
  bool starsAnimating = false;
  bool showingActions = false;
};

template <class T>
void ScreenController::AddClickHandler(const Ref<GameObject>& object, T* screen, void (T::*handler)()) {
  if (!object) return;
  if (const Ref<ButtonHandler> button = object->GetComponent<ButtonHandler>()) button->Clicked.Add(screen, handler);
}

}  // namespace quenzo
