#pragma once

#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The base of a component of which there is one, reached from anywhere: `class Foo : public SingletonBehaviour<Foo>`.
template <class T>
class SingletonBehaviour : public ScriptBehaviour {
 public:
  // The one in the scene, else a new one that survives scene loads.
  static Ref<T> get_Instance() {
    if (instance) return instance;
    instance = FindObjectOfType<T>();
    if (instance) {
      SetUpInstance();
    } else {
      CreateInstance();
    }
    return instance;
  }

  // Neither searches nor creates.
  static bool get_HasInstance() { return static_cast<bool>(instance); }

  static void RegisterInstance(Ref<T> component) {
    instance = component;
    ReportDuplicates();
    instance->MakePersistent();
    SetUpInstance();
  }

  void MakePersistent() { DontDestroyOnLoad(gameObject()); }

 protected:
  // When this component has been found, created or registered as the instance.
  virtual void OnBecameInstance() {}

 private:
  static void CreateInstance() {
    const Ref<GameObject> object = GameObject::Create(TypeName(typeid(T)) + " (singleton)");
    DontDestroyOnLoad(object);
    instance = object->template AddComponent<T>();
    SetUpInstance();
    ReportDuplicates();
  }

  static void SetUpInstance() { static_cast<SingletonBehaviour&>(*instance).OnBecameInstance(); }

  static void ReportDuplicates() {
    if (FindObjectsOfType<T>().size() > 1) Log::Error("There is more than one {}", TypeName(typeid(T)));
  }

  static inline Ref<T> instance;
};

}  // namespace quenzo
