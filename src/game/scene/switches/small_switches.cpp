/*
 * Four unrelated components for interface and scene objects. One follows the sound option by
 * checking it each frame, one writes a sorting order once, one follows a toggle through its change
 * event, and one reacts to clicks. The ones that depend on other components on their object look
 * them up in Start and do nothing if they are absent.
 */
#include "game/scene/switches/small_switches.h"

#include "engine/device/application.h"
#include "engine/render/renderer.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/platform/device_class.h"
#include "game/match/results/match_table_screen.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/progression/levels/experience_controller.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(SoundSwitchChild);
QUENZO_REGISTER(SortingOrderSetter);
QUENZO_REGISTER(ToggleValueMirror);
QUENZO_REGISTER(MatchTableButton);

void SoundSwitchChild::Describe(Schema<SoundSwitchChild>&) {}

void SoundSwitchChild::Start() {
  isVeryWeakDevice = DeviceClass::get_IsVeryWeakDevice();
  // In the editor the object stays even on a very weak device, but Update then leaves the child
  // alone.
  if (isVeryWeakDevice && !Application::isEditor()) {
    Destroy(gameObject());
    return;
  }
  if (transform()->childCount() == 0) return;
  child = transform()->GetChild(0)->gameObject();
  if (SoundOptions::SoundEnabled) child->SetActive(true);
}

void SoundSwitchChild::Update() {
  if (isVeryWeakDevice || !child) return;
  // Compares first, so that SetActive is called only when the option has changed.
  if (child->activeSelf() != SoundOptions::SoundEnabled) child->SetActive(SoundOptions::SoundEnabled);
}

void SortingOrderSetter::Describe(Schema<SortingOrderSetter>& schema) {
  schema.Field("sortingOrder", &SortingOrderSetter::sortingOrder);
}

void SortingOrderSetter::Start() {
  if (const Ref<Renderer> renderer = GetComponent<Renderer>()) renderer->sortingOrder = sortingOrder;
}

void ToggleValueMirror::Describe(Schema<ToggleValueMirror>& schema) {
  schema.Field("onValue", &ToggleValueMirror::onValue).Field("offValue", &ToggleValueMirror::offValue);
}

void ToggleValueMirror::Start() {
  toggle = GetComponent<UIToggle>();
  widget = toggle ? toggle->GetComponent<UIWidget>() : nullptr;
  if (!toggle || !widget) return;
  // Written once by hand, so the alpha is right before the first change of the toggle.
  Write();
  listener = toggle->onChange.Add(EventDelegate(this, &ToggleValueMirror::Write));
}

void ToggleValueMirror::OnDestroy() {
  // The toggle may outlive this component, and would otherwise keep a callback to an object that
  // is gone.
  if (toggle) toggle->onChange.Remove(listener);
}

void ToggleValueMirror::Write() {
  if (toggle && widget) widget->set_alpha(toggle->value() ? onValue : offValue);
}

void MatchTableButton::Describe(Schema<MatchTableButton>& schema) {
  schema.Field("show", &MatchTableButton::show).Method("OnClick", &MatchTableButton::OnClick);
}

void MatchTableButton::OnClick() {
  // Both checks come before the click sound, so a blocked press is silent. The sound does play
  // when there is no table to show or hide.
  if (ArmouryVisibility::IsLobbyShown()) return;
  if (ExperienceController::Instance && ExperienceController::Instance->get_IsBusy()) return;
  ClickSound::Play();
  const Ref<MatchTableScreen> table = MatchTableScreen::instance;
  if (!table) return;
  if (show) {
    table->ShowTable();
  } else {
    table->HideTable();
  }
}

}  // namespace quenzo
