#include "game/match/network/network_identity.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int NetworkIdentity::get_Id() const {
  Unbuilt();
  return {};
}

void NetworkIdentity::Describe(Schema<NetworkIdentity>&) {
  Unbuilt();
}

void NetworkIdentity::Start() {
  Unbuilt();
}

}  // namespace quenzo
