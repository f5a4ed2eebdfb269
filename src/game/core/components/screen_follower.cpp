/*
 * Each frame, projects the followed object's position to the screen and places the widget there.
 * The object comes from a fixed target or, without one, from a provider asked anew each time.
 */
#include "game/core/components/screen_follower.h"

#include "engine/render/camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "game/core/definitions/device_screen.h"

namespace quenzo {

QUENZO_REGISTER(ScreenFollower);

void ScreenFollower::Describe(Schema<ScreenFollower>& schema) {
  schema.Field("target", &ScreenFollower::target);
}

void ScreenFollower::SetTargetProvider(std::function<Ref<Transform>()> value) {
  // Followed prefers the target, so the provider would not be asked if one were left.
  target = nullptr;
  provider = std::move(value);
}

Ref<UIHitArea> ScreenFollower::GetCachedCollider() {
  // A search that finds nothing is repeated at the next call, so an area added later is still
  // picked up.
  if (!hitArea) hitArea = GetComponentInChildren<UIHitArea>();
  return hitArea;
}

Ref<Transform> ScreenFollower::Followed() const {
  if (target) return target->transform();
  return provider ? provider() : nullptr;
}

void ScreenFollower::LateUpdate() {
  const Ref<Transform> followed = Followed();
  const Ref<Camera> camera = Camera::main();
  if (!followed || !camera) return;
  const Vector3 pixels = camera->WorldToScreenPoint(followed->position() + Vector3::up);
  // Pixels become interface units: with a factor of 2, pixel (500, 300) gives (250, 150).
  transform()->set_localPosition(Vector3(pixels.x, pixels.y, 0) / DeviceScreen::get_ScreenScaleFactor());
  if (GetCachedCollider()) hitArea->set_enabled(followed->gameObject()->activeSelf());
}

}  // namespace quenzo
