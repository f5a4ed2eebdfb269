#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/startup/training_state.h"

namespace quenzo {

class PointerTarget;
class Texture2D;
class TrainingDummy;
class UILabel;
class UISprite;
class UIWidget;
class UITexture;

// Teaches a new player in the training level, one lesson at a time, in the order its content gives: look round, walk to
// the marker, pick up the weapon, jump, look through its sight, shoot the targets, reload, change weapons, fell a dummy
// with the knife, pick the next gadget and throw a grenade, and last reach the goal. It advances
// TrainingState::taughtStage; the game writes TrainingState::completedStage when the player has done what a lesson
// asks. A player who has finished the training before walks straight to the goal.
class TutorialController : public ScriptBehaviour {
 public:
  static void Describe(Schema<TutorialController>& schema);

  static constexpr char kTag[] = "Tutorial";
  static inline Ref<TutorialController> Instance;

  void HideHint();
  // Shows the lesson's hint again after its reminder delay.
  void RestartStepTimer();
  Vector3 get_StartPosition() const;

  // The lesson being taught; None before the first and after the last.
  TrainingStage get_Stage() const { return stage; }

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void PlaceAtMarkers();
  void OnSetupFinished();
  void BeginStage(TrainingStage next);
  bool IsStageDone();
  void FinishStage();
  void ShowHint();
  void ShowHintText();
  void WriteHintText();
  void FitHintPlate();
  bool HintNamesKeys() const;
  bool IsPickingGadget() const;
  Ref<Texture2D> PickupPicture() const;
  void PointAt(const Ref<GameObject>& target);
  Ref<Transform> FindPlayer();
  void LeaveRoomInTheClip();
  bool IsKnifeLessonDone();

  // The lessons in order.
  std::vector<TrainingStage> lessons;
  Ref<GameObject> hintPanel;
  Ref<UILabel> hintLabel;  // Its words at their own size: the plate grows below to hold a longer lesson.
  Ref<UIWidget> hintPlate;
  float hintPlateHeight = 0;  // The plate's height as the content gives it, and the least it takes.
  Ref<UISprite> hintIcon;
  Ref<UITexture> hintPicture;  // In the icon's place, the picture of the weapon to pick up.
  Ref<GameObject> pointer;     // The arrow that stands over the lesson's place.
  // The lesson's place as the screen's direction arrows know it, while they point at it.
  Ref<PointerTarget> pointedTarget;
  Ref<GameObject> walkGoal;
  Ref<GameObject> weaponPickup;
  std::vector<Ref<TrainingDummy>> targets;
  Ref<TrainingDummy> knifeTarget;  // Rises for the knife's lesson, and counts as no kill.
  Ref<GameObject> goal;
  float reminderSeconds = 6;  // Without progress, the hint pulses again after this long.
  float lookDegrees = 25;     // A turn of the view this large counts as looking round.
  float reach = 1.6f;         // Metres from the walking marker.

  TrainingStage stage = TrainingStage::None;
  bool hintOnDesktop = false;         // Whether the hint shown is worded for the keyboard and mouse.
  std::vector<std::string> hintKeys;  // The keys that it names.
  bool hintMouseFree = false;         // Whether the mouse was free when it was worded.
  int startWeaponIndex = -1;
  bool seenZoomed = false;
  bool seenReloading = false;
  bool gadgetPicked = false;  // In the gadgets' lesson, the next gadget has been picked with its key.
  bool knifeTargetStood = false;
  size_t lessonIndex = 0;
  Quaternion startRotation = Quaternion::identity;  // Of the view, as the lesson began.
  Vector3 startPoint;
  float stageStartTime = 0;
  Vector3 startPosition = {0, 1, -21};
};

}  // namespace quenzo
