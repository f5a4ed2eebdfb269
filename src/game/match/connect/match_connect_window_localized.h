#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Joins a friend's match from the friends screens.
class MatchConnectWindowLocalized : public MonoBehaviour {
 public:
  void JoinFriendMatch(int matchCode, const std::string& roomName, const std::string& mapId);
  static inline Ref<MatchConnectWindowLocalized> Instance;
};

}  // namespace quenzo
