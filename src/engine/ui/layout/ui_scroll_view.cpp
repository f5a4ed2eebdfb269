/*
 * Input leaves its effect in one of three places: a spring, currentMomentum or wheelDistance.
 * LateUpdate then spends momentum or wheel distance frame by frame, momentum first, and tracks the
 * finger's speed while pressed. Moves made here all end in MoveRelative, which shifts the object
 * and the clip offset together and refreshes the bars. The limits come from CenterRange, expressed
 * as positions of the window's centre over the content, and Overshoot measures the way back to
 * them.
 */
#include "engine/ui/layout/ui_scroll_view.h"

#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/controls/ui_scroll_bar.h"
#include "engine/ui/layout/spring_panel.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_panel.h"

namespace quenzo {
namespace {

constexpr float kSlack = 0.5f;  // Units by which content may stick out and still count as fitting.
constexpr float kReturnStrength = 13;
constexpr float kOvershootDragFactor = 0.5f;

// Momentum is the finger's speed times this, so that the usual momentum amount glides a quarter second's way.
constexpr float kMomentumSeconds = 0.25f / 3.5f;
constexpr float kMomentumAmountScale = 0.1f;
// Rates of exponential approach, per second.
constexpr float kSpeedTrackingRate = 30;
constexpr float kOvershootBrakeRate = 35;
constexpr float kWheelRate = 18;
// Units a second below which a glide is over, within the ends and beyond them.
constexpr float kRestSpeed = 8;
constexpr float kTurnBackSpeed = 150;

// The share of a remaining distance to cover in this time. Using exp makes the result independent
// of the frame rate: two half steps leave as much as one whole step. At rate 18 and 1/60 second it
// is about 0.26.
float Approach(float rate, float seconds) {
  return 1 - std::exp(-rate * seconds);
}

void ShowOnBar(Ref<UIProgressBar> bar, float fraction, float visibleShare, bool needed) {
  if (!bar) return;
  bar->Set(fraction, false);
  // An unneeded bar is just made transparent, so it can show again when the content grows.
  bar->set_alpha(needed ? 1 : 0);
  if (const Ref<UIScrollBar> scrollBar = bar.As<UIScrollBar>()) scrollBar->set_barSize(visibleShare);
}

}  // namespace

QUENZO_REGISTER(UIScrollView);

void UIScrollView::Describe(Schema<UIScrollView>& schema) {
  schema.Field("movement", &UIScrollView::movement)
      .Field("dragEffect", &UIScrollView::dragEffect)
      .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
      .Field("disableDragIfFits", &UIScrollView::disableDragIfFits)
      .Field("contentOrigin", &UIScrollView::contentOrigin)
      .Field("scrollWheelFactor", &UIScrollView::scrollWheelFactor)
      .Field("momentumAmount", &UIScrollView::momentumAmount)
      .Field("horizontalScrollBar", &UIScrollView::horizontalScrollBar)
      .Field("verticalScrollBar", &UIScrollView::verticalScrollBar)
      .Method("ResetPosition", &UIScrollView::ResetPosition);
}

Ref<UIPanel> UIScrollView::panel() const {
  return GetComponent<UIPanel>();
}

Bounds UIScrollView::bounds() const {
  const Bounds widgets = UIMath::CalculateRelativeWidgetBounds(transform(), transform());
  return adjustBounds ? adjustBounds(widgets) : widgets;
}

Vector2 UIScrollView::ContentSize() const {
  // Softness counts on both sides, matching the inset in CenterRange, so that both agree on when
  // content fits.
  return Vector2(bounds().size()) + panel()->clipSoftness() * 2;
}

Vector2 UIScrollView::WindowCenter() const {
  return panel()->localRect().center();
}

Vector2 UIScrollView::WindowSize() const {
  return panel()->GetViewSize();
}

bool UIScrollView::shouldMoveHorizontally() const {
  return canMoveHorizontally() && ContentSize().x > WindowSize().x + kSlack;
}

bool UIScrollView::shouldMoveVertically() const {
  return canMoveVertically() && ContentSize().y > WindowSize().y + kSlack;
}

bool UIScrollView::ShouldMove() const {
  return !disableDragIfFits || !restrictWithinPanel || shouldMoveHorizontally() || shouldMoveVertically();
}

UIScrollView::Range UIScrollView::CenterRange() const {
  const Bounds content = bounds();
  // With a window 400 high, softness 10 and content from y -1000 to 0, the inset is 190 and the
  // centre may run from -810 to -190. At -190 the window's top is at 10, which keeps the content's
  // first row out of the soft edge.
  const Vector2 inset = WindowSize() / 2 - panel()->clipSoftness();
  Range range{Vector2(content.min()) + inset, Vector2(content.max()) - inset};
  // Content that fits has one place only.
  if (range.min.x > range.max.x) range.min.x = range.max.x = Mathf::Lerp(range.min.x, range.max.x, contentOrigin.x);
  // The ends are swapped against the x axis because fraction 0 means the top, which is the
  // greatest y.
  if (range.min.y > range.max.y) range.min.y = range.max.y = Mathf::Lerp(range.max.y, range.min.y, contentOrigin.y);
  return range;
}

Vector3 UIScrollView::AlongAxes(Vector3 move) const {
  return {canMoveHorizontally() ? move.x : 0, canMoveVertically() ? move.y : 0};
}

Vector3 UIScrollView::Overshoot() const {
  const Range range = CenterRange();
  const Vector2 center = WindowCenter();
  // The centre minus its clamped self. With a range of -810 to -190 and the centre at -150 this
  // gives 40, and moving the content up by 40 lowers the centre to -190.
  const Vector3 move = AlongAxes(center - Vector2::Min(Vector2::Max(center, range.min), range.max));
  // Rounding can leave a tiny remainder after a return. Below 0.05 units it counts as none, or
  // content at its end would seem to have strayed again.
  return move.magnitude() > kSlack / 10 ? move : Vector3::zero;
}

void UIScrollView::MoveRelative(Vector3 relative) {
  // A move by anyone counts as placement, so PlaceAtFirst will not undo it later.
  placed = true;
  transform()->set_localPosition(transform()->localPosition() + relative);
  panel()->set_clipOffset(panel()->clipOffset() - Vector2(relative));
  onMoved.Raise();
  UpdateScrollbars();
}

void UIScrollView::MoveAbsolute(Vector3 absolute) {
  MoveRelative(transform()->InverseTransformVector(absolute));
}

void UIScrollView::SetDragAmount(float x, float y) {
  // Spring, momentum and wheel are all stopped first, as any of them would carry the content away
  // from the place set here.
  DisableSpring();
  currentMomentum = Vector3::zero;
  wheelDistance = 0;
  const Range range = CenterRange();
  const Vector2 center(Mathf::Lerp(range.min.x, range.max.x, x), Mathf::Lerp(range.max.y, range.min.y, y));
  MoveRelative(AlongAxes(WindowCenter() - center));
}

void UIScrollView::ResetPosition() {
  panel()->UpdateAnchors();
  // Content anchored to the window (a grid at its top) is measured where its anchors put it, not where it stood
  // before the window last changed.
  for (int i = 0; i < transform()->childCount(); ++i) {
    const Ref<UIRect> child = transform()->GetChild(i)->GetComponent<UIRect>();
    if (child && child->isAnchored() && child->gameObject()->activeInHierarchy()) child->UpdateAnchors();
  }
  SetDragAmount(contentOrigin.x, contentOrigin.y);
}

void UIScrollView::UpdatePosition() {
  SetDragAmount(horizontalScrollBar ? horizontalScrollBar->value() : contentOrigin.x,
                verticalScrollBar ? verticalScrollBar->value() : contentOrigin.y);
}

void UIScrollView::UpdateScrollbars() {
  if (!horizontalScrollBar && !verticalScrollBar) return;
  const Range range = CenterRange();
  const Vector2 center = WindowCenter();
  const Vector2 window = WindowSize();
  const Vector2 travel = range.max - range.min;
  // A window of 400 with 620 of travel shows 400 / 1020, about 0.39 of the content. Without travel
  // the share is 1 and the bar is hidden.
  ShowOnBar(horizontalScrollBar, Mathf::InverseLerp(range.min.x, range.max.x, center.x),
            window.x / (window.x + travel.x), travel.x > kSlack);
  ShowOnBar(verticalScrollBar, Mathf::InverseLerp(range.max.y, range.min.y, center.y), window.y / (window.y + travel.y),
            travel.y > kSlack);
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
  const Vector3 overshoot = Overshoot();
  // Leaves before the momentum is cleared, so a flick released within the ends glides on.
  if (overshoot == Vector3::zero) return false;
  currentMomentum = Vector3::zero;
  wheelDistance = 0;
  if (instant || !Springs()) {
    MoveRelative(overshoot);
  } else {
    SpringPanel::Begin(gameObject(), transform()->localPosition() + overshoot, kReturnStrength);
  }
  return true;
}

bool UIScrollView::IsSpringing() const {
  const Ref<SpringPanel> spring = GetComponent<SpringPanel>();
  return spring && spring->enabled();
}

void UIScrollView::DisableSpring() {
  if (IsSpringing()) GetComponent<SpringPanel>()->set_enabled(false);
}

// In the parent's space, which stands still while the panel moves.
std::optional<Vector3> UIScrollView::FingerPoint() const {
  const UITouch* touch = UICamera::currentTouch();
  if (touch == nullptr || !touch->pressedCam) return std::nullopt;
  return touch->PointIn(gameObject()) + transform()->localPosition();
}

void UIScrollView::Press(bool isDown) {
  // Taken and cleared in one step, so that a press without a drag raises neither of the events at
  // the end.
  const bool wasDragged = std::exchange(dragStarted, false);
  pressed = isDown;
  if (isDown) {
    currentMomentum = Vector3::zero;
    wheelDistance = 0;
    lastFingerPoint = FingerPoint().value_or(Vector3::zero);
    return;
  }
  // A release can come before LateUpdate has counted this frame's last movement, which still
  // belongs to the flick.
  if (draggedThisFrame != Vector3::zero) TrackSpeed(Time::unscaledDeltaTime());
  if (dragEffect == DragEffect::None) currentMomentum = Vector3::zero;
  if (restrictWithinPanel && !IsSpringing() && ShouldMove()) RestrictWithinBounds(false);
  if (!wasDragged) return;
  onDragFinished.Raise();
  // Checked after onDragFinished because a handler may have started a spring; then the content has
  // not stopped yet. A glide raises the event from Glide instead.
  if (currentMomentum == Vector3::zero && !IsSpringing()) onStoppedMoving.Raise();
}

void UIScrollView::Drag() {
  const std::optional<Vector3> point = FingerPoint();
  if (!pressed || !point) return;
  if (!dragStarted) {
    // Returns before the click flag is touched, so content that cannot scroll leaves the press a
    // click.
    if (!ShouldMove()) return;
    dragStarted = true;
    DisableSpring();
    onDragStarted.Raise();
  }
  UICamera::currentTouch()->clicks = false;

  Vector3 move = AlongAxes(*point - std::exchange(lastFingerPoint, *point));
  // Past an end the content follows at half pace: 10 units of finger give 5.
  if (restrictWithinPanel && Overshoot() != Vector3::zero) move *= kOvershootDragFactor;
  MoveRelative(move);
  // Summed over the Drag calls until TrackSpeed takes it, in world units like currentMomentum.
  draggedThisFrame += transform()->TransformVector(move);
  if (restrictWithinPanel && !Springs()) RestrictWithinBounds(true);
}

void UIScrollView::Scroll(float notches) {
  // The interceptor is asked before ShouldMove, so it gets the notches even when the content fits.
  if (pressed || (interceptWheel && interceptWheel(notches)) || !ShouldMove()) return;
  DisableSpring();
  currentMomentum = Vector3::zero;
  // Turning the wheel the other way drops what was still to roll, so the reversal acts at once.
  if (notches * wheelDistance < 0) wheelDistance = 0;
  wheelDistance += notches * scrollWheelFactor;
}

void UIScrollView::Awake() {
  if (!panel()) gameObject()->AddComponent<UIPanel>();
  // So that the gaps between rows can be dragged too.
  UIHitArea::Of(gameObject());
}

// Nothing left of a press, a glide or the wheel may resume when the view is enabled again.
void UIScrollView::OnDisable() {
  pressed = false;
  dragStarted = false;
  currentMomentum = Vector3::zero;
  wheelDistance = 0;
}

void UIScrollView::LateUpdate() {
  // Placement comes before the bars are followed, so they first show the settled position.
  if (!placed) PlaceAtFirst();
  if (!followsBars) FollowScrollBars();
  FollowWindowSize();

  const float seconds = Time::unscaledDeltaTime();
  if (pressed) {
    // Runs without movement too: a finger held still pulls the momentum towards zero, and a pause
    // before the release ends the flick.
    TrackSpeed(seconds);
  } else if (currentMomentum != Vector3::zero) {
    Glide(seconds);
  } else if (wheelDistance != 0) {
    RollWheel(seconds);
  }
}

// Spares content from lining its rows up with the window's edge. It waits for rows, and yields to whoever has
// scrolled already.
void UIScrollView::PlaceAtFirst() {
  // Empty content leaves this false, so the next frame tries again; otherwise ResetPosition sets
  // it through MoveRelative.
  placed = !restrictWithinPanel || IsSpringing() || panel()->clipOffset() != Vector2::zero;
  if (!placed && bounds().size() != Vector3::zero) ResetPosition();
}

// Only from the first frame's end, so that the value a bar announces at Start moves nothing.
void UIScrollView::FollowScrollBars() {
  followsBars = true;
  UpdateScrollbars();
  for (const Ref<UIProgressBar>& bar : {horizontalScrollBar, verticalScrollBar}) {
    if (bar) bar->onChange.Add(this, &UIScrollView::UpdatePosition);
  }
}

void UIScrollView::FollowWindowSize() {
  const Vector2 before = std::exchange(lastWindowSize, WindowSize());
  // The first call has no earlier size to compare with and just records one.
  if (before == Vector2::zero || before == lastWindowSize) return;
  if (restrictWithinPanel && !IsSpringing()) RestrictWithinBounds(true);
  UpdateScrollbars();
}

void UIScrollView::TrackSpeed(float seconds) {
  // No time would mean dividing by zero; the dragged distance stays for the next call.
  if (seconds <= 0) return;
  // 10 units in 0.02 seconds are 500 a second, a momentum of about 36. Blending it in evens out
  // jumpy frames.
  const Vector3 momentum = std::exchange(draggedThisFrame, Vector3::zero) / seconds * kMomentumSeconds;
  currentMomentum = Vector3::Lerp(currentMomentum, momentum, Approach(kSpeedTrackingRate, seconds));
}

void UIScrollView::Glide(float seconds) {
  // The floor of 1 keeps the rate below finite when momentumAmount is 0.
  const float reach = std::max(momentumAmount, 1.0f) * kMomentumAmountScale;
  const float spent = Approach(1 / (reach * kMomentumSeconds), seconds);
  // Momentum times reach is the whole way left. At the usual 35 the reach is 3.5, so 1000 units a
  // second glide 250 further, at a rate of 4 per second.
  MoveAbsolute(currentMomentum * reach * spent);
  currentMomentum *= 1 - spent;

  const bool strayed = restrictWithinPanel && Overshoot() != Vector3::zero;
  if (strayed) currentMomentum *= Springs() ? 1 - Approach(kOvershootBrakeRate, seconds) : 0;
  const float speed = transform()->InverseTransformVector(currentMomentum).magnitude() / kMomentumSeconds;
  // Beyond an end the glide gives up at a much higher speed, so the return starts soon instead of
  // after a slow crawl outwards.
  if (speed > (strayed ? kTurnBackSpeed : kRestSpeed)) return;

  currentMomentum = Vector3::zero;
  if (strayed) RestrictWithinBounds(false);
  if (!IsSpringing()) onStoppedMoving.Raise();
}

void UIScrollView::RollWheel(float seconds) {
  // The last unit is taken whole. The approach alone would keep leaving a remainder, and the zero
  // test below would hardly be met.
  const float step = std::abs(wheelDistance) < 1 ? wheelDistance : wheelDistance * Approach(kWheelRate, seconds);
  wheelDistance -= step;
  MoveRelative(canMoveVertically() ? Vector3(0, -step) : Vector3(step, 0));
  // Reaching an end clears wheelDistance, so the event below is raised there as well.
  if (restrictWithinPanel) RestrictWithinBounds(true);
  if (wheelDistance == 0) onStoppedMoving.Raise();
}

}  // namespace quenzo
