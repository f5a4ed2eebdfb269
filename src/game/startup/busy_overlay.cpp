#include "game/startup/busy_overlay.h"

#include "engine/ui/controls/ui_progress_bar.h"
#include "engine/ui/ui_label.h"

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

void BusyOverlay::Update() {
  if (indicator->activeSelf()) spinner->Rotate(Vector3(0, 0, kSpinDegreesPerSecond * Time::unscaledDeltaTime()));
}

// What the caller has just let go of is only destroyed at the end of the frame.
Routine BusyOverlay::FreeUnusedAssets() {
  co_await NextFrame();
  Resources::UnloadUnusedAssets();
}

}  // namespace quenzo
