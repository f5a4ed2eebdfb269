/*
 * On a local network the host's Start draws a number from a shared counter and sends it to all
 * clients, where AssignId keeps it; get_Id chooses between that number, the view's id and 0 by the
 * kind of match.
 */
#include "game/match/network/network_identity.h"

#include "engine/net/lan/local_network.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "game/match/network/match_network_player.h"

namespace quenzo {

QUENZO_REGISTER(NetworkIdentity);

void NetworkIdentity::Describe(Schema<NetworkIdentity>& schema) {
  schema.Remote("AssignId", &NetworkIdentity::AssignId);
}

int NetworkIdentity::get_Id() const {
  if (!MatchNetworkPlayer::IsMultiplayer()) return 0;
  if (MatchNetworkPlayer::IsInternetMatch()) {
    const Ref<NetworkView> view = GetComponent<NetworkView>();
    return view ? view->viewID() : kUnassigned;
  }
  return id;
}

void NetworkIdentity::Start() {
  if (!MatchNetworkPlayer::IsMultiplayer()) return;
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  if (!view) return Log::Error("A networked object has no view to name it by");
  if (MatchNetworkPlayer::IsInternetMatch() || !Network::isServer()) return;
  // Buffered, so that a client who joins later still receives it. The counter is static: the first
  // object gets 1000, the next 1001, and a new scene does not start it over.
  view->RPC(&NetworkIdentity::AssignId, RpcTarget::AllBuffered, nextId++);
}

// Only the host numbers the objects of a local game.
void NetworkIdentity::AssignId(int newId) {
  if (!Multiplayer::CurrentMessage().senderIsMaster) return;
  if (id != kUnassigned) Log::Error("An object numbered {} was numbered again, as {}", id, newId);
  id = newId;
}

}  // namespace quenzo
