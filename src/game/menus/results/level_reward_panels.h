#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class ArenaRunView;
class AudioClip;
class RewardPanelView;
class ScreenController;

// The reward panel after a good campaign result, and the arena's panel of the run: what the level or the run paid
// (coins and gems for the stars and the box, experience, each with the premium factor), paid out and shown, with the
// box's achievement and the panels' continue buttons.
class LevelRewardPanels : public ScriptBehaviour {
 public:
  static void Describe(Schema<LevelRewardPanels>& schema);

  void ShowRewards();
  // Fills the arena panel with the run, the best runs and the experience it earned.
  void ShowArenaRun(int experience, bool record);
  static void ReportBoxAchievement();
  Routine RewardSoundRoutine();
  void OnRewardPanelContinue();
  void OnScorePanelContinue();

  // What the reward panel paid, told to the stored lists once the stars are shown.
  bool coinsGranted = false;
  bool gemsGranted = false;

 private:
  void Awake() override;

  Ref<ScreenController> screen;
  Ref<RewardPanelView> rewardView;
  Ref<ArenaRunView> arenaView;
  Ref<AudioClip> rewardSound;
};

}  // namespace quenzo
