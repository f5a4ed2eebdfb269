#pragma once

#include <cstdint>
#include <string>

#include "protocol/realtime/link_conditions.h"
#include "protocol/realtime/messages.h"

namespace quenzo {

// Where this process talks to, and how. Set at start-up; a change applies to connections opened after it.
struct NetworkSettings {
  // While the host is empty there is no room service, and connecting fails.
  static inline std::string roomHost;
  static inline uint16_t roomPort = protocol::kDefaultRoomPort;

  // Game code opens these rather than fixed numbers, so that tests running side by side do not meet.
  static inline uint16_t lanPort = 25002;
  static inline uint16_t discoveryPort = 22043;

  static inline protocol::LinkConditions conditions;
};

}  // namespace quenzo
