#pragma once

#include <optional>

#include "engine/base/enum_names.h"
#include "engine/base/event.h"
#include "engine/base/math.h"

namespace quenzo {

// The stages of the training level, by the numbers that its content lists its lessons by. The first five come in order;
// the others interrupt them, and the last five are lessons that no other part of the game waits for: each is seen done
// by the tutorial itself. None is before the first lesson and after the last; LessonsOver, every lesson taught, is what
// the stage reads outside the training level, so that nothing there is held back.
QUENZO_ENUM(TrainingStage, None = 0, Look = 1, Walk = 2, PickUp = 3, Shoot = 4, Fight = 5, LessonsOver = 6, Pause = 106,
            SwitchWeapon = 107, OptionalButton = 108, Zoom = 109, Throw = 110, Jump = 111, Reload = 112, Aim = 113,
            ChangeWeapon = 114, Knife = 115);

// The steps of the tutorial, stored by their numbers: the training level, the armoury's guided visit, the first matches
// (which end with the next level-up), and finished.
QUENZO_ENUM(TrainingStep, TrainingLevel = 0, ArmouryVisit = 1, FirstMatches = 2, Finished = 3);

// How far the player has come in the tutorial.
class TrainingState {
 public:
  // Where the step is stored, by its number.
  static constexpr char kStepKey[] = "tutorial.step";

  static bool get_IsTrainingFinished();
  static TrainingStep get_TrainingStep();
  // Whether the training's own level is being played now, or is on its way in: its rules (free reloads and refills,
  // no waves, nothing carried out of it, its own start and loadout) hold there alone. A player who left it half-way
  // plays every other level and match as a trained player does, though his training is not finished.
  static bool get_IsTrainingRunning();
  // The training's level is chosen to be played, or it closes.
  static void set_IsTrainingLevelOpen(bool open) { levelOpen = open; }
  // Reaching the last step finishes the training.
  static void set_TrainingStep(TrainingStep step);
  // The shortcut for a player whose progress has been restored.
  static void MarkTrainingFinished();

  // When the training has been finished.
  static inline Event<> Changed;

  // The stage being taught, which only the tutorial advances. The player cannot walk before the walking lesson.
  static inline TrainingStage taughtStage = TrainingStage::LessonsOver;
  // The game writes the stage that the player has just carried out.
  static inline TrainingStage completedStage = TrainingStage::None;
  static bool IsPastShootStage() { return taughtStage > TrainingStage::Shoot; }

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
  static inline std::optional<TrainingStep> step;
  static inline bool levelOpen = false;
};

}  // namespace quenzo
