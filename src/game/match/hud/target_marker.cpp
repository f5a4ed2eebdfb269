/*
 * Shows a pooled marker at full alpha and normal size for its target, and fades it out once the
 * target is released. Show sets the target and cancels a running fade; Release clears it and goes
 * through Hide, which leaves the switching off to FadeOut if the marker is active in the scene.
 */
#include "game/match/hud/target_marker.h"

#include "engine/ui/ui_widget.h"

namespace quenzo {
namespace {

constexpr float kFadedAlpha = 0.1f;
constexpr float kFadedScale = 2;

}  // namespace

QUENZO_REGISTER(TargetMarker);

void TargetMarker::Describe(Schema<TargetMarker>& schema) {
  schema.Field("kind", &TargetMarker::kind).Field("fadeSeconds", &TargetMarker::fadeSeconds);
}

Ref<UIWidget> TargetMarker::get_Widget() {
  if (!widget) widget = GetComponent<UIWidget>();
  return widget;
}

// A marker taken from the pool while it still fades keeps showing: its fade would otherwise hide it next frame.
void TargetMarker::Show(Ref<Component> newTarget) {
  StopCoroutine(&TargetMarker::FadeOut);
  target = std::move(newTarget);
  gameObject()->SetActive(true);
  get_Widget()->set_alpha(1);
  transform()->set_localScale(Vector3::one);
}

void TargetMarker::Hide() {
  if (gameObject()->activeInHierarchy()) {
    StartCoroutine(&TargetMarker::FadeOut);
  } else {
    gameObject()->SetActive(false);
  }
}

void TargetMarker::Release() {
  // Cleared before Hide, because FadeOut skips its loop while a target is set.
  target = nullptr;
  outOfRange = false;
  Hide();
}

Routine TargetMarker::FadeOut() {
  for (float elapsed = 0; elapsed <= fadeSeconds && !target;) {
    elapsed += Time::deltaTime();
    // With fadeSeconds at 0.3, an elapsed 0.15 gives alpha 0.55 and scale 1.5.
    get_Widget()->set_alpha(Mathf::Lerp(1, kFadedAlpha, elapsed / fadeSeconds));
    transform()->set_localScale(Vector3::one * Mathf::Lerp(1, kFadedScale, elapsed / fadeSeconds));
    co_await NextFrame();
  }
  gameObject()->SetActive(false);
}

}  // namespace quenzo
