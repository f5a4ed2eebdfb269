#pragma once

#include <memory>
#include <utility>

#include "engine/base/errors.h"
#include "engine/base/event.h"

namespace quenzo {

template <class TEvent>
class EventState;

// A state's answer to an event: the state to go to, if any. Made by `StayTransition` or `GoToTransition`.
template <class TEvent>
class StateTransition {
 public:
  const std::shared_ptr<EventState<TEvent>>& get_Target() const { return target; }

 protected:
  std::shared_ptr<EventState<TEvent>> target;
};

template <class TEvent>
struct StayTransition {
  static inline const StateTransition<TEvent> Instance{};
};

template <class TEvent>
class GoToTransition : public StateTransition<TEvent> {
 public:
  explicit GoToTransition(std::shared_ptr<EventState<TEvent>> target) {
    if (!target) throw ArgumentError("A transition needs a target");
    this->target = std::move(target);
  }
};

// One state of a flow that is driven by events rather than by frames.
template <class TEvent>
class EventState {
 public:
  virtual ~EventState() = default;

  virtual StateTransition<TEvent> Handle(TEvent event) = 0;
  virtual void OnEnter(EventState& /*previous*/, TEvent) {}
  virtual void OnExit(EventState& /*next*/, TEvent) {}

  // Hands an event to a flow's current state and follows the answer. The state that is left is released.
  static void Dispatch(std::shared_ptr<EventState>& current, TEvent event) {
    const std::shared_ptr<EventState> left = current;
    const std::shared_ptr<EventState> target = left->Handle(event).get_Target();
    if (!target) return;
    left->OnExit(*target, event);
    target->OnEnter(*left, event);
    current = target;
  }

  // For concrete states to raise.
  Event<TEvent> Notification;
};

}  // namespace quenzo
