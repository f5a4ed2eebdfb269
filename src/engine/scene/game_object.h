#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/class_answers.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/script_behaviour.h"
#include "engine/scene/transform.h"

namespace quenzo {

// A node of the scene: a name, tag and layer, a transform and further components.
class GameObject final : public Object {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  // A new active object, at the origin of `parent` (and on its layer) or of the scene.
  static Ref<GameObject> Create(std::string name = "GameObject", const Ref<Transform>& parent = nullptr);

  // The root of a hierarchy outside the scene, in which nothing wakes: a prefab, or something still being put
  // together. EnterScene brings it to life.
  static Ref<GameObject> CreateDormant(std::string name);
  void EnterScene(const Ref<Transform>& parent = nullptr);
  bool IsDormant() const;
  // Runs now the Starts that the woken behaviours of this hierarchy await, in the order of the frame's next pass, and
  // those of what they wake beneath it in turn; the others awaiting theirs keep waiting. For a hierarchy brought to
  // life ahead of its use, which is then put away until it is needed, started as its first frame would have left it.
  void StartHierarchy();

  // These see active objects only. Find takes a name, "a/b", or "/a/b" from the roots.
  static Ref<GameObject> Find(std::string_view path);
  static Ref<GameObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

  // The scene's root objects, the persistent ones included.
  static const std::vector<Ref<Transform>>& Roots();

  // Rises whenever an object is created, destroyed, moved in the hierarchy, switched or given a component.
  static uint64_t HierarchyVersion();

  const Ref<Transform>& transform() const { return ownTransform; }
  std::string Path() const override;

  const std::string& tag() const { return ownTag; }
  void set_tag(std::string_view value);
  bool CompareTag(std::string_view other) const { return ownTag == other; }

  int layer() const { return ownLayer; }
  void set_layer(int value);
  void SetLayerRecursively(int value);

  bool activeSelf() const { return selfActive; }
  bool activeInHierarchy() const { return hierarchyActive; }
  void SetActive(bool value);

  bool survivesSceneLoads = false;

  // The transform first, then in the order of adding.
  const std::vector<Ref<Component>>& components() const { return ownComponents; }

  template <class T>
  Ref<T> AddComponent() {
    return AddComponent(TypeOf<T>()).template As<T>();
  }
  Ref<Component> AddComponent(const TypeInfo& type);

  // T may be a base class or an interface.
  template <class T>
  Ref<T> GetComponent() const {
    // The classes are read from a list of their own, so that only the component found is visited.
    for (size_t i = 0; i < componentClasses.size(); ++i) {
      if (!IsOfClassNumber<T>(componentClasses[i], ownComponents[i])) continue;
      Component* found = ownComponents[i].Get();
      if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(found);
      } else {
        return dynamic_cast<T*>(found);
      }
    }
    return nullptr;
  }

  template <class T>
  Ref<T> GetOrAddComponent() {
    const Ref<T> present = GetComponent<T>();
    return present ? present : AddComponent<T>();
  }

  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return Narrow<T>(Search(&Is<T>, Scope::Self, kAll));
  }

  // This object, then its descendants depth first. Switched-off children are passed over unless asked for.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    return First<T>(Search(&Is<T>, includeInactive ? Scope::AllChildren : Scope::ActiveChildren, 1));
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    return Narrow<T>(Search(&Is<T>, includeInactive ? Scope::AllChildren : Scope::ActiveChildren, kAll));
  }

  // This object, then its ancestors.
  template <class T>
  Ref<T> GetComponentInParent() const {
    return First<T>(Search(&Is<T>, Scope::Parents, 1));
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent() const {
    return Narrow<T>(Search(&Is<T>, Scope::Parents, kAll));
  }

  // Sends one of ScriptBehaviour's messages to each script here, if the object is active.
  template <class... Parameters, class... Args>
  void Notify(void (ScriptBehaviour::*message)(Parameters...), const Args&... arguments) {
    ForEachScript([&](ScriptBehaviour& script) { (script.*message)(arguments...); });
  }
  void ForEachScript(const std::function<void(ScriptBehaviour&)>& action);
  // Whether a script here, active or not, has a handler of its own for a touch that stays (TypeInfo::hearsStays).
  bool HearsStays() const;

  // Calls the described method of that name on each component here that has one for these arguments, or for none.
  // Answers whether there was any. Inactive objects receive nothing.
  template <class... Args>
  bool SendMessage(std::string_view method, Args... arguments) {
    return Deliver(method, std::vector<std::any>{MakeArgument(std::move(arguments))...});
  }
  template <class... Args>
  bool BroadcastMessage(std::string_view method, Args... arguments) {
    return DeliverDownwards(method, std::vector<std::any>{MakeArgument(std::move(arguments))...});
  }
  template <class... Args>
  bool SendMessageUpwards(std::string_view method, Args... arguments) {
    return DeliverUpwards(method, std::vector<std::any>{MakeArgument(std::move(arguments))...});
  }
  bool Deliver(std::string_view method, std::span<const std::any> arguments);

 private:
  friend class SceneManager;
  friend class Transform;
  friend void DestroyImmediate(Ref<Object> object);
  template <class T>
  friend Ref<T> FindObjectOfType();
  template <class T>
  friend std::vector<Ref<T>> FindObjectsOfType(bool includeInactive);

  enum class Scope { Self, ActiveChildren, AllChildren, Parents };
  using Test = bool (*)(const Component&);
  using Found = std::vector<Ref<Component>>;
  static constexpr size_t kAll = SIZE_MAX;

  // Whether the component is a T. A cast that fails compares the names of the types all the way up the component's
  // classes, and most of the components asked are not what is sought, in every search of a frame: the answer is kept
  // for each class of component.
  template <class T>
  static bool Is(const Component& component) {
    return IsOfClass<T>(component);
  }
  template <class T>
  static Ref<T> First(const Found& found) {
    if (found.empty()) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      // Each component found has passed Is<T>.
      return static_cast<T*>(found.front().Get());
    } else {
      return found.front().As<T>();
    }
  }
  template <class T>
  static std::vector<Ref<T>> Narrow(const Found& found) {
    std::vector<Ref<T>> narrowed;
    narrowed.reserve(found.size());
    for (const Ref<Component>& component : found) {
      if constexpr (std::is_base_of_v<Component, T>) {
        narrowed.emplace_back(static_cast<T*>(component.Get()));
      } else {
        narrowed.push_back(component.As<T>());
      }
    }
    return narrowed;
  }

  static std::vector<Ref<Transform>>& RootList();
  static void NoteHierarchyChange();
  static void ReleaseChildrenIntoScene(const Ref<GameObject>& holder);
  static Found SearchScene(Test test, bool includeInactive, size_t most);
  Found Search(Test test, Scope scope, size_t most) const;
  void Collect(Test test, Scope scope, size_t most, Found& found) const;
  bool DeliverDownwards(std::string_view method, std::span<const std::any> arguments);
  bool DeliverUpwards(std::string_view method, std::span<const std::any> arguments);

  void Attach(const Ref<Component>& component, const TypeInfo& type);
  void RefreshActivity();
  void SpreadActivity(bool parentActive, std::vector<Ref<Behaviour>>& changed);
  void DestroyComponent(const Ref<Component>& component);
  void DestroyHierarchy();
  void RetireHierarchy();

  Ref<Transform> ownTransform;
  std::vector<Ref<Component>> ownComponents;
  // The number of the class of each of them, in the same order.
  std::vector<uint16_t> componentClasses;
  // HearsStays, found again after its components change: unknown, no or yes.
  mutable int8_t hearsStays = -1;
  std::string ownTag{kUntagged};
  int ownLayer = 0;
  bool selfActive = true;
  bool hierarchyActive = false;
  bool dormantRoot = false;
  bool dying = false;
};

// Among the scene's active objects. These walk the whole scene: not for every frame.
template <class T>
Ref<T> FindObjectOfType() {
  return GameObject::First<T>(GameObject::SearchScene(&GameObject::Is<T>, false, 1));
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive) {
  return GameObject::Narrow<T>(GameObject::SearchScene(&GameObject::Is<T>, includeInactive, GameObject::kAll));
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType() {
  return FindObjectsOfType<T>(false);
}

template <class T>
Ref<T> Component::GetComponent() const {
  return owningObject->GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
  return owningObject->GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return owningObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return owningObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
  return owningObject->GetComponentInParent<T>();
}

}  // namespace quenzo
