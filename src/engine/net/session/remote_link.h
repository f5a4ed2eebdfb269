#pragma once

#include <memory>

#include "engine/net/session/link.h"
#include "protocol/realtime/transport.h"

namespace quenzo {

// The link to the room service or to a host on the local network. It says hello, keeps the shared clock, and puts
// the first TimeReply into the inbox as the sign that it has been accepted.
class RemoteLink : public Link {
 public:
  // The ticket goes with the greeting; give one to the room service only.
  RemoteLink(const std::string& host, uint16_t port, std::string gameVersion, std::string ticket = {});

  void Send(const protocol::Message& message) override;
  void Receive() override;
  void Flush() override;
  void Close() override;
  double time() const override;

 private:
  void Handle(protocol::TransportEvent& event);
  void SetClock(const protocol::TimeReply& reply);

  std::unique_ptr<protocol::Transport> transport;
  std::string version;
  std::string ticket;
  std::optional<double> clockOffset;
  double bestRoundTrip = 0;
};

}  // namespace quenzo
