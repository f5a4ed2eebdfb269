/*
 * Start settles whether the component stays on: only in a multiplayer match, under a view that
 * isn't this device's own, does it go on to apply WantedRotation each frame.
 */
#include "game/scene/motion/remote_copy_followers.h"

#include "engine/net/network_view.h"
#include "game/match/network/match_network_player.h"

namespace quenzo {

QUENZO_REGISTER(RemoteCopySwitch);

void RemoteCopySwitch::Describe(Schema<RemoteCopySwitch>& schema) {
  schema.Required("rotationSource", &RemoteCopySwitch::rotationSource);
}

QUENZO_REGISTER(RemotePitchFollower);

void RemoteCopySwitch::Start() {
  const Ref<NetworkView> view = GetComponentInParent<NetworkView>();
  if (MatchNetworkPlayer::IsMultiplayer() && view && !view->isMine()) {
    gameObject()->SendMessage("OnRemoteCopy");
  } else {
    set_enabled(false);
  }
}

Quaternion RemotePitchFollower::WantedRotation() const {
  // The yaw is the parent's and the roll is 0, so the source's own turn doesn't count.
  return Quaternion::Euler(rotationSource->eulerAngles().x, transform()->parent()->eulerAngles().y, 0);
}

}  // namespace quenzo
