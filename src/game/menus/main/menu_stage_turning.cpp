/*
 * Turns a model about its upright axis with a one-finger drag and brings it back to a fixed pose
 * after idle time. Both halves run from Update and share lastInteractionTime: a drag that turns
 * the model sets it, and so does each turn back.
 */
#include "game/menus/main/menu_stage_turning.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/game_time.h"
#include "engine/tween/tween.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/progression/rewards/reward_chest_model.h"

namespace quenzo {
namespace {

constexpr float kDragDegreesPerPixel = 0.5f;
const Vector3 kRestAngles{-0.33f, 138, -0.28f};
constexpr float kTurnBackSeconds = 0.5f;

}  // namespace

QUENZO_REGISTER(MenuStageTurning);

void MenuStageTurning::Describe(Schema<MenuStageTurning>& schema) {
  schema.Required("menu", &MenuStageTurning::menu).Required("dragTarget", &MenuStageTurning::dragTarget);
}

void MenuStageTurning::Update() {
  if (menu->chestModel && !menu->chestModel->get_IsLocked()) TurnByDrag();
  if (kIdleTurnBackSeconds < Time::realtimeSinceStartup() - lastInteractionTime) TurnBackAfterIdle();
}

void MenuStageTurning::TurnByDrag() {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  const bool settings = menu->mainPage && menu->mainPage->activeInHierarchy();
  // A screen 1000 pixels wide takes drags up to x = 500 on the main page, and elsewhere from x =
  // 200 to past the right edge.
  const Rect area = settings ? Rect(0, 0.1f * height, 0.5f * width, 0.8f * height)
                             : Rect(width * 0.2f, height * 0.25f, width * 1.4f, height * 0.65f);
  const float now = Time::realtimeSinceStartup();
  lastDragCallTime = now;
  if (!IsDragAllowed() || Input::touchCount() != 1) return;
  const Touch touch = Input::GetTouch(0);
  if (touch.phase != TouchPhase::Moved || !area.Contains(touch.position)) return;
  // A move of 40 pixels to the right turns the target by -20 degrees.
  dragTarget->Rotate(Vector3(0, -touch.deltaPosition.x * kDragDegreesPerPixel, 0));
  lastInteractionTime = now;
}

void MenuStageTurning::TurnBackAfterIdle() {
  Tweens::Kill(dragTarget);
  // Without this reset Update would kill and restart the tween in each frame. The reset on
  // completion then counts the idle seconds from the tween's end.
  lastInteractionTime = Time::realtimeSinceStartup();
  Tweens::To(dragTarget, kTurnBackSeconds,
             TweenParms()
                 .Prop(TweenProperties::LocalEulerAngles(dragTarget), kRestAngles)
                 .Ease(EaseType::Linear)
                 .OnComplete([turning = Ref<MenuStageTurning>(this)] {
                   // The component may have been destroyed while the tween ran.
                   if (turning) turning->ResetIdleTimer();
                 }));
}

void MenuStageTurning::ResetIdleTimer() {
  lastInteractionTime = Time::realtimeSinceStartup();
}

bool MenuStageTurning::IsDragAllowed() const {
  return MainMenuController::rewardBoxIdle && !ArmouryVisibility::IsLobbyShown() &&
         !(menu->controlsPage && menu->controlsPage->activeInHierarchy());
}

}  // namespace quenzo
