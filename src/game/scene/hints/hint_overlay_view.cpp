/*
 * Places the arrow and text under the current hint's target and animates them each frame.
 * ShowEntry attaches the view and lays it out, Update drives the blinking and the growth, and
 * Clear restores the target and switches the view off. The entry is shared with HintOverlay, which
 * must have recorded the target's original looks before ShowEntry is called.
 */
#include "game/scene/hints/hint_overlay_view.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/localization/localizer.h"
#include "game/scene/hints/pop_in_scale.h"

namespace quenzo {
namespace {

constexpr float kBlinkSeconds = 0.5f;

}  // namespace

QUENZO_REGISTER(HintOverlayView);

void HintOverlayView::Describe(Schema<HintOverlayView>& schema) {
  schema.Required("label", &HintOverlayView::label).Required("pointer", &HintOverlayView::pointer);
}

void HintOverlayView::ShowEntry(std::shared_ptr<HintEntry> shown) {
  entry = std::move(shown);
  gameObject()->SetActive(!entry->hideView);
  transform()->SetParent(entry->target->transform());
  // Position and scale are relative to the parent, so they are set after the move to the new
  // target.
  transform()->set_localPosition(entry->viewOffset);
  transform()->set_localScale(Vector3::one * (entry->popIn ? PopInScale::kStartScale : 1));

  label->set_text(Localizer::Get(entry->textTerm));
  label->transform()->set_localPosition(entry->labelOffset);
  pointer->set_localEulerAngles(entry->useRotation ? entry->rotation : Vector3::zero);
  // Text to the right of the tip mirrors the arrow: an x offset of 40 gives a scale of -1, while 0
  // or -40 gives 1.
  pointer->set_localScale({entry->labelOffset.x > 0 ? -1.0f : 1.0f, 1, 1});
  nextBlinkTime = Time::time();
}

void HintOverlayView::Update() {
  if (!entry) return;
  if (entry->blink && nextBlinkTime < Time::time()) {
    nextBlinkTime = Time::time() + kBlinkSeconds;
    blinkOn = !blinkOn;
    ShowBlinkPhase(blinkOn);
  }
  if (entry->popIn) PopInScale::Grow(transform());
}

void HintOverlayView::ShowBlinkPhase(bool on) const {
  for (const auto& [widget, ownColour] : entry->blinkWidgets) {
    if (widget) widget->set_color(on ? Color::green : ownColour);
  }
  if (entry->blinkSprite) entry->blinkSprite->set_spriteName(on ? entry->blinkSpriteName : entry->savedSpriteName);
}

void HintOverlayView::Clear() {
  // The original look must return before the entry is let go, since the saved colours and sprite
  // name are in it.
  if (entry && entry->blink) ShowBlinkPhase(false);
  entry = nullptr;
  gameObject()->SetActive(false);
}

}  // namespace quenzo
