#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"

namespace quenzo {

class GameObject;
class Transform;
struct TypeInfo;
template <class T>
class Schema;

// A part of a game object. The look-ups are defined in game_object.h.
class Component : public Object {
 public:
  // Both are empty in a constructor: do set-up in Awake.
  const Ref<GameObject>& gameObject() const { return owningObject; }
  const Ref<Transform>& transform() const { return owningTransform; }

  // A component goes by the name and tag of its object.
  const std::string& name() const override;
  void set_name(std::string value) override;
  std::string Path() const override;
  bool CompareTag(std::string_view tag) const;

  const TypeInfo& GetType() const { return *typeInfo; }

  // A small number given to each class of component the first time one joins an object, in that order, so that what is
  // known of a class can be kept in a table with a place for each; kClassNumbers until the component has joined one.
  static constexpr unsigned kClassNumbers = 4096;
  unsigned classNumber() const { return ownClassNumber; }

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent() const;

 private:
  friend class GameObject;

  Ref<GameObject> owningObject;
  Ref<Transform> owningTransform;
  const TypeInfo* typeInfo = nullptr;
  uint16_t ownClassNumber = kClassNumbers;
};

// A component with a life cycle and a switch. Each callback is guarded: an exception costs that call only.
class Behaviour : public Component {
 public:
  bool enabled() const { return lifeCycle.enabled; }
  void set_enabled(bool value);

  // True from just before OnEnable until just before OnDisable.
  bool isActiveAndEnabled() const { return lifeCycle.live; }

 protected:
  // Once, when the object is first active, enabled or not; during Instantiate or AddComponent if it is active then.
  // All described fields are set. In one batch, engine behaviours wake before scripts and parents before children.
  virtual void Awake() {}
  // Whenever it becomes both enabled and active; the first time right after its own Awake.
  virtual void OnEnable() {}
  // Once, after OnEnable and the rest of the code that created it, and before its first update. One that has to wait
  // starts a routine.
  virtual void Start() {}
  // Whenever it stops being enabled and active, also just before OnDestroy.
  virtual void OnDisable() {}
  // Once, if Awake ran. References to it and to its hierarchy still hold.
  virtual void OnDestroy() {}

 private:
  friend class Behaviours;

  enum FrameCallback : uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kGui, kFrameCallbackCount };

  // Once for each fixed step, frame, frame (after animation) and immediate-mode pass while enabled and started. The
  // defaults take the behaviour off that list, which is why an override cannot call them.
  virtual void FixedUpdate() { lifeCycle.unused |= 1 << kFixedUpdate; }
  virtual void Update() { lifeCycle.unused |= 1 << kUpdate; }
  virtual void LateUpdate() { lifeCycle.unused |= 1 << kLateUpdate; }
  virtual void OnGUI() { lifeCycle.unused |= 1 << kGui; }

  struct {
    bool enabled = true;
    bool awoken = false;
    bool live = false;
    bool started = false;
    bool ended = false;
    uint8_t unused = 0;  // A bit for each FrameCallback.
    uint8_t listed = 0;
  } lifeCycle;
};

}  // namespace quenzo
