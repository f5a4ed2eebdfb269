#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/method_key.h"
#include "engine/base/ref.h"

namespace quenzo {

// Names one subscription, for handlers that have no identity of their own.
enum class Subscription : int { None = 0 };

namespace detail {

// The part of an event that does not depend on its arguments.
class EventBase {
 public:
  bool IsEmpty() const { return Count() == 0; }
  int Count() const;
  void Clear();
  void Remove(Subscription subscription);

 protected:
  struct Handler {
    const void* target = nullptr;
    Ref<Object> owner;  // Set when the target is an engine object.
    MethodKey key;
    std::function<void(const void* arguments)> call;
    Subscription subscription{};
    bool removed = false;

    bool IsLive() const { return !removed && (owner || !owner.WasAssigned()); }
  };

  Subscription Append(Handler handler);
  void RemoveLast(const void* target, MethodKey key);
  void RemoveTarget(const void* target);
  bool Has(const void* target, MethodKey key) const;
  // `describe`, when set, names the raise in the error line of a handler that throws.
  void Dispatch(const void* arguments, const std::function<std::string()>* describe = nullptr) const;

  template <class T>
  static const void* Identity(T* target) {
    if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const void*>(target);
    } else {
      return target;
    }
  }

  template <class T>
  static Ref<Object> OwnerOf(T* target) {
    if constexpr (std::is_polymorphic_v<T>) {
      return const_cast<Object*>(dynamic_cast<const Object*>(target));
    } else {
      return nullptr;
    }
  }

 private:
  void RemoveWhere(const std::function<bool(const Handler&)>& matches);

  std::vector<std::shared_ptr<Handler>> handlers;
};

}  // namespace detail

// A multicast event. A handler takes the event's arguments or none. Adding one twice calls it twice, and Remove takes
// the latest off. It is raised over a snapshot, skipping handlers that were removed meanwhile or whose owner has been
// destroyed; a handler that throws is logged and costs the others nothing.
template <class... Args>
class Event : public detail::EventBase {
 public:
  using EventBase::Remove;

  // A method of `target`, or a lambda that lives as long as `target` and goes with RemoveAll. A target that is no
  // engine object must remove its handlers before it dies.
  template <class T, class Callable>
  Subscription Add(T* target, Callable callable) {
    Handler handler{.target = Identity(target), .owner = OwnerOf(target)};
    if constexpr (std::is_member_function_pointer_v<Callable>) {
      handler.key = callable;
      handler.call = Adapt(std::bind_front(callable, target));
    } else {
      handler.call = Adapt(std::move(callable));
    }
    return Append(std::move(handler));
  }
  template <class T, class Callable>
  Subscription Add(const Ref<T>& target, Callable callable) {
    return Add(&*target, std::move(callable));
  }

  // A static function, or a lambda without an owner.
  template <class Callable>
  Subscription Add(Callable callable) {
    Handler handler;
    if constexpr (std::is_pointer_v<Callable>) handler.key = callable;
    handler.call = Adapt(std::move(callable));
    return Append(std::move(handler));
  }

  template <class T>
  void Remove(T* target, MethodKey method) {
    RemoveLast(Identity(target), method);
  }
  template <class T>
  void Remove(const Ref<T>& target, MethodKey method) {
    if (target) Remove(target.Get(), method);
  }
  void Remove(MethodKey function) { RemoveLast(nullptr, function); }

  template <class T>
  void RemoveAll(T* target) {
    RemoveTarget(Identity(target));
  }

  template <class T>
  bool Contains(T* target, MethodKey method) const {
    return Has(Identity(target), method);
  }

  void Raise(Args... arguments) const {
    const Arguments packed(arguments...);
    Dispatch(&packed);
  }
  void operator()(Args... arguments) const { Raise(arguments...); }
  // The same, but a handler that throws is logged under the text that `describe` builds, which it builds only then.
  void RaiseDescribed(const std::function<std::string()>& describe, Args... arguments) const {
    const Arguments packed(arguments...);
    Dispatch(&packed, &describe);
  }

 private:
  using Arguments = std::tuple<Args&...>;

  template <class Callable>
  static auto Adapt(Callable callable) {
    return [callable = std::move(callable)]([[maybe_unused]] const void* packed) mutable {
      if constexpr (std::is_invocable_v<Callable&, Args&...>) {
        std::apply(callable, *static_cast<const Arguments*>(packed));
      } else {
        callable();
      }
    };
  }
};

}  // namespace quenzo
