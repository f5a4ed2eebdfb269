/*
 * Shows and hides object trees on request, switches an object off at start on two device
 * generations, and flips between window and full screen on F5.
 */
#include "game/services/misc/scene_visibility.h"

#include "engine/device/system_info.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace quenzo {

QUENZO_REGISTER(OldDeviceHider);
QUENZO_REGISTER(FullScreenToggle);

namespace {

// The old generations: the fourth music player ("iPod4,1") and one phone.
constexpr int kOldMusicPlayerGeneration = 9;
constexpr int kOldPhoneGeneration = 6;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

}  // namespace

void HierarchyVisibility::SetVisibleDeep(const Ref<GameObject>& object, bool visible) {
  if (visible) {
    ActivateTree(object->transform());
  } else {
    object->SetActive(false);
  }
}

void HierarchyVisibility::ActivateTree(const Ref<Transform>& transform) {
  transform->gameObject()->SetActive(true);
  const int count = transform->childCount();
  // The first pass decides and the second acts. With children off, off, on, the parent alone is
  // woken and the children keep their flags; with off, off, off, each child is activated in turn.
  for (int i = 0; i < count; ++i) {
    if (transform->GetChild(i)->gameObject()->activeSelf()) return;
  }
  // A childless object passes both loops untouched, which ends the recursion.
  for (int i = 0; i < count; ++i)
    ActivateTree(transform->GetChild(i));
}

void OldDeviceHider::Describe(Schema<OldDeviceHider>&) {}

void OldDeviceHider::Start() {
  const int generation = Device::generation();
  if (generation == kOldMusicPlayerGeneration || generation == kOldPhoneGeneration) gameObject()->SetActive(false);
}

void FullScreenToggle::Describe(Schema<FullScreenToggle>&) {}

void FullScreenToggle::Update() {
  if (!Input::GetKeyDown(KeyCode::F5)) return;
  if (Screen::fullScreen()) {
    Screen::SetResolution(kWindowWidth, kWindowHeight, false);
  } else {
    // The display's own size: what the screen reports once it fills it.
    Screen::SetResolution(Screen::width(), Screen::height(), true);
  }
}

}  // namespace quenzo
