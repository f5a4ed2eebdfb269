#include "game/match/deployables/deployable_late_joiners.h"

#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/match/deployables/networked_deployable.h"

namespace quenzo {

QUENZO_REGISTER(DeployableLateJoiners);

void DeployableLateJoiners::Describe(Schema<DeployableLateJoiners>& schema) {
  schema.Required("deployable", &DeployableLateJoiners::deployable);
}

// The room's events reach only the objects that asked for them; the owner's copy is the one that answers.
void DeployableLateJoiners::Awake() {
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  if (view && view->isMine()) RoomNetwork::AddCallbackTarget(gameObject());
}

void DeployableLateJoiners::OnDestroy() {
  RoomNetwork::RemoveCallbackTarget(gameObject());
}

void DeployableLateJoiners::OnPlayerJoined(NetworkPlayer player) {
  Tell(player);
}

void DeployableLateJoiners::OnPlayerConnected(NetworkPlayer player) {
  Tell(player);
}

void DeployableLateJoiners::Tell(NetworkPlayer player) {
  if (deployable->get_Ownership().isMine) deployable->SendStateTo(player);
}

}  // namespace quenzo
