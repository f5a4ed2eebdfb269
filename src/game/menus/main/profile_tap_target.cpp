/*
 * Opens the profile window when a finger is pressed on this object's collider and lifted again.
 * Update turns the first finger's phases into a down and an up: the down needs a camera ray that
 * hits this object, and the `pressed` flag it sets lets the matching up through. The up must then
 * pass the tap test and the menu's own conditions before the window opens.
 */
#include "game/menus/main/profile_tap_target.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/ui_camera.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(ProfileTapTarget);

void ProfileTapTarget::Describe(Schema<ProfileTapTarget>& schema) {
  schema.Field("tapTolerance", &ProfileTapTarget::tapTolerance);
}

bool ProfileTapTarget::IsTap(Vector2 down, Vector2 up) const {
  return std::abs(down.magnitude() - up.magnitude()) <= tapTolerance;
}

// Without a main camera nothing counts as under the finger, and a hit on another object's collider
// does not count either.
bool ProfileTapTarget::IsUnderPointer(Vector2 position) const {
  const Ref<Camera> camera = Camera::main();
  if (!camera) return false;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(position.x, position.y, 0)), hit)) return false;
  return hit.collider && hit.collider->gameObject() == gameObject();
}

// The engine's pointer messages for a collider, from the first finger.
void ProfileTapTarget::Update() {
  if (Input::touchCount() <= 0) return;
  const Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Began && IsUnderPointer(touch.position)) OnPointerDown(touch.position);
  // A cancelled touch ends the press without opening anything.
  if (pressed && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
    pressed = false;
    if (touch.phase == TouchPhase::Ended) OnPointerUp(touch.position);
  }
}

void ProfileTapTarget::OnPointerDown(Vector2 position) {
  pointerDownPosition = position;
  pressed = true;
}

void ProfileTapTarget::OnPointerUp(Vector2 position) {
  if (!IsTap(pointerDownPosition, position)) return;
  const Ref<MainMenuController> menu = MainMenuController::instance;
  if (!menu) return;
  // A hidden central panel blocks the tap; a missing one does not.
  if (const Ref<GameObject> central = menu->get_CentralPanel(); central && !central->activeInHierarchy()) return;
  if (UICamera::Raycast(position).object) return;
  if (!TrainingState::get_IsTrainingFinished()) return;
  if (const Ref<ProfileWindow> window = ProfileWindow::get_Instance()) window->ShowPage(0);
  menu->OpenProfileWindow();
}

}  // namespace quenzo
