#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

class ScreenController;
class UILabel;
class UISprite;
struct CampaignLevel;

// What the finished level earned, worked out as the results screen starts: the stars against the best before, the
// box's end and its bonus, the stored table of stars, and the screen's success or defeat that follows; and the sums
// of the campaign and the arena that other code asks for (`LevelEvaluation::CountStars()` and its kin).
class LevelEvaluation : public ScriptBehaviour {
 public:
  static void Describe(Schema<LevelEvaluation>& schema);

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
  // The experience that a level won with `stars`, after a best of `previousStars`, pays for its three stars before the
  // reward's factor: none once it had them, or for a player at the top level.
  static int ThreeStarExperience(int stars, int previousStars);
  static std::string GetLevelTitle(const CampaignLevel*& level);

  // Records the finished level into the screen's outcome and the stored table.
  void EvaluateCampaign();
  void ShowFailure();
  void ShowSuccess();

 private:
  void SnapshotAmmo();
  void RestoreAmmo();
  void SyncProgress();
  void CheckBox();
  void ShowStoredBest();

  Ref<ScreenController> screen;
  Ref<GameObject> linkedOnlyObject;
  Ref<GameObject> successOnlyObject;
  Ref<GameObject> failureOnlyObject;
  std::vector<Ref<GameObject>> modeObjects;
  Ref<UILabel> titleLabel;
  // The line of the third star, which gives the time of the win and the clock it was against.
  Ref<UILabel> clockLabel;
  // After a defeat: the stars the level was won with before.
  Ref<UILabel> bestCaption;
  std::vector<Ref<UISprite>> bestStars;
  // Clip and reserve rounds of each carried weapon, by clean name, across the save.
  OrderedMap<std::string, std::pair<int, int>> ammoSnapshot;
};

}  // namespace quenzo
