/*
 * Turns a tap into the shared Updated event and, while blinking, swaps the label's text between
 * two constants. OnClick leads to the static RaiseUpdated, which needs no label object, so other
 * code can raise the event too. StartBlink only arms the state that Update reads each frame, while
 * StopBlink also puts the plain text back.
 */
#include "game/match/hud/screen_label.h"

#include "engine/base/log.h"
#include "engine/ui/ui_label.h"
#include "game/items/loading/scene_loading_popup.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {

QUENZO_REGISTER(ScreenLabel);

void ScreenLabel::Describe(Schema<ScreenLabel>& schema) {
  schema.Method("StartBlink", &ScreenLabel::StartBlink)
      .Method("StopBlink", &ScreenLabel::StopBlink)
      .Method("RaiseUpdated", &ScreenLabel::OnClick);
}

void ScreenLabel::Awake() {
  label = GetComponentInChildren<UILabel>(true);
}

void ScreenLabel::StartBlink() {
  blinking = true;
  lastToggleTime = Time::realtimeSinceStartup();
}

void ScreenLabel::StopBlink() {
  // Looked up again so that the text is put back even if Awake has not run yet.
  label = GetComponentInChildren<UILabel>(true);
  if (label) label->set_text(kShopText);
  blinking = false;
}

// In real time, so that it blinks on while the match is paused.
void ScreenLabel::Update() {
  if (!blinking || !label) return;
  const float now = Time::realtimeSinceStartup();
  if (now - lastToggleTime <= kBlinkSeconds) return;
  lastToggleTime = now;
  label->set_text(label->text() == kShopText ? kShopHighlightedText : kShopText);
}

void ScreenLabel::RaiseUpdated() {
  // A tap during loading or the level-up window is dropped, not kept for later.
  if (SceneLoadingPopup::isShown) return;
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  if (levels && levels->get_IsLevelUpWindowShown()) return;
  if (Updated.IsEmpty()) {
    Log::Info("Nobody listens to the screen label");
    return;
  }
  Updated.Raise();
}

}  // namespace quenzo
