#pragma once

#include <string>
#include <utility>

#include "engine/scene/scene.h"

namespace quenzo {

// A window or panel that is cloned from its prefab when first needed, and again after it has been destroyed.
// T is a component of the prefab's root.
template <class T>
class PrefabInstance {
 public:
  PrefabInstance() = default;
  PrefabInstance(std::string prefabPath, Ref<GameObject> parent) : prefabPath(std::move(prefabPath)), parent(parent) {}
  PrefabInstance(Ref<GameObject> prefab, Ref<GameObject> parent) : prefab(prefab), parent(parent) {}

  Ref<GameObject> get_Prefab() {
    if (!prefab && !prefabPath.empty()) prefab = Resources::Load<GameObject>(prefabPath);
    return prefab;
  }
  void set_Prefab(Ref<GameObject> value) { prefab = value; }

  // A new clone takes the parent's own local position, and unit scale.
  Ref<T> get_Value() {
    if (instance) return instance;
    const Ref<GameObject> clone = Instantiate(get_Prefab());
    instance = clone->template GetComponent<T>();
    if (parent) {
      clone->transform()->SetParent(parent->transform());
      clone->transform()->set_localPosition(parent->transform()->localPosition());
      clone->transform()->set_localScale(Vector3::one);
    }
    return instance;
  }

  // These create nothing.
  bool get_IsCreated() const { return static_cast<bool>(instance); }
  bool get_HasInstance() const { return get_IsCreated(); }
  bool get_IsActive() const { return instance && instance->gameObject()->activeInHierarchy(); }

  void DestroyInstance() {
    if (instance) DestroyImmediate(instance->gameObject());
  }

 private:
  std::string prefabPath;
  Ref<GameObject> prefab;
  Ref<GameObject> parent;
  Ref<T> instance;
};

}  // namespace quenzo
