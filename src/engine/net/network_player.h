#pragma once

#include <compare>
#include <string>

namespace quenzo {

class CustomProperties;

// A player of the current room or local-network game, by id. A plain value: false when it names nobody, and still
// good for its name after the player has left.
struct NetworkPlayer {
  // From 1, rising in order of arrival.
  int ID = 0;

  std::string name() const;
  const CustomProperties& customProperties() const;
  bool isLocal() const;
  bool isMasterClient() const;
  bool isPresent() const;

  explicit operator bool() const { return ID != 0; }
  auto operator<=>(const NetworkPlayer&) const = default;
};

// Where a remote call, a streamed state or an instantiation came from. The relay vouches for the sender.
struct MessageInfo {
  NetworkPlayer sender;
  // As it was at the time of sending, which for a buffered call may be long ago.
  bool senderIsMaster = false;
  // On the shared clock, by the sender's word.
  double timestamp = 0;
};

}  // namespace quenzo
