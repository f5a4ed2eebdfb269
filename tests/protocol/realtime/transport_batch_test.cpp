#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "protocol/realtime/transport.h"

namespace quenzo::protocol {
namespace {

using SteadyClock = std::chrono::steady_clock;

double Now() {
  return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count();
}

// A listening end and its clients, connected, with nothing left of the handshake to read.
struct Connected {
  explicit Connected(int count) : server(Transport::Listen("127.0.0.1", 0, count + 1, count + 1)) {
    for (int i = 0; i < count; ++i) {
      clients.push_back(Transport::Connect("127.0.0.1", server->port(), "127.0.0.1"));
    }
    int connected = 0;
    const auto giveUp = SteadyClock::now() + std::chrono::seconds(10);
    while ((peers.size() < clients.size() || connected < count) && SteadyClock::now() < giveUp) {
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
    EXPECT_EQ(peers.size(), clients.size());
    EXPECT_EQ(connected, count);
    Settle();
  }

  // Reads what is on its way both ways until nothing more comes.
  void Settle() {
    for (int quiet = 0; quiet < 5;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      bool any = !server->Poll().empty();
      server->Flush();
      for (const auto& client : clients) {
        any = !client->Poll().empty() || any;
        client->Flush();
      }
      quiet = any ? 0 : quiet + 1;
    }
  }

  std::unique_ptr<Transport> server;
  std::vector<std::unique_ptr<Transport>> clients;
  std::vector<PeerId> peers;
};

// A flush of a listening end sends a message to each of its many peers in one system call, and its next poll reads
// the answers that have come meanwhile in one call too; every peer has its own all the same.
TEST(TransportBatches, AFlushToManyPeersIsOneCallAndSoIsReadingTheirAnswers) {
  constexpr int kClients = 40;
  Connected link(kClients);
  const Transport::SocketCalls before = link.server->socketCalls();
  for (size_t i = 0; i < link.peers.size(); ++i) {
    link.server->Send(link.peers[i], TimeRequest{.clientTime = static_cast<double>(i)});
  }
  link.server->Flush();
  const Transport::SocketCalls sent = link.server->socketCalls();
  EXPECT_EQ(sent.sendCalls - before.sendCalls, 1u);
  EXPECT_GE(sent.sent - before.sent, static_cast<uint64_t>(kClients));

  // Loopback hands a datagram over within its send: each client has its message in its socket already.
  std::vector<double> heard;
  for (const auto& client : link.clients) {
    for (const TransportEvent& event : client->Poll()) {
      if (const auto* request = std::get_if<TimeRequest>(&event.message)) heard.push_back(request->clientTime);
    }
    client->Send(Transport::kServer, TimeRequest{.clientTime = 100});
    client->Flush();
  }
  ASSERT_EQ(heard.size(), static_cast<size_t>(kClients));
  std::ranges::sort(heard);
  for (int i = 0; i < kClients; ++i) {
    EXPECT_EQ(heard[i], i);
  }
  int answers = 0;
  for (const TransportEvent& event : link.server->Poll()) {
    answers += std::holds_alternative<TimeRequest>(event.message);
  }
  EXPECT_EQ(answers, kClients);
  // The messages and what acknowledges the server's, in batches of 64 at most: a short one empties the socket, and
  // only a full one needs a call more.
  const Transport::SocketCalls read = link.server->socketCalls();
  const uint64_t received = read.received - sent.received;
  EXPECT_GE(received, static_cast<uint64_t>(kClients));
  EXPECT_EQ(read.receiveCalls - sent.receiveCalls, received / 64 + 1);
}

// The arrival that a client reads is the kernel's, however long the datagram then waited for it.
TEST(TransportBatches, AnArrivalIsStampedWhenTheDatagramCameNotWhenItWasRead) {
  Connected link(1);
  link.clients.front()->StampArrivals();
  EXPECT_FALSE(link.clients.front()->lastArrival());
  // The kernel starts stamping a moment after the first socket asks.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const double sentAt = Now();
  link.server->Send(link.peers.front(), TimeRequest{.clientTime = 1});
  link.server->Flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::vector<TransportEvent> events;
  const auto giveUp = SteadyClock::now() + std::chrono::seconds(2);
  while (events.empty() && SteadyClock::now() < giveUp) {
    events = link.clients.front()->Poll();
  }
  const double readAt = Now();
  ASSERT_EQ(events.size(), 1u);
  const std::optional<double> arrival = link.clients.front()->lastArrival();
  ASSERT_TRUE(arrival);
  EXPECT_GE(*arrival, sentAt - 0.005);
  EXPECT_LE(*arrival, readAt - 0.09);
}

}  // namespace
}  // namespace quenzo::protocol
