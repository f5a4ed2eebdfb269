#include "game/match/network/network_identity.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int NetworkIdentity::get_Id() const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
