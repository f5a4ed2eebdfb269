#pragma once

#include "engine/scene/scene.h"
#include "game/match/matchmaking/room_requests.h"

namespace quenzo {

// The screen where a mode, a map and a room are chosen.
class ConnectScreenController : public MonoBehaviour, public RoomRequests {
 public:
  static inline Ref<ConnectScreenController> instance;
};

}  // namespace quenzo
