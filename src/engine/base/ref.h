#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace quenzo {

class Object;

namespace detail {

// What the references to one object share. It outlives the object, so a stale reference can tell.
struct Slot {
  Object* object = nullptr;
  int holders = 0;
  int id = 0;
};

inline Slot* Hold(Slot* slot) {
  if (slot) ++slot->holders;
  return slot;
}

inline void Release(Slot* slot) {
  if (slot && --slot->holders == 0) delete slot;
}

[[noreturn]] void ThrowNullReference(const std::type_info& type);

}  // namespace detail

// A class's name as content and logs spell it: without the project's namespace.
std::string TypeName(const std::type_info& type);

// The base of everything the engine owns: game objects, components and assets. Main thread only.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual const std::string& name() const { return ownName; }
  virtual void set_name(std::string value) { ownName = std::move(value); }

  // Where the object is, for log lines.
  virtual std::string Path() const { return name(); }

  // Unique, and rising in order of creation.
  int GetInstanceID() const { return slot->id; }

  // True once references to this object have turned false. Its memory lasts until the frame has ended and no
  // routine of its own is left.
  bool IsDestroyed() const { return slot->object == nullptr; }

 private:
  template <class T>
  friend class Ref;
  friend class Lifetime;
  friend class ObjectPin;

  detail::Slot* slot;
  std::string ownName;
  int pins = 0;
};

// A weak, checked reference to an engine object. It turns false when its target is destroyed, and `->` then throws
// NullReference. T may be incomplete until the reference is followed, and may be an interface of a component.
template <class T>
class Ref {
 public:
  using Target = T;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : slot(detail::Hold(SlotOf(target))) {}
  Ref(const Ref& other) : slot(detail::Hold(other.slot)) {}
  Ref(Ref&& other) noexcept : slot(std::exchange(other.slot, nullptr)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*> || std::is_same_v<T, Object>
  Ref(const Ref<U>& other) : slot(detail::Hold(other.slot)) {}
  ~Ref() { detail::Release(slot); }

  Ref& operator=(Ref other) noexcept {
    std::swap(slot, other.slot);
    return *this;
  }

  explicit operator bool() const { return slot && slot->object; }

  // Whether it was ever given a target, be that destroyed since or not.
  bool WasAssigned() const { return slot != nullptr; }

  // The target's instance id, also after its destruction; 0 for an empty reference.
  int Id() const { return slot ? slot->id : 0; }

  // The target or null. Never store the result.
  T* Get() const {
    Object* object = slot ? slot->object : nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }

  T* operator->() const {
    if (!*this) detail::ThrowNullReference(typeid(T));
    return Get();
  }
  T& operator*() const { return *operator->(); }

  // The same target as a U, or an empty reference if it is none.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(slot ? slot->object : nullptr);
  }

  // A destroyed target equals the empty reference; two destroyed targets stay distinct.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return slot == other.slot || (!slot && !other) || (!other.slot && !*this);
  }
  template <class U>
  bool operator==(U* other) const {
    return *this == Ref<std::remove_const_t<U>>(const_cast<std::remove_const_t<U>*>(other));
  }
  bool operator==(std::nullptr_t) const { return !*this; }
  bool operator<(const Ref& other) const { return Id() < other.Id(); }

 private:
  template <class U>
  friend class Ref;

  static detail::Slot* SlotOf(T* target) {
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = target;
    } else {
      object = dynamic_cast<const Object*>(target);
    }
    return object ? object->slot : nullptr;
  }

  detail::Slot* slot = nullptr;
};

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

// Keeps an object's memory, though not its life, so that its own suspended routine can still read its fields.
class ObjectPin {
 public:
  ObjectPin() = default;
  explicit ObjectPin(const Object& pinned) : object(const_cast<Object*>(&pinned)) { ++object->pins; }
  ObjectPin(const ObjectPin&) = delete;
  ObjectPin& operator=(const ObjectPin&) = delete;
  ~ObjectPin() {
    if (object) --object->pins;
  }

 private:
  Object* object = nullptr;
};

}  // namespace quenzo

template <class T>
struct std::hash<quenzo::Ref<T>> {
  size_t operator()(const quenzo::Ref<T>& ref) const { return static_cast<size_t>(ref.Id()); }
};
