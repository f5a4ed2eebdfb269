/*
 * Answers input questions by reading the one shared InputState; ResetInputAxes is the only call
 * here that changes it. Mouse buttons are looked up as keys, so they share the key sets and count
 * for anyKey and anyKeyDown as well. The axes are worked out when asked, from held keys or from
 * the mouse's motion.
 */
#include "engine/input/input.h"

#include "engine/base/errors.h"
#include "engine/input/input_state.h"

namespace quenzo {
namespace {

constexpr float kMouseAxisScale = 0.1f;

InputState& State() {
  return InputState::Instance();
}

bool Has(const InputState::Keys& keys, KeyCode key) {
  return keys.test(static_cast<size_t>(key));
}

// Two keys for one direction count once: D with the right arrow gives 1, not 2.
float EitherHeld(KeyCode key, KeyCode other) {
  return Input::GetKey(key) || Input::GetKey(other) ? 1 : 0;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
  return Has(State().held, key);
}

bool Input::GetKeyDown(KeyCode key) {
  return Has(State().pressed, key);
}

bool Input::GetKeyUp(KeyCode key) {
  return Has(State().released, key);
}

bool Input::GetKeyRepeat(KeyCode key) {
  return Has(State().repeated, key);
}

bool Input::anyKey() {
  return State().held.any();
}

bool Input::anyKeyDown() {
  return State().pressed.any();
}

const std::string& Input::inputString() {
  return State().text;
}

bool Input::GetMouseButton(int button) {
  return GetKey(InputState::MouseKey(button));
}

bool Input::GetMouseButtonDown(int button) {
  return GetKeyDown(InputState::MouseKey(button));
}

bool Input::GetMouseButtonUp(int button) {
  return GetKeyUp(InputState::MouseKey(button));
}

Vector3 Input::mousePosition() {
  return {State().mousePosition.x, State().mousePosition.y, 0};
}

Vector2 Input::mouseDelta() {
  return State().mouseDelta;
}

Vector2 Input::mouseScrollDelta() {
  return State().scroll;
}

int Input::touchCount() {
  return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
  return At(State().touches, index);
}

// Refers to the live list: copy it to keep the touches past this frame.
const std::vector<Touch>& Input::touches() {
  return State().touches;
}

// Opposite keys cancel out: D and A together give 1 - 1 = 0. Names must match exactly, case
// included.
float Input::GetAxis(std::string_view axis) {
  if (axis == kHorizontalAxis) {
    return EitherHeld(KeyCode::D, KeyCode::RightArrow) - EitherHeld(KeyCode::A, KeyCode::LeftArrow);
  }
  if (axis == kVerticalAxis) {
    return EitherHeld(KeyCode::W, KeyCode::UpArrow) - EitherHeld(KeyCode::S, KeyCode::DownArrow);
  }
  // A motion of 25 pixels gives 2.5.
  if (axis == kMouseXAxis) return mouseDelta().x * kMouseAxisScale;
  if (axis == kMouseYAxis) return mouseDelta().y * kMouseAxisScale;
  if (axis == kScrollWheelAxis) return mouseScrollDelta().y * kMouseAxisScale;
  throw ArgumentError(fmt::format("There is no input axis \"{}\"", axis));
}

void Input::ResetInputAxes() {
  State().ForgetChanges();
}

}  // namespace quenzo
