#pragma once

#include <deque>
#include <optional>

#include "protocol/realtime/messages.h"

namespace quenzo {

// This client's way to a relay, be that far away, in this process or make-believe. What arrives waits here until it
// is asked for, so a client can stop handling messages and yet stay connected.
class Link {
 public:
  enum class Ending { Unreachable, TimedOut, ClosedByPeer };

  virtual ~Link() = default;

  virtual void Send(const protocol::Message& message) = 0;
  // At the start and at the end of every frame.
  virtual void Receive() {}
  virtual void Flush() {}
  // Nothing is sent or received after this.
  virtual void Close() { inbox.clear(); }

  // The shared clock in seconds; 0 until it is known.
  virtual double time() const = 0;

  std::optional<protocol::Message> Next();
  // The message that `Next` would give, left where it is; null when nothing waits.
  const protocol::Message* Peek() const { return inbox.empty() ? nullptr : &inbox.front(); }
  // Why the link broke, once everything that came before has been taken.
  std::optional<Ending> ending() const { return inbox.empty() ? broken : std::nullopt; }

 protected:
  std::deque<protocol::Message> inbox;
  std::optional<Ending> broken;
};

inline std::optional<protocol::Message> Link::Next() {
  if (inbox.empty()) return std::nullopt;
  protocol::Message message = std::move(inbox.front());
  inbox.pop_front();
  return message;
}

}  // namespace quenzo
