/*
 * Small independent menu components that share no state with one another. Some act once in Start,
 * such as swapping a sprite, resetting a position or hiding an object; others check their widgets
 * every frame and compare first, to avoid needless writes. Two deal with time: a click handler
 * sets the global time scale, and a coroutine counts on a label in real time, so the changed scale
 * does not slow the count.
 */
#include "game/menus/widgets/label_group.h"

#include <fmt/format.h>

#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/platform/platform_info.h"
#include "game/match/matchmaking/match_mode_state.h"

namespace quenzo {

QUENZO_REGISTER(LabelGroup);
QUENZO_REGISTER(LabelMirror);
QUENZO_REGISTER(LabelFontFitter);
QUENZO_REGISTER(DedicatedLobbySprite);
QUENZO_REGISTER(EmptyInputToggle);
QUENZO_REGISTER(LocalPositionReset);
QUENZO_REGISTER(TimeScaleToggle);
QUENZO_REGISTER(WindowsStoreHider);
QUENZO_REGISTER(MarkerBehaviour);
QUENZO_REGISTER(DelayedCountLabel);

void LabelGroup::Describe(Schema<LabelGroup>& schema) {
  schema.Field("labels", &LabelGroup::labels);
}

// Empty slots in the list are skipped, so a group may have unassigned labels.
void LabelGroup::SetText(const std::string& text) {
  for (const Ref<UILabel>& label : labels) {
    if (label) label->set_text(text);
  }
}

void LabelMirror::Describe(Schema<LabelMirror>& schema) {
  schema.Required("source", &LabelMirror::source).Field("targets", &LabelMirror::targets);
}

// Working in LateUpdate picks up text that was set during the same frame's Update. The comparison
// spares targets that already match a needless set_text.
void LabelMirror::LateUpdate() {
  for (const Ref<UILabel>& target : targets) {
    if (target && target->text() != source->text()) target->set_text(source->text());
  }
}

void LabelFontFitter::Start() {
  label = GetComponent<UILabel>();
  Fit();
}

// The delayed call runs again each time the object is enabled, whereas Start runs once.
void LabelFontFitter::OnEnable() {
  Invoke(&LabelFontFitter::Fit, kRefitDelay);
}

void LabelFontFitter::Update() {
  // The comparison uses the same clamp as Fit. Against the bare height, a label 300 high would
  // never match its font size of 256 and would be refitted every frame.
  if (label && label->fontSize() != std::clamp(label->height(), 0, 256)) Fit();
}

// The font size is the label's height held to 0..256: a height of 40 gives 40, and 300 gives 256.
// The label is looked up here too, so Fit does not depend on Start having run.
void LabelFontFitter::Fit() {
  if (!label) label = GetComponent<UILabel>();
  if (label) label->set_fontSize(std::clamp(label->height(), 0, 256));
}

void DedicatedLobbySprite::Describe(Schema<DedicatedLobbySprite>& schema) {
  schema.Field("spriteName", &DedicatedLobbySprite::spriteName);
}

void DedicatedLobbySprite::Start() {
  // The map is checked once, at the start; elsewhere the sprite keeps the picture it was given.
  if (!MatchModeState::OnPeacefulMap()) return;
  if (const Ref<UISprite> sprite = GetComponent<UISprite>()) sprite->set_spriteName(spriteName);
}

void EmptyInputToggle::Describe(Schema<EmptyInputToggle>& schema) {
  schema.Required("input", &EmptyInputToggle::input)
      .Field("emptyObject", &EmptyInputToggle::emptyObject)
      .Field("filledObject", &EmptyInputToggle::filledObject);
}

void EmptyInputToggle::Update() {
  const bool empty = input->value().empty();
  // emptyObject's active state serves as the memory of what is shown, so both objects are switched
  // only when it disagrees with the input. The two should therefore start out opposite to each
  // other. Without an emptyObject there is no such memory, and filledObject is set every frame.
  if (emptyObject && emptyObject->activeSelf() == empty) return;
  if (emptyObject) emptyObject->SetActive(empty);
  if (filledObject) filledObject->SetActive(!empty);
}

void LocalPositionReset::Start() {
  transform()->set_localPosition(Vector3::zero);
}

void TimeScaleToggle::Describe(Schema<TimeScaleToggle>& schema) {
  schema.Field("normalSprite", &TimeScaleToggle::normalSprite)
      .Field("alternateSprite", &TimeScaleToggle::alternateSprite)
      .Field("normalTimeScale", &TimeScaleToggle::normalTimeScale)
      .Field("alternateTimeScale", &TimeScaleToggle::alternateTimeScale)
      .Field("button", &TimeScaleToggle::button)
      .Method("OnClick", &TimeScaleToggle::OnClick);
}

void TimeScaleToggle::OnClick() {
  // The flag starts out false, so the first click applies the alternate values: with the defaults
  // the speed goes to 0.5, and back to 1 on the second click. Nothing is applied before the first
  // click.
  alternate = !alternate;
  if (button) button->set_spriteName(alternate ? alternateSprite : normalSprite);
  Time::set_timeScale(alternate ? alternateTimeScale : normalTimeScale);
}

void WindowsStoreHider::Start() {
  if (PlatformInfo::get_Platform() == PlatformInfo::kWindowsStore) gameObject()->SetActive(false);
}

void DelayedCountLabel::Describe(Schema<DelayedCountLabel>& schema) {
  schema.Field("firstDelay", &DelayedCountLabel::firstDelay)
      .Field("secondDelay", &DelayedCountLabel::secondDelay)
      .Field("stepDelay", &DelayedCountLabel::stepDelay)
      .Required("label", &DelayedCountLabel::label)
      .Field("watchedButton", &DelayedCountLabel::watchedButton)
      .Field("format", &DelayedCountLabel::format)
      .Field("count", &DelayedCountLabel::count);
}

void DelayedCountLabel::Start() {
  label->gameObject()->SetActive(false);
  StartCoroutine(&DelayedCountLabel::Count);
}

Routine DelayedCountLabel::Count() {
  co_await WaitForSecondsRealtime(firstDelay);
  while (watchedButton && !watchedButton->isEnabled())
    co_await NextFrame();
  co_await WaitForSecondsRealtime(secondDelay);
  label->gameObject()->SetActive(true);
  for (int step = 0; step < count; ++step) {
    // The format is a field known only at run time, hence fmt::runtime; a malformed one throws
    // here instead of failing the build. With a count of 3 and a stepDelay of 0.3, the label shows
    // 0, 1 and 2 and hides 0.9 seconds after it appeared.
    label->set_text(fmt::format(fmt::runtime(format), step));
    co_await WaitForSecondsRealtime(stepDelay);
  }
  label->gameObject()->SetActive(false);
}

}  // namespace quenzo
