#include "engine/ui/controls/pointer_router.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/layout/ui_drag_scroll_view.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_rect.h"

namespace quenzo {
namespace {

constexpr float kDoubleClickSeconds = 0.35f;
// How often a resting mouse looks at what has moved under it.
constexpr float kHoverCheckSeconds = 0.1f;
constexpr float kSamePlace = UICamera::kStillPointerPixels;
// Pixels after which a list follows the finger. It does not wait for the drag threshold, which feels sticky.
constexpr float kScrollThreshold = 10;
// OnScroll reports the wheel's axis.
constexpr float kScrollPerNotch = 0.1f;

// Raised before anything outside the router is told of the pointer or asked about it: whatever it does then may change
// what a tap would hit.
uint64_t told = 0;

template <class... Parameters, class... Args>
void Notify(Ref<GameObject> object, void (ScriptBehaviour::*message)(Parameters...), Args... arguments) {
  ++told;
  if (object) object->Notify(message, arguments...);
}

Ref<UIScrollView> ScrollViewFor(Ref<GameObject> pressed) {
  const Ref<UIHitArea> area = pressed ? pressed->GetComponent<UIHitArea>() : nullptr;
  return area && area->keepsDrags ? nullptr : UIDragScrollView::TargetOf(pressed);
}

void TellScrollView(const UITouch& touch, auto action) {
  ++told;
  if (touch.scrollView) Guard(touch.scrollView.Get(), "scrolling", [&] { action(*touch.scrollView); });
}

}  // namespace

PointerRouter& PointerRouter::Instance() {
  static PointerRouter router;
  return router;
}

void PointerRouter::Track(const Touch& input, int reportedId, const UICamera& settings) {
  const bool began = input.phase == TouchPhase::Began;
  auto touch = std::ranges::find(touches, input.fingerId, &UITouch::fingerId);
  if (touch == touches.end()) {
    if (!began) return;
    touch =
        touches.insert(touches.end(), {.pos = input.position, .fingerId = input.fingerId, .isMouse = input.isMouse});
  }
  current = &*touch;
  mouseInUse = input.isMouse;
  lastPosition = input.position;
  touch->id = reportedId;
  touch->delta = input.position - std::exchange(touch->pos, input.position);
  touch->totalDelta += touch->delta;
  touch->pressure = input.pressure;
  touch->maxPressure = input.maximumPossiblePressure;
  const UIHit hit = HitAt(touch->pos);
  const Ref<GameObject> previous = std::exchange(touch->current, hit.object);

  if (touch->pressed && UICamera::pressureGate && (++told, UICamera::pressureGate())) {
    const bool measured = !input.IsOver() && touch->maxPressure > 0;
    Notify(touch->pressed, &ScriptBehaviour::OnPressure, measured ? touch->pressure / touch->maxPressure : 0);
  }
  if (began && touch->isMouse && ChangedUnderRestingPointer() && (look.point - touch->pos).magnitude() < kSamePlace) {
    touch->current = nullptr;
    touch->clicks = false;
  }
  if (began) Press(*touch, hit.camera);
  if (touch->delta != Vector2::zero) Move(*touch, previous, settings);
  if (input.IsOver()) {
    if (input.phase == TouchPhase::Canceled) touch->clicks = false;
    Release(*touch);
    touches.erase(touch);
  }
  current = nullptr;
}

void PointerRouter::CancelAllBut(std::span<const Touch> inputs) {
  for (auto touch = touches.begin(); touch != touches.end();) {
    const auto input = std::ranges::find(inputs, touch->fingerId, &Touch::fingerId);
    if (input != inputs.end() && input->phase != TouchPhase::Began) {
      ++touch;
      continue;
    }
    current = &*touch;
    touch->clicks = false;
    Release(*touch);
    touch = touches.erase(touch);
  }
  current = nullptr;
}

void PointerRouter::Press(UITouch& touch, Ref<Camera> camera) {
  touch.pressed = touch.current;
  touch.pressedCam = camera;
  const Ref<UIHitArea> area = touch.pressed ? touch.pressed->GetComponent<UIHitArea>() : nullptr;
  touch.pressedShowing = area ? area->showing() : 0;
  touch.showingsAtPress = UIHitArea::LastShowing();
  // A list follows one finger only.
  const Ref<UIScrollView> view = ScrollViewFor(touch.pressed);
  if (view && std::ranges::find(touches, view, &UITouch::scrollView) == touches.end()) touch.scrollView = view;

  Hover(touch.isMouse ? touch.pressed : nullptr);
  Select(touch.pressed);
  Notify(touch.pressed, &ScriptBehaviour::OnPress, true);
  TellScrollView(touch, [](UIScrollView& list) { list.Press(true); });
}

void PointerRouter::Move(UITouch& touch, Ref<GameObject> previous, const UICamera& settings) {
  const float distance = touch.totalDelta.magnitude();
  const float dragThreshold = touch.isMouse ? settings.mouseDragThreshold : settings.touchDragThreshold;
  const float clickThreshold = touch.isMouse ? settings.mouseClickThreshold : settings.touchClickThreshold;

  if (!touch.dragStarted && (distance > dragThreshold || touch.current != touch.pressed)) {
    touch.dragStarted = true;
    touch.delta = touch.totalDelta;
    Notify(touch.pressed, &ScriptBehaviour::OnDragStart);
  }
  if (touch.dragStarted) {
    if (previous != touch.current) {
      Notify(previous, &ScriptBehaviour::OnDragOut, touch.pressed);
      Notify(touch.current, &ScriptBehaviour::OnDragOver, touch.pressed);
    }
    Notify(touch.pressed, &ScriptBehaviour::OnDrag, touch.delta);
  }
  if (distance > clickThreshold) touch.clicks = false;
  if (touch.scrollView && (distance > kScrollThreshold || touch.scrollView->isDragging())) {
    TellScrollView(touch, [](UIScrollView& list) { list.Drag(); });
  }
}

void PointerRouter::Release(UITouch& touch) {
  if (touch.dragStarted) Notify(touch.pressed, &ScriptBehaviour::OnDragEnd);
  if (touch.isMouse) Hover(touch.current);
  Notify(touch.pressed, &ScriptBehaviour::OnPress, false);
  TellScrollView(touch, [](UIScrollView& list) { list.Press(false); });
  if (touch.clicks && PairsWithPress(touch)) Click(touch.pressed);
}

// A release is the click of the control that its press landed on, in the showing that the press found: not of one
// that came or came back since, under the finger or in the pressed control's place. A finger that has not strayed
// clicks its control even if the control moved, shrank or was covered by nothing new meanwhile (a window's pop, a
// list settling, a layout that a press changes), where what lies under the finger now was there at the press.
bool PointerRouter::PairsWithPress(const UITouch& touch) {
  const Ref<GameObject>& pressed = touch.pressed;
  if (!pressed || !pressed->activeInHierarchy()) return false;
  const Ref<UIHitArea> area = pressed->GetComponent<UIHitArea>();
  // A World camera's collider has no showing to follow: what lies under the finger at the release decides.
  if (!area) return pressed == touch.current;
  if (!area->isActiveAndEnabled() || area->showing() != touch.pressedShowing) return false;
  if (pressed == touch.current) return true;
  const Ref<UIHitArea> under = touch.current ? touch.current->GetComponent<UIHitArea>() : nullptr;
  return !under || under->showing() <= touch.showingsAtPress;
}

void PointerRouter::Click(Ref<GameObject> object) {
  const bool second = object == lastClicked && Time::unscaledTime() - lastClickedAt < kDoubleClickSeconds;
  lastClicked = second ? nullptr : object;
  lastClickedAt = Time::unscaledTime();
  Notify(object, &ScriptBehaviour::OnClick);
  if (second) Notify(object, &ScriptBehaviour::OnDoubleClick);
}

void PointerRouter::BeginInput() {
  reading = true;
  answered = {};
}

void PointerRouter::EndInput() {
  reading = false;
  answered = {};
}

UIHit PointerRouter::HitAt(Vector2 point) {
  if (answered.valid && answered.point == point && answered.told == told) return answered.hit;
  const UIHit hit = UICamera::Raycast(point);
  Remember(point, hit);
  return hit;
}

void PointerRouter::Remember(Vector2 point, const UIHit& hit) {
  if (reading) answered = {.valid = true, .point = point, .hit = hit, .told = told};
}

namespace {

// A cover that went: an area that only kept taps from what lay beneath (a screen's cover while it gets ready, a
// window's shade) and is gone. Nothing was there for a press to be aimed at, so what it uncovers takes the next one.
bool IsCoverThatWent(const Ref<GameObject>& object) {
  if (!object || object->activeInHierarchy() || !object->GetComponent<UIHitArea>()) return false;
  return std::ranges::all_of(object->GetComponents<ScriptBehaviour>(), [](const Ref<ScriptBehaviour>& behaviour) {
    return behaviour.As<UIHitArea>() || behaviour.As<UIRect>();
  });
}

}  // namespace

void PointerRouter::LookUnderPointer() {
  // The mouse's own button, down or coming up, leaves it in use; a real finger takes the pointer over.
  const auto isFinger = [](const Touch& touch) { return !touch.isMouse; };
  if (!mouseInUse || Cursor::IsCaptured() || std::ranges::any_of(Input::touches(), isFinger)) {
    look = {};
    return;
  }
  const Vector2 point = Input::mousePosition();
  std::optional<UIHit> fresh;
  const Ref<GameObject> object = UICamera::HoveredAt(point, &fresh);
  if (fresh) Remember(point, *fresh);
  const bool rested = look.valid && (look.point - point).magnitude() < kSamePlace;
  const bool aimedAtWhatWent = object != look.object && !IsCoverThatWent(look.object);
  const float changedAt = !rested ? -1e9f : aimedAtWhatWent ? Time::unscaledTime() : look.changedAt;
  look = {.valid = true, .point = rested ? look.point : point, .object = object, .changedAt = changedAt};
}

// A window that closed, a screen that came or a control that moved in under a pointer that stayed where it was: a
// player does not see it and aim at it in less than a moment, so a press that comes sooner, the second of a quick
// double click or one of a run of clicks through windows, was aimed at what went. It presses nothing, as a press
// during a change of scene does.
bool PointerRouter::ChangedUnderRestingPointer() const {
  return look.valid && Time::unscaledTime() - look.changedAt < UICamera::kSeeingSeconds;
}

void PointerRouter::TrackMouse() {
  if (Cursor::IsCaptured()) return Hover(nullptr);
  if (Input::touchCount() > 0) return;
  const Vector2 position = Input::mousePosition();
  const float notches = Input::mouseScrollDelta().y;
  const bool stirred = position != lastPosition || notches != 0;
  mouseInUse = mouseInUse || stirred;
  if (!mouseInUse || (!stirred && Time::unscaledTime() - hoverCheckedAt < kHoverCheckSeconds)) return;

  lastPosition = position;
  hoverCheckedAt = Time::unscaledTime();
  Hover(stirred ? HitAt(position).object : UICamera::HoveredAt(position));
  if (notches == 0) return;
  Notify(hovered, &ScriptBehaviour::OnScroll, notches * kScrollPerNotch);
  if (const Ref<UIScrollView> view = UIDragScrollView::TargetOf(hovered)) view->Scroll(notches);
}

void PointerRouter::Hover(Ref<GameObject> object) {
  if (object == hovered) return;
  Notify(std::exchange(hovered, object), &ScriptBehaviour::OnHover, false);
  Notify(object, &ScriptBehaviour::OnHover, true);
}

void PointerRouter::Select(Ref<GameObject> object) {
  if (object == selected) return;
  Notify(std::exchange(selected, object), &ScriptBehaviour::OnSelect, false);
  // The old object's handler may have chosen something else.
  if (object == selected) Notify(object, &ScriptBehaviour::OnSelect, true);
}

}  // namespace quenzo
