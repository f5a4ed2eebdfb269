// The handler lists of controls (onClick, onChange...), filled from content and from code:
//
//   onClick: MainMenu.OpenShop                       in content; see engine/scene/bound_call.h
//   button->onClick.Add(this, &MainMenu::OpenShop);  in code
//
// A handler reads the control that called it from that class's `current`.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/method_key.h"
#include "engine/scene/bound_call.h"

namespace quenzo {

class EventDelegateList;

// One handler, which ends with its target. Two are equal when they call the same method of the same target; a
// lambda equals only its copies, so keep the delegate to remove it later.
class EventDelegate {
 public:
  EventDelegate() = default;
  explicit EventDelegate(BoundCall call) : bound(std::move(call)) {}

  // A method of `owner`, or a lambda that runs only while `owner` lives.
  template <class T, class Callable>
  EventDelegate(T* owner, Callable callable) : target(owner) {
    if constexpr (std::is_member_function_pointer_v<Callable>) {
      key = callable;
      action = std::make_shared<Action>(std::bind_front(callable, owner));
    } else {
      action = std::make_shared<Action>(std::move(callable));
    }
  }
  template <class T, class Callable>
  EventDelegate(const Ref<T>& owner, Callable callable) : EventDelegate(&*owner, std::move(callable)) {}

  bool isValid() const { return action ? static_cast<bool>(target) : static_cast<bool>(bound); }
  // A handler that throws is logged.
  void Execute() const;
  bool operator==(const EventDelegate& other) const;

  // It leaves its list when it runs.
  bool oneShot = false;

 private:
  friend struct FieldCodec<EventDelegateList>;
  using Action = std::function<void()>;

  Ref<Object> target;
  MethodKey key;
  std::shared_ptr<Action> action;
  BoundCall bound;
};

// Holds each handler once. A clone keeps the handlers that content gave, and none that code added.
class EventDelegateList {
 public:
  EventDelegate Add(EventDelegate handler);
  // Answers whether it was there.
  bool Remove(const EventDelegate& handler) { return std::erase(handlers, handler) > 0; }
  bool Contains(const EventDelegate& handler) const;
  // Makes it the only handler.
  void Set(EventDelegate handler) { handlers = {std::move(handler)}; }
  void Clear() { handlers.clear(); }
  bool IsEmpty() const;

  EventDelegate Add(const auto& owner, auto callable) { return Add(EventDelegate(owner, std::move(callable))); }
  bool Remove(const auto& owner, auto method) { return Remove(EventDelegate(owner, method)); }
  bool Contains(const auto& owner, auto method) const { return Contains(EventDelegate(owner, method)); }
  void Set(const auto& owner, auto callable) { Set(EventDelegate(owner, std::move(callable))); }

  // Runs the handlers that are in the list now.
  void Execute();
  // The same, with `current` naming the sender meanwhile.
  template <class T>
  void ExecuteAs(Ref<T>& current, std::type_identity_t<T>* sender) {
    const Ref<T> outer = std::exchange(current, sender);
    Execute();
    current = outer;
  }

 private:
  friend struct FieldCodec<EventDelegateList>;

  std::vector<EventDelegate> handlers;
};

template <>
struct FieldCodec<EventDelegateList> {
  static void Read(EventDelegateList& field, const ContentNode& node, const FieldContext& context);
  static void Remap(EventDelegateList& field, const CloneMap& clones);
  static JsonValue Write(const EventDelegateList&) { return JsonValue(); }
};

}  // namespace quenzo
