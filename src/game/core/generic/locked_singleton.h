#pragma once

#include <mutex>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace quenzo {

// A stricter relative of `SingletonBehaviour`: its instance goes with the scene, and once any has been destroyed
// there is never another.
template <class T>
class LockedSingleton : public ScriptBehaviour {
 public:
  static Ref<T> get_Instance() {
    if (quitting) {
      Log::Warning("{} has been destroyed and is not made again", TypeName(typeid(T)));
      return nullptr;
    }
    const std::scoped_lock lock(mutex);
    if (!instance) FindOrCreate();
    return instance;
  }

 protected:
  void OnDestroy() override { quitting = true; }

 private:
  static void FindOrCreate() {
    const std::string type = TypeName(typeid(T));
    instance = FindObjectOfType<T>();
    if (FindObjectsOfType<T>().size() > 1) {
      Log::Error("There is more than one {}", type);
    } else if (instance) {
      Log::Info("Using the {} of {}", type, instance->name());
    } else {
      instance = GameObject::Create("(singleton) " + type)->template AddComponent<T>();
      Log::Info("Created the one {}", type);
    }
  }

  static inline Ref<T> instance;
  static inline std::recursive_mutex mutex;  // A new instance's Awake may ask for it.
  static inline bool quitting = false;
};

}  // namespace quenzo
