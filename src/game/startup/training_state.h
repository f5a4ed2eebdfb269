#pragma once

#include <optional>

#include "engine/base/event.h"
#include "engine/base/math.h"

namespace quenzo {

// How far the player has come in the tutorial.
class TrainingState {
 public:
  // The stored steps.
  static constexpr char kStepKey[] = "tutorial.step";
  static constexpr int kTrainingLevelStep = 0;
  static constexpr int kArmouryVisitStep = 1;
  static constexpr int kFirstMatchesStep = 2;  // Ends with the next level-up.
  static constexpr int kFinishedStep = 3;

  // The stages of the training level. The first five come in order; the others interrupt them.
  static constexpr int kLookStage = 1;
  static constexpr int kWalkStage = 2;
  static constexpr int kPickUpStage = 3;
  static constexpr int kShootStage = 4;
  static constexpr int kFightStage = 5;
  static constexpr int kPauseStage = 106;
  static constexpr int kSwitchWeaponStage = 107;
  static constexpr int kOptionalButtonStage = 108;
  static constexpr int kZoomStage = 109;
  static constexpr int kThrowStage = 110;
  // Lessons of the training level that no other part of the game waits for: each is seen done by the tutorial itself.
  static constexpr int kJumpStage = 111;
  static constexpr int kReloadStage = 112;
  static constexpr int kAimStage = 113;
  static constexpr int kChangeWeaponStage = 114;
  static constexpr int kKnifeStage = 115;
  // Every lesson taught: what the stage reads outside the training level, so that nothing there is held back.
  static constexpr int kLessonsOverStage = kFightStage + 1;

  static bool get_IsTrainingFinished();
  static int get_TrainingStep();
  // Whether the training's own level is being played now, or is on its way in: its rules (free reloads and refills,
  // no waves, nothing carried out of it, its own start and loadout) hold there alone. A player who left it half-way
  // plays every other level and match as a trained player does, though his training is not finished.
  static bool get_IsTrainingRunning();
  // The training's level is chosen to be played, or it closes.
  static void set_IsTrainingLevelOpen(bool open) { levelOpen = open; }
  // Reaching the last step finishes the training.
  static void set_TrainingStep(int step);
  // The shortcut for a player whose progress has been restored.
  static void MarkTrainingFinished();

  // When the training has been finished.
  static inline Event<> Changed;

  // The stage being taught, which only the tutorial advances. The player cannot walk while it is 1 or less.
  static inline int stageCounter = kLessonsOverStage;
  // The game writes the stage that the player has just carried out.
  static inline int completedStage = 0;
  static bool IsPastShootStage() { return stageCounter > kShootStage; }

  // Seconds until a reminder shows; a player who shoots or jumps unasked pushes it far off.
  static inline float hintTimer = 0;
  // The empty-clip hint is wanted.
  static inline bool reloadHintPending = false;
  // The pause menu is open in the training level.
  static inline bool pauseMenuOpen = false;

  // These act on the training level's tutorial controller, when there is one.
  static void HideHint();
  static void RestartStepTimer();
  static Vector3 GetStartPosition();
  // The training level closes, finished or left half-way: its lessons no longer hold back the levels that follow.
  static void EndLessons();

 private:
  static void Finish();

  static inline std::optional<bool> finished;
  static inline std::optional<int> step;
  static inline bool levelOpen = false;
};

}  // namespace quenzo
