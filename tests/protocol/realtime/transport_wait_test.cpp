#include <gtest/gtest.h>

#include <chrono>

#include "protocol/realtime/transport.h"

namespace quenzo::protocol {
namespace {

using SteadyClock = std::chrono::steady_clock;

// One wait over many clients wakes for the one that a packet came to, and names it alone: a wait of the moment over
// the clients, and one over a group of them that is waited on again and again.
class TransportWaitAny : public testing::TestWithParam<bool> {};

TEST_P(TransportWaitAny, WakesForTheClientsThatAPacketCameTo) {
  const auto server = Transport::Listen("127.0.0.1", 0, 4);
  std::vector<std::unique_ptr<Transport>> clients;
  std::vector<Transport*> waiting;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(Transport::Connect("127.0.0.1", server->port(), "127.0.0.1"));
    waiting.push_back(clients.back().get());
  }
  std::vector<PeerId> peers;
  int connected = 0;
  const auto giveUp = SteadyClock::now() + std::chrono::seconds(5);
  while ((peers.size() < 3 || connected < 3) && SteadyClock::now() < giveUp) {
    for (const TransportEvent& event : server->Poll()) {
      if (event.kind == TransportEvent::Kind::Connected) peers.push_back(event.peer);
    }
    server->Flush();
    for (const auto& client : clients) {
      for (const TransportEvent& event : client->Poll()) {
        connected += event.kind == TransportEvent::Kind::Connected;
      }
      client->Flush();
    }
  }
  ASSERT_EQ(peers.size(), 3u);
  ASSERT_EQ(connected, 3);
  Transport::Group group(waiting);
  const auto waitAny = [&](double seconds) {
    return GetParam() ? group.Wait(seconds) : Transport::WaitAny(waiting, seconds);
  };
  // Whatever the handshake left is read first.
  while (!waitAny(0.05).empty()) {
    for (const auto& client : clients) {
      client->Poll();
    }
  }

  const auto start = SteadyClock::now();
  EXPECT_TRUE(waitAny(0.1).empty());
  EXPECT_GE(SteadyClock::now() - start, std::chrono::milliseconds(90));

  // The peers are numbered in the order that the clients connected in, which the handshake may not keep: each is
  // found by the message that it is sent.
  server->Send(peers[1], TimeRequest{.clientTime = 7});
  server->Flush();
  const std::vector<size_t> ready = waitAny(2);
  ASSERT_EQ(ready.size(), 1u);
  std::vector<TransportEvent> events;
  const auto readGiveUp = SteadyClock::now() + std::chrono::seconds(2);
  while (events.empty() && SteadyClock::now() < readGiveUp) {
    events = clients[ready.front()]->Poll();
  }
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(std::get<TimeRequest>(events.front().message).clientTime, 7);
}

INSTANTIATE_TEST_SUITE_P(OfTheMomentAndAsAGroup, TransportWaitAny, testing::Bool());

}  // namespace
}  // namespace quenzo::protocol
