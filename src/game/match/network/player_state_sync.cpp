#include "game/match/network/player_state_sync.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void PlayerStateSync::Describe(Schema<PlayerStateSync>&) {
  Unbuilt();
}

void PlayerStateSync::Awake() {
  Unbuilt();
}

void PlayerStateSync::Update() {
  Unbuilt();
}

void PlayerStateSync::OnSerializeView(NetworkStream&, const MessageInfo&) {
  Unbuilt();
}

}  // namespace quenzo
