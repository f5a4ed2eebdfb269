#include "game/menus/armoury/armoury_figure_turning.h"

#include "engine/device/application.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_property.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/ui_root.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/item_info_window.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/preview_rotation.h"

namespace quenzo {

QUENZO_REGISTER(ArmouryFigureTurning);

void ArmouryFigureTurning::Describe(Schema<ArmouryFigureTurning>& schema) {
  schema.Required("hub", &ArmouryFigureTurning::hub);
}

namespace {

constexpr float kTurnBackSeconds = 0.5f;
constexpr float kPoseSeconds = 0.5f;
// The share of the screen's width that the figure's stage takes.
constexpr float kStageShare = 0.27f;

struct Pose {
  Vector3 position;
  float yaw = 0;
};

Pose PoseOf(int category) {
  switch (category) {
    case ItemCategory::kHat:
    case ItemCategory::kMask:
      return {{0, 0, 0}, -9.5f};
    case ItemCategory::kCape:
      return {{0, 0, 0}, ArmouryFigureTurning::kCapeYaw};
    default:
      return {};
  }
}

}  // namespace

void ArmouryFigureTurning::Awake() {
  dragSpeed = PreviewRotation::GetPlatformFactor();
  if (Application::isEditor() && Application::platform() == RuntimePlatform::IPhonePlayer) dragSpeed *= 200;
}

// The figure's stage, where the screen shows it now, its note along the foot ("Drag to turn") included: a window may
// have changed its size since the armoury was made. Without the stage's camera, the left of the screen, less a tenth
// at the top and bottom.
Rect ArmouryFigureTurning::DragArea() const {
  const Ref<GameObject> stage = hub->get_PreviewDragArea();
  const Ref<UIHitArea> area = stage ? stage->GetComponent<UIHitArea>() : nullptr;
  const Ref<UIRoot> root = stage ? stage->GetComponentInParent<UIRoot>() : nullptr;
  Ref<Camera> camera = root ? root->GetComponentInChildren<Camera>() : nullptr;
  if (!camera && stage) {
    const Ref<UICamera> events = UICamera::FindCameraForLayer(stage->layer());
    camera = events ? events->cachedCamera() : nullptr;
  }
  if (area && camera) {
    const Vector3 low = camera->WorldToScreenPoint(area->WorldPoint({0, 0}));
    const Vector3 high = camera->WorldToScreenPoint(area->WorldPoint({1, 1}));
    return Rect::MinMaxRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                            std::max(low.y, high.y));
  }
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  return Rect(0, 0.1f * height, kStageShare * width, 0.8f * height);
}

void ArmouryFigureTurning::FollowDragAndIdle(float now) {
  const Ref<Transform> model = hub->get_PreviewTransform();
  if (!hub->get_PreviewDragArea()->activeInHierarchy() || !model) return;
  if (!Tweens::IsTweening(model)) {
    // A drag over a window of the item, or over a note beside the figure, is the window's or the note's: the figure
    // behind stays as it is. The drag's clock runs on meanwhile, so that the next turn starts from this frame.
    const Ref<LobbyHub> screen = hub;
    PreviewRotation::RotateByDrag(
        model, lastInteractionTime, lastDragCallTime,
        [screen] { return !ItemInfoWindow::Instance && !screen->HasPreviewExtraComponents(); }, dragSpeed, DragArea());
  }
  if (now - lastInteractionTime > PreviewRotation::kIdleSeconds) {
    Tweens::Kill(model);
    lastInteractionTime = now;
    const Ref<ArmouryFigureTurning> turning = this;
    Tweens::To(model, kTurnBackSeconds,
               TweenParms()
                   .Prop(TweenProperties::LocalRotation(model), Quaternion::identity)
                   .Ease(EaseType::Linear)
                   .OnComplete([turning] {
                     if (turning) turning->lastInteractionTime = Time::realtimeSinceStartup();
                   }));
  }
  if (hub->get_Choice()->get_Current().category != ItemCategory::kCape &&
      now - lastInteractionTime > PreviewRotation::kIdleSeconds)
    TurnToChosenPose();
}

void ArmouryFigureTurning::TurnToChosenPose() {
  const Ref<Transform> target = hub->get_PreviewTransform();
  if (!target) return;
  Tweens::Kill(target);
  const HubSelection selection = hub->get_Choice()->get_Current();
  const Pose pose = PoseOf(selection.tag.empty() ? hub->get_Choice()->get_Category() : selection.category);
  lastInteractionTime = Time::realtimeSinceStartup();
  const Ref<ArmouryFigureTurning> turning = this;
  Tweens::To(target, kPoseSeconds,
             TweenParms()
                 .Prop(TweenProperties::LocalPosition(target), pose.position)
                 .Prop(TweenProperties::LocalRotation(target), Quaternion::Euler(0, pose.yaw, 0))
                 .Ease(EaseType::EaseInOutSine)
                 .OnComplete([turning] {
                   if (turning) turning->lastInteractionTime = Time::realtimeSinceStartup();
                 }));
}

}  // namespace quenzo
