/*
 * On a weak device, Start finds the widget and a coroutine loads its picture once the path is
 * known; OnDestroy gives it back. On other devices the component removes itself.
 */
#include "game/scene/widgets/weak_device_texture.h"

#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_texture.h"
#include "game/core/platform/device_class.h"
#include "game/startup/busy_overlay.h"

namespace quenzo {

QUENZO_REGISTER(WeakDeviceTexture);

void WeakDeviceTexture::Describe(Schema<WeakDeviceTexture>& schema) {
  schema.Field("resourcePath", &WeakDeviceTexture::resourcePath)
      .Field("targetWidget", &WeakDeviceTexture::targetWidget);
}

void WeakDeviceTexture::Start() {
  if (!DeviceClass::get_IsWeakDevice()) {
    Destroy(this);
    return;
  }
  if (!targetWidget) targetWidget = GetComponent<UITexture>();
  if (targetWidget) StartCoroutine(Load());
}

Routine WeakDeviceTexture::Load() {
  // Looks again each frame, as the path may be filled in after Start.
  while (resourcePath.empty())
    co_await NextFrame();
  const Ref<Texture2D> texture = Resources::Load<Texture2D>(resourcePath);
  // The widget may have gone during the wait.
  if (targetWidget) targetWidget->set_mainTexture(texture);
  co_await NextFrame();
}

// The picture is let go with the widget, so that the memory routine can free it.
void WeakDeviceTexture::OnDestroy() {
  // The Destroy in Start leads here too; without this test a strong device would lose the picture
  // that the scene gave.
  if (!DeviceClass::get_IsWeakDevice()) return;
  if (targetWidget) targetWidget->set_mainTexture(nullptr);
  BusyOverlay::StartRoutine();
}

}  // namespace quenzo
