/*
 * Runs, compares and stores a control's handlers, each either a bound call from content or an
 * action with a target from code. Reading content replaces the list, Add extends it without
 * duplicates, and Execute works on a copy. Remapping for a clone drops the code's handlers and
 * redirects the rest.
 */
#include "engine/ui/controls/event_delegate.h"

#include "engine/base/guard.h"
#include "engine/scene/component.h"

namespace quenzo {

void EventDelegate::Execute() const {
  if (!action) return bound.Invoke();
  // Once the target is gone, the action is silently skipped.
  if (target) Guard(target.Get(), "handler", *action);
}

bool EventDelegate::operator==(const EventDelegate& other) const {
  const auto targetOf = [](const EventDelegate& handler) {
    return handler.action ? handler.target.Id() : handler.bound.target.Id();
  };
  const auto keyOf = [](const EventDelegate& handler) {
    return handler.bound.method ? handler.bound.method->key : handler.key;
  };
  // Lambdas have no method key, so they match only by sharing one action, as copies do.
  if (keyOf(*this) == MethodKey()) return action == other.action && keyOf(other) == MethodKey();
  return targetOf(*this) == targetOf(other) && keyOf(*this) == keyOf(other);
}

EventDelegate EventDelegateList::Add(EventDelegate handler) {
  std::erase_if(handlers, std::not_fn(&EventDelegate::isValid));
  if (!Contains(handler)) handlers.push_back(handler);
  return handler;
}

bool EventDelegateList::Contains(const EventDelegate& handler) const {
  return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
}

bool EventDelegateList::IsEmpty() const {
  return std::ranges::none_of(handlers, &EventDelegate::isValid);
}

void EventDelegateList::Execute() {
  // A handler may change the list: the copy keeps the loop valid, and one removed meanwhile still
  // runs.
  const std::vector<EventDelegate> snapshot = handlers;
  // One-shots leave before anything runs, so one that adds itself again stays.
  std::erase_if(handlers, std::mem_fn(&EventDelegate::oneShot));
  for (const EventDelegate& handler : snapshot) {
    handler.Execute();
  }
}

void FieldCodec<EventDelegateList>::Read(EventDelegateList& field, const ContentNode& node,
                                         const FieldContext& context) {
  field.Clear();
  // A prefab's parameter that nobody filled in.
  if (!node || (node.IsScalar() && node.As<std::string>().empty())) return;
  std::vector<BoundCall> calls;
  FieldCodec<std::vector<BoundCall>>::Read(calls, node, context);
  for (BoundCall& call : calls) {
    field.handlers.emplace_back(std::move(call));
  }
}

void FieldCodec<EventDelegateList>::Remap(EventDelegateList& field, const CloneMap& clones) {
  std::erase_if(field.handlers, [](const EventDelegate& handler) { return handler.action != nullptr; });
  for (EventDelegate& handler : field.handlers) {
    FieldCodec<BoundCall>::Remap(handler.bound, clones);
  }
}

}  // namespace quenzo
