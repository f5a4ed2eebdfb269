/*
 * Switches off the enabled cameras outside the armoury and later switches the same ones on again.
 * The shared list disabledCameras links the two halves: only what was enabled at the time goes in,
 * so a camera that was already off stays off after the restore. RestoreShopCameras takes the
 * shop's cameras out of that arrangement early.
 */
#include "game/menus/armoury/armoury_cameras.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/controls/ui_camera.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/profile/profile_window.h"

namespace quenzo {

QUENZO_REGISTER(ArmouryCameras);

void ArmouryCameras::Describe(Schema<ArmouryCameras>& schema) {
  schema.Required("hub", &ArmouryCameras::hub);
}

void ArmouryCameras::SwitchSceneCameras(bool restore) {
  if (restore) {
    for (const Ref<Camera>& camera : disabledCameras) {
      // A remembered camera may have been destroyed in the meantime.
      if (!camera) continue;
      camera->set_enabled(true);
      if (const Ref<UICamera> events = camera->GetComponent<UICamera>()) events->set_enabled(true);
    }
    disabledCameras.clear();
    return;
  }
  std::vector<Ref<Camera>> candidates = Camera::allCameras();
  if (const Ref<ProfileWindow> profile = ProfileWindow::get_Instance()) {
    // True includes inactive children.
    for (const Ref<Camera>& camera : profile->GetComponentsInChildren<Camera>(true))
      candidates.push_back(camera);
  }
  for (const Ref<Camera>& camera : GetShopCameras())
    candidates.push_back(camera);
  const Ref<PopupWindow> popup = PopupWindow::get_Instance();
  for (const Ref<Camera>& camera : candidates) {
    // This also handles duplicates: a camera found by two of the searches is already disabled the
    // second time and is not remembered twice.
    if (!camera || !camera->enabled()) continue;
    if (camera->transform()->IsChildOf(hub->transform())) continue;
    if (camera->gameObject()->CompareTag(kKeptCameraTag)) continue;
    if (popup && camera->transform()->IsChildOf(popup->transform())) continue;
    disabledCameras.push_back(camera);
    camera->set_enabled(false);
    if (const Ref<UICamera> events = camera->GetComponent<UICamera>()) events->set_enabled(false);
  }
}

std::vector<Ref<Camera>> ArmouryCameras::GetShopCameras() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (!shop) return {};
  return shop->GetComponentsInChildren<Camera>(true);
}

void ArmouryCameras::RestoreShopCameras() {
  for (const Ref<Camera>& camera : GetShopCameras()) {
    if (!camera) continue;
    camera->set_enabled(true);
    if (const Ref<UICamera> events = camera->GetComponent<UICamera>()) events->set_enabled(true);
    // Forgotten here, since these are on again and no longer wait for the restore.
    std::erase(disabledCameras, camera);
  }
}

}  // namespace quenzo
