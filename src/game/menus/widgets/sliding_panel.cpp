/*
 * Slides a panel between an open and a closed position, while its arrow and label change at once.
 * Toggle flips the state and starts the timer that Update runs down; the plain SetOpen places the
 * panel directly and ends a slide under way.
 */
#include "game/menus/widgets/sliding_panel.h"

#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"

namespace quenzo {
namespace {

constexpr float kHomeY = -300;
constexpr float kQuarterTurn = 90;

}  // namespace

QUENZO_REGISTER(SlidingPanel);

void SlidingPanel::Describe(Schema<SlidingPanel>& schema) {
  schema.Field("slideDistance", &SlidingPanel::slideDistance)
      .Field("slideTime", &SlidingPanel::slideTime)
      .Required("panel", &SlidingPanel::panel)
      .Required("arrow", &SlidingPanel::arrow)
      .Required("arrowLabel", &SlidingPanel::arrowLabel)
      .Method("Toggle", &SlidingPanel::Toggle);
}

void SlidingPanel::Toggle() {
  closed = !closed;
  timer = slideTime;
  UpdateArrow();
}

void SlidingPanel::SetOpen(bool open) {
  closed = !open;
  timer = 0;
  panel->set_localPosition(PositionWhen(closed));
  UpdateArrow();
}

void SlidingPanel::SetOpen(bool open, bool slide) {
  if (!slide) return SetOpen(open);
  // `closed` is the opposite of `open`, so equal values mean that the state must change.
  if (closed == open) return Toggle();
  // Already so: placed there, unless it is on its way.
  if (timer <= 0) SetOpen(open);
}

void SlidingPanel::Update() {
  if (timer <= 0) return;
  timer -= Time::unscaledDeltaTime();
  // The timer falls, so the blend runs from the old place to the new: with 0.1 of 0.4 seconds
  // left, the panel is a quarter of the way short of its goal.
  panel->set_localPosition(Vector3::Lerp(PositionWhen(closed), PositionWhen(!closed), timer / slideTime));
}

void SlidingPanel::UpdateArrow() {
  arrowLabel->set_text(Localizer::Get(closed ? "offers.showPanel" : "offers.hidePanel"));
  arrow->set_rotation(Quaternion::Euler(0, 0, closed ? -kQuarterTurn : kQuarterTurn));
}

Vector3 SlidingPanel::PositionWhen(bool isClosed) const {
  return {0, isClosed ? kHomeY - slideDistance : kHomeY, 0};
}

}  // namespace quenzo
