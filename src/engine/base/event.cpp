/*
 * Keeps a list of shared handlers and calls them in the order added. Everything that removes goes
 * through RemoveWhere, which marks a handler before dropping it, and Dispatch works on a copy of
 * the list.
 */
#include "engine/base/event.h"

#include <algorithm>

#include "engine/base/guard.h"

namespace quenzo::detail {

int EventBase::Count() const {
  return static_cast<int>(std::ranges::count_if(handlers, [](const auto& handler) { return handler->IsLive(); }));
}

void EventBase::Clear() {
  RemoveWhere([](const Handler&) { return true; });
}

void EventBase::Remove(Subscription subscription) {
  RemoveWhere([&](const Handler& handler) { return handler.subscription == subscription; });
}

Subscription EventBase::Append(Handler handler) {
  static int lastSubscription = 0;
  // Dispatch only skips dead handlers; they are dropped here, at the next addition.
  RemoveWhere([](const Handler& other) { return !other.IsLive(); });
  handler.subscription = static_cast<Subscription>(++lastSubscription);
  handlers.push_back(std::make_shared<Handler>(std::move(handler)));
  return handlers.back()->subscription;
}

// Searches from the back, so of two equal handlers the later one goes; without a match nothing
// happens.
void EventBase::RemoveLast(const void* target, MethodKey key) {
  const auto found = std::find_if(handlers.rbegin(), handlers.rend(), [&](const auto& handler) {
    return handler->target == target && handler->key == key;
  });
  if (found != handlers.rend()) Remove((*found)->subscription);
}

void EventBase::RemoveTarget(const void* target) {
  RemoveWhere([&](const Handler& handler) { return handler.target == target; });
}

bool EventBase::Has(const void* target, MethodKey key) const {
  return std::ranges::any_of(handlers, [&](const auto& handler) {
    return handler->IsLive() && handler->target == target && handler->key == key;
  });
}

void EventBase::Dispatch(const void* arguments, const std::function<std::string()>* describe) const {
  // A handler may change the list, or even destroy the event.
  const auto snapshot = handlers;
  // Handlers added during the loop wait for the next dispatch.
  for (const auto& handler : snapshot) {
    if (!handler->IsLive()) continue;
    try {
      handler->call(arguments);
    } catch (const std::exception& error) {
      // The description is built only once a handler has thrown.
      ReportFault(error, handler->owner.Get(), describe && *describe ? (*describe)() : "an event handler");
    }
  }
}

void EventBase::RemoveWhere(const std::function<bool(const Handler&)>& matches) {
  std::erase_if(handlers, [&](const auto& handler) {
    // The copy held by a running Dispatch points to the same handler, so the mark reaches it there
    // too.
    handler->removed = handler->removed || matches(*handler);
    return handler->removed;
  });
}

}  // namespace quenzo::detail
