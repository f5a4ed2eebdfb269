/*
 * Hosts a game inside the host's own process by joining a relay to a network transport. `Receive`
 * takes events from the transport and passes players' messages to the relay, which answers through
 * `Deliver`: into `inbox` for the host, over the transport for the others. `peerOfPlayer` links
 * the two sides and holds admitted peers only.
 */
#include "engine/net/lan/host_link.h"

#include <set>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/net/addresses.h"
#include "engine/net/network_settings.h"
#include "protocol/realtime/codec.h"

namespace quenzo {
namespace {

using namespace protocol;

constexpr int kHostPlayer = 1;
// More than there are places, so that a latecomer can be told that the game is full.
constexpr int kMaxPeers = 32;

}  // namespace

HostLink::HostLink(int maxPlayers, uint16_t port)
    : transport(Transport::Listen(BindAddress(), port, kMaxPeers)),
      relay({.maxPlayers = maxPlayers}, [this](int player, const Message& message) { Deliver(player, message); }),
      startTime(Clock::Seconds()) {
  transport->set_conditions(NetworkSettings::conditions);
  // The host joins here, before any peer can be admitted; the rest of the code takes its number to
  // be `kHostPlayer`.
  relay.Join({});
}

void HostLink::Send(const Message& message) {
  // Checked before the relay can buffer what it could never pass on.
  EncodeWithinLimit(message);
  if (!relay.Handle(kHostPlayer, message)) Log::Warning("The host's own message was not relayed");
}

void HostLink::Receive() {
  // One poll may still hold events of a peer dropped earlier in the loop; without this set a late
  // `Hello` could admit it again.
  std::set<PeerId> dropped;
  for (TransportEvent& event : transport->Poll()) {
    if (event.kind == TransportEvent::Kind::Connected || dropped.contains(event.peer)) continue;
    if (event.kind == TransportEvent::Kind::Received && Handle(event.peer, std::move(event.message))) continue;
    Drop(event.peer);
    dropped.insert(event.peer);
  }
  transport->Flush();
}

void HostLink::Flush() {
  transport->Flush();
}

void HostLink::Close() {
  Link::Close();
  transport.reset();
}

double HostLink::time() const {
  return SharedTimeAfter(Clock::Seconds() - startTime);
}

void HostLink::Dismiss(int player) {
  if (peerOfPlayer.contains(player)) Drop(peerOfPlayer.at(player));
}

void HostLink::Deliver(int player, const Message& message) {
  if (player == kHostPlayer) {
    inbox.push_back(message);
  } else {
    transport->Send(peerOfPlayer.at(player), message);
  }
}

bool HostLink::Handle(PeerId peer, Message message) {
  // A peer without a player number may only say `Hello`; with anything else the result is false
  // and `Receive` drops it.
  if (const auto player = PlayerOf(peer)) return relay.Handle(*player, std::move(message));
  const auto* hello = std::get_if<Hello>(&message);
  return hello && Admit(peer, *hello);
}

bool HostLink::Admit(PeerId peer, const Hello& hello) {
  const auto refusal = hello.protocolVersion == kRealtimeVersion ? relay.CheckEntry({}) : Refusal::WrongVersion;
  if (refusal) {
    transport->Send(peer, Refused{Request::Connect, *refusal});
    return false;
  }
  transport->Send(peer, TimeReply{hello.clientTime, time()});
  // The entry must exist before `Join`, since `Deliver` looks players up with `at`, which throws
  // for an unknown one. The number is also read before `Join` can use it up.
  peerOfPlayer[relay.nextPlayerId()] = peer;
  relay.Join({});
  return true;
}

void HostLink::Drop(PeerId peer) {
  transport->Close(peer);
  // A peer that was never admitted has no player, so only its connection is closed. The entry is
  // erased after `Leave`, so that `Deliver` can still find it meanwhile.
  if (const auto player = PlayerOf(peer)) {
    relay.Leave(*player);
    peerOfPlayer.erase(*player);
  }
}

std::optional<int> HostLink::PlayerOf(PeerId peer) const {
  for (const auto& [player, known] : peerOfPlayer) {
    if (known == peer) return player;
  }
  return std::nullopt;
}

}  // namespace quenzo
