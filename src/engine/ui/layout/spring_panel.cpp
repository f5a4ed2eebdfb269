#include "engine/ui/layout/spring_panel.h"

#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/tweens/spring_position.h"
#include "engine/ui/ui_panel.h"

namespace quenzo {

QUENZO_REGISTER(SpringPanel);

void SpringPanel::Describe(Schema<SpringPanel>& schema) {
  schema.Field("target", &SpringPanel::target).Field("strength", &SpringPanel::strength);
}

Ref<SpringPanel> SpringPanel::Begin(Ref<GameObject> panelObject, Vector3 target, float strength) {
  const Ref<SpringPanel> spring = panelObject->GetOrAddComponent<SpringPanel>();
  spring->target = target;
  spring->strength = strength;
  spring->onFinished = nullptr;
  spring->set_enabled(true);
  return spring;
}

void SpringPanel::Update() {
  const Vector3 before = transform()->localPosition();
  const Vector3 after = SpringStep(before, target, strength, Time::unscaledDeltaTime());

  const Ref<UIScrollView> view = GetComponent<UIScrollView>();
  if (view) {
    view->currentMomentum = Vector3::zero;
    view->MoveRelative(after - before);
  } else if (const Ref<UIPanel> panel = GetComponent<UIPanel>()) {
    panel->set_clipOffset(panel->clipOffset() - Vector2(after - before));
  }
  transform()->set_localPosition(after);
  if (after != target) return;

  set_enabled(false);
  if (view) view->onStoppedMoving.Raise();
  // A copy, since the callback may begin another spring.
  if (const auto callback = onFinished) callback();
}

}  // namespace quenzo
