#include "game/startup/busy_overlay.h"

#include "engine/ui/controls/ui_progress_bar.h"
#include "engine/ui/ui_label.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {
namespace {

constexpr float kSpinDegreesPerSecond = -240;

}  // namespace

QUENZO_REGISTER(BusyOverlay);

void BusyOverlay::Describe(Schema<BusyOverlay>& schema) {
  schema.Required("indicator", &BusyOverlay::indicator)
      .Required("spinner", &BusyOverlay::spinner)
      .Required("label", &BusyOverlay::label)
      .Required("bar", &BusyOverlay::bar);
}

void BusyOverlay::Show(bool shown) {
  if (!instance) return;
  instance->indicator->SetActive(shown);
  if (!shown) instance->label->set_text("");
}

void BusyOverlay::ShowWithText(std::string_view text) {
  if (instance) instance->label->set_text(text);
  Show(true);
}

bool BusyOverlay::get_IsShown() {
  return instance && instance->indicator->activeSelf();
}

void BusyOverlay::SetProgress(float progress) {
  if (!instance) return;
  instance->bar->gameObject()->SetActive(progress > 0 && progress < 1);
  instance->bar->set_value(progress);
}

void BusyOverlay::StartRoutine() {
  if (instance) instance->StartCoroutine(&BusyOverlay::FreeUnusedAssets);
}

void BusyOverlay::Awake() {
  instance = this;
}

// A level-up window is drawn under this overlay and waits for a tap: the ring stands aside while it is open, as it
// would turn over the window's button.
void BusyOverlay::Update() {
  if (!indicator->activeSelf()) return;
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  const bool aside = levels && levels->get_IsLevelUpWindowShown();
  for (const Ref<GameObject>& shown : {spinner->gameObject(), label->gameObject()}) {
    if (shown->activeSelf() == aside) shown->SetActive(!aside);
  }
  spinner->Rotate(Vector3(0, 0, kSpinDegreesPerSecond * Time::unscaledDeltaTime()));
}

// What the caller has just let go of is only destroyed at the end of the frame.
Routine BusyOverlay::FreeUnusedAssets() {
  co_await NextFrame();
  Resources::UnloadUnusedAssets();
}

}  // namespace quenzo
