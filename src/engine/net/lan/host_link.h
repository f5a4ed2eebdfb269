#pragma once

#include <memory>

#include "engine/net/session/link.h"
#include "protocol/realtime/relay.h"
#include "protocol/realtime/transport.h"

namespace quenzo {

// The host's end of a local-network game. It runs the game's relay, in which the host itself is the first player,
// and admits the others over UDP.
class HostLink : public Link {
 public:
  // Throws IoError when the port cannot be opened.
  HostLink(int maxPlayers, uint16_t port);

  void Send(const protocol::Message& message) override;
  void Receive() override;
  void Flush() override;
  void Close() override;
  double time() const override;

  void Dismiss(int player);

 private:
  void Deliver(int player, const protocol::Message& message);
  // False if the peer should be dropped.
  bool Handle(protocol::PeerId peer, protocol::Message message);
  bool Admit(protocol::PeerId peer, const protocol::Hello& hello);
  void Drop(protocol::PeerId peer);
  std::optional<int> PlayerOf(protocol::PeerId peer) const;

  std::unique_ptr<protocol::Transport> transport;
  protocol::Relay relay;
  std::map<int, protocol::PeerId> peerOfPlayer;
  double startTime;
};

}  // namespace quenzo
