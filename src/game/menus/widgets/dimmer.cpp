/*
 * Keeps a static list of the enabled shades, maintained by the enable and disable calls, and
 * searches it on request.
 */
#include "game/menus/widgets/dimmer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/ui_root.h"

namespace quenzo {

QUENZO_REGISTER(Dimmer);

void Dimmer::Describe(Schema<Dimmer>&) {}

void Dimmer::OnEnable() {
  shown.push_back(this);
}

void Dimmer::OnDisable() {
  std::erase(shown, Ref<Dimmer>(this));
}

// A shade without a UIRoot above it, or whose root has no camera, does not count, and a null `own`
// excludes nothing. For a depth of 99, shades on cameras at 89 and 99 count, one at 100 does not.
bool Dimmer::AnyShownBelow(float depth, const Ref<Transform>& own) {
  return std::ranges::any_of(shown, [&](const Ref<Dimmer>& dimmer) {
    if (!dimmer || !dimmer->gameObject()->activeInHierarchy()) return false;
    if (own && dimmer->transform()->IsChildOf(own)) return false;
    const Ref<UIRoot> root = dimmer->GetComponentInParent<UIRoot>();
    const Ref<Camera> camera = root ? root->GetComponentInChildren<Camera>() : nullptr;
    return camera && camera->depth <= depth;
  });
}

}  // namespace quenzo
