#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// One player in a list of friends or clan members.
class PlayerCard : public MonoBehaviour {
 public:
  void MarkActionPending();

  std::string playerId;
  bool isOwnClanCard = false;
};

}  // namespace quenzo
