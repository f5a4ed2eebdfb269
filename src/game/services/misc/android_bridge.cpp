/*
 * Sets up one persistent object as the game's end of the Android bridge and passes the text that
 * comes back to the waiting callback as a flag.
 */
#include "game/services/misc/android_bridge.h"

#include "engine/base/log.h"
#include "game/core/platform/platform_info.h"

namespace quenzo {

QUENZO_REGISTER(AndroidBridge);

void AndroidBridge::Describe(Schema<AndroidBridge>& schema) {
  schema.Method("OnJavaMessage", &AndroidBridge::OnJavaMessage);
}

void AndroidBridge::Call(int value) {
  if (!ready) EnsureCreated();
  if (PlatformInfo::get_Platform() != PlatformInfo::kAndroid) return;
  Log::Info("Asking the Android side about {}", value);
}

void AndroidBridge::EnsureCreated() {
  if (PlatformInfo::get_Platform() != PlatformInfo::kAndroid) return;
  if (!instance) {
    const Ref<GameObject> object = GameObject::Create(kObjectName);
    instance = object->AddComponent<AndroidBridge>();
  }
  // Reached on Android alone, so elsewhere the flag stays false and each Call comes through here
  // again.
  ready = true;
}

void AndroidBridge::Awake() {
  instance = Ref<AndroidBridge>(this);
  DontDestroyOnLoad(gameObject());
  if (gameObject()->name() != kObjectName) gameObject()->set_name(kObjectName);
}

void AndroidBridge::OnJavaMessage(const std::string& text) {
  // Only the exact text "true" gives a yes; "True", "1" or an empty text gives a no.
  const bool answer = text == kTrueAnswer;
  if (ResultReceived) ResultReceived(answer);
}

}  // namespace quenzo
