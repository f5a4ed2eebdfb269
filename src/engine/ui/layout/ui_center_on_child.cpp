/*
 * Keeps one child of this object at the middle of the scroll view's panel. The end of a drag or a
 * turn of the wheel picks an entry, and CenterOn records it in `centered` and starts a spring on
 * the panel towards it. Everything depends on FindScrollView, which finds the view and attaches to
 * its events on first use.
 */
#include "engine/ui/layout/ui_center_on_child.h"

#include "engine/base/log.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_slider.h"
#include "engine/ui/layout/spring_panel.h"
#include "engine/ui/layout/ui_layout.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_panel.h"

namespace quenzo {
namespace {

constexpr float kMomentumAmountScale = 0.1f;

}  // namespace

QUENZO_REGISTER(UICenterOnChild);

void UICenterOnChild::Describe(Schema<UICenterOnChild>& schema) {
  schema.Field("loopAround", &UICenterOnChild::loopAround)
      .Field("springStrength", &UICenterOnChild::springStrength)
      .Field("nextPageThreshold", &UICenterOnChild::nextPageThreshold)
      .Method("Recenter", &UICenterOnChild::Recenter);
}

void UICenterOnChild::Start() {
  // The grid beside it may not have started yet, and a choice made before Start stands.
  if (const Ref<UILayout> layout = GetComponent<UILayout>()) layout->RepositionIfPending();
  if (centered) {
    CenterOn(centered->transform());
  } else {
    Recenter();
  }
}

bool UICenterOnChild::FindScrollView() {
  // A view already found means the handlers are attached, so they are not added a second time.
  if (scrollView) return true;
  scrollView = GetComponentInParent<UIScrollView>();
  if (!scrollView) {
    Log::Warning("UICenterOnChild on {} needs a scroll view on a parent object", name());
    // Without a view the component switches itself off, and the calls that need one return early.
    set_enabled(false);
    return false;
  }
  scrollView->onDragFinished.Add(this, &UICenterOnChild::OnDragFinished);
  scrollView->interceptWheel = [self = Ref<UICenterOnChild>(this)](float notches) {
    return self && self->TurnByWheel(notches);
  };
  for (const Ref<UIProgressBar>& bar : {scrollView->horizontalScrollBar, scrollView->verticalScrollBar}) {
    if (const Ref<UISlider> slider = bar.As<UISlider>())
      slider->onDragFinished.Add(this, &UICenterOnChild::OnDragFinished);
  }
  return true;
}

void UICenterOnChild::OnDragFinished() {
  if (enabled()) Recenter();
}

Vector3 UICenterOnChild::PanelCenter() const {
  const Corners corners = scrollView->panel()->worldCorners();
  // Corners 0 and 2 lie opposite each other, so their midpoint is the centre, in world space.
  return (corners[0] + corners[2]) / 2;
}

std::vector<Ref<Transform>> UICenterOnChild::Entries() const {
  std::vector<Ref<Transform>> entries;
  for (int i = 0; i < transform()->childCount(); ++i) {
    const Ref<Transform> child = transform()->GetChild(i);
    if (child->gameObject()->activeSelf()) entries.push_back(child);
  }
  return entries;
}

void UICenterOnChild::Recenter() {
  if (!FindScrollView() || !scrollView->panel()) return;
  // Taking the momentum also stops the view, which would otherwise keep rolling against the
  // spring.
  const Vector3 momentum = std::exchange(scrollView->currentMomentum, Vector3::zero);
  // Content moving right brings in entries from the left, so the point shifts against the
  // momentum. A momentum of 20 with an amount of 35 shifts it by 20 * 35 * 0.1 = 70.
  const Vector3 pickingPoint = PanelCenter() - momentum * (scrollView->momentumAmount * kMomentumAmountScale);

  const std::vector<Ref<Transform>> entries = Entries();
  if (entries.empty()) return CenterOn({});
  const auto nearest = std::ranges::min_element(
      entries, {}, [&](const Ref<Transform>& entry) { return (entry->position() - pickingPoint).sqrMagnitude(); });

  const int count = static_cast<int>(entries.size());
  int index = static_cast<int>(nearest - entries.begin());
  // A flick counts only while the nearest entry is still the centred one. A drag that has already
  // reached another entry has made its choice, and a further step would skip one.
  if (centered && centered->transform() == *nearest) index += FlickStep();
  // With 4 entries, looping turns -1 into 3 and 4 into 0; otherwise the ends hold.
  CenterOn(entries[loopAround ? (index + count) % count : std::clamp(index, 0, count - 1)]);
}

// -1 for the previous entry, 1 for the next.
int UICenterOnChild::FlickStep() const {
  const UITouch* touch = UICamera::currentTouch();
  const float threshold = std::abs(nextPageThreshold);
  // A threshold of 0 turns flicks off, and without a current touch there is no distance to judge.
  if (threshold == 0 || touch == nullptr) return 0;
  float distance = touch->totalDelta.magnitude();
  if (scrollView->movement == UIScrollMovement::Horizontal) distance = touch->totalDelta.x;
  if (scrollView->movement == UIScrollMovement::Vertical) distance = touch->totalDelta.y;
  // Dragging the content right uncovers what lies to its left: with a threshold of 50, a
  // horizontal drag of 60 answers -1.
  if (distance > threshold) return -1;
  return distance < -threshold ? 1 : 0;
}

// The wheel turns by whole entries; a free roll would only spring back.
bool UICenterOnChild::TurnByWheel(float notches) {
  if (!enabled() || !centered) return false;
  std::vector<Ref<Transform>> entries = Entries();
  // The wheel follows the entries' sorted order along the view's direction, whereas Recenter steps
  // through them in child order.
  SortTransforms(entries, scrollView->canMoveVertically() ? UISorting::Vertical : UISorting::Horizontal);
  const auto index = std::ranges::find(entries, centered->transform()) - entries.begin() + (notches > 0 ? -1 : 1);
  // At either end nothing moves, even with loopAround, but the wheel still counts as handled.
  if (index >= 0 && index < std::ssize(entries)) CenterOn(entries[index]);
  return true;
}

void UICenterOnChild::CenterOn(Ref<Transform> target) {
  if (!FindScrollView() || !scrollView->panel()) return;
  centered = target ? target->gameObject() : Ref<GameObject>();
  // An empty target clears the choice and leaves the panel where it is.
  if (!centered) return;

  const Ref<Transform> panel = scrollView->transform();
  const Vector3 offset = panel->InverseTransformPoint(target->position()) - panel->InverseTransformPoint(PanelCenter());
  const Vector3 move(scrollView->canMoveHorizontally() ? offset.x : 0, scrollView->canMoveVertically() ? offset.y : 0);
  // The panel goes the opposite way: an entry 120 to the right of the centre sends it 120 to the
  // left. An axis the view cannot move along adds 0.
  const Ref<SpringPanel> spring =
      SpringPanel::Begin(panel->gameObject(), panel->localPosition() - move, springStrength);
  // Set after Begin, which clears onFinished.
  spring->onFinished = [self = Ref<UICenterOnChild>(this)] {
    if (self) self->onFinished.Raise();
  };
  // Raised once the glide has been set up; onFinished is the event for its end.
  onCenter.Raise(centered);
}

}  // namespace quenzo
