#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// Asks the game's Android-side code one question and hands its answer, a flag, to a callback. On every other platform
// it does nothing; this build has no Android-side code, so only the game's half is here.
class AndroidBridge : public ScriptBehaviour {
 public:
  static void Describe(Schema<AndroidBridge>& schema);

  static constexpr char kObjectName[] = "AndroidBridge";
  static constexpr char kTrueAnswer[] = "true";

  // Set before asking, cleared once answered.
  static inline std::function<void(bool)> ResultReceived;
  static bool get_IsReady() { return ready; }

  static void Call(int value);
  static void EnsureCreated();
  // What the Android side sends back.
  void OnJavaMessage(const std::string& text);

 private:
  void Awake() override;

  static inline Ref<AndroidBridge> instance;
  static inline bool ready = false;
};

}  // namespace quenzo
