#pragma once

#include <functional>

#include "engine/scene/scene.h"

namespace quenzo {

// Runs the routines of static code, and those that must outlive a scene. Services may add components to its object.
class CoroutineHost : public ScriptBehaviour {
 public:
  using Action = std::function<void()>;

  static Ref<CoroutineHost> get_Instance();

  // These start at once, on the host.
  static Coroutine InvokeWhen(std::function<bool()> condition, Action action);
  static Coroutine InvokeAfterRealtime(Action action, float seconds);

  // These are for the caller to start or await. The callback gets true, and is not called if the routine fails.
  static Routine WithCompletion(Routine routine, std::function<void(bool)> callback);
  // Lasts at least one frame.
  static Routine WaitRealtime(float seconds);
  // Calls the action on every `frameInterval`-th frame (0: never) until the time is up.
  static Routine RepeatForRealtime(Action action, int frameInterval, float seconds);
};

}  // namespace quenzo
