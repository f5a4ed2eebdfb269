/*
 * Carries messages over a Transport. Receive polls it and Handle sorts what came: a new connection
 * is greeted with Hello, a TimeReply sets the clock, a closing sets broken, and other messages
 * wait in the inbox. Once broken is set, Receive drops the transport, but messages already queued
 * can still be taken.
 */
#include "engine/net/session/remote_link.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/loopback.h"
#include "engine/net/addresses.h"
#include "engine/net/network_settings.h"

namespace quenzo {
namespace {

using protocol::Transport;
using protocol::TransportEvent;

// Far more than a full room sends in the longest pause.
constexpr size_t kMaxHeldMessages = 500'000;
// A reply that took this much longer than the best one sat out a long frame, and says little about the time.
constexpr double kRoundTripToleranceSeconds = 0.1;

}  // namespace

RemoteLink::RemoteLink(const std::string& host, uint16_t port, std::string gameVersion, std::string ticket)
    : version(std::move(gameVersion)), ticket(std::move(ticket)) {
  // An IoError does not reach the caller: transport stays null, and ending() tells of the failure.
  try {
    if (host.empty()) throw IoError("no address is set");
    if (!Loopback::Allows(host)) throw IoError("only loopback addresses are allowed");
    transport = Transport::Connect(host, port, BindAddress());
    transport->set_conditions(NetworkSettings::conditions);
  } catch (const IoError& error) {
    Log::Info("Cannot connect to '{}': {}", host, error.what());
    broken = Ending::Unreachable;
  }
}

void RemoteLink::Send(const protocol::Message& message) {
  if (transport) transport->Send(Transport::kServer, message);
}

void RemoteLink::Receive() {
  if (!transport) return;
  for (TransportEvent& event : transport->Poll()) {
    Handle(event);
  }
  // The inbox grows while the client takes no messages. Past the limit the link ends, though
  // ending() stays silent until the inbox is empty.
  if (inbox.size() > kMaxHeldMessages) broken = Ending::TimedOut;
  if (broken) transport.reset();
}

void RemoteLink::Flush() {
  if (transport) transport->Flush();
}

void RemoteLink::Close() {
  Link::Close();
  transport.reset();
}

double RemoteLink::time() const {
  return clockOffset ? std::fmod(Clock::Seconds() + *clockOffset, protocol::kClockWrapSeconds) : 0;
}

void RemoteLink::Handle(TransportEvent& event) {
  if (event.kind == TransportEvent::Kind::Connected) {
    Send(protocol::Hello{.gameVersion = version, .clientTime = Clock::Seconds(), .ticket = ticket});
  } else if (event.kind == TransportEvent::Kind::Closed) {
    const Ending cause = event.reason == protocol::CloseReason::TimedOut ? Ending::TimedOut : Ending::ClosedByPeer;
    // Without a clock no usable TimeReply ever came, so the service counts as unreachable whatever
    // the reason for closing.
    broken = clockOffset ? cause : Ending::Unreachable;
  } else if (const auto* reply = std::get_if<protocol::TimeReply>(&event.message)) {
    SetClock(*reply);
  } else {
    inbox.push_back(std::move(event.message));
  }
}

void RemoteLink::SetClock(const protocol::TimeReply& reply) {
  const double now = Clock::Seconds();
  const double roundTrip = now - reply.clientTime;
  // One NaN or infinity would spoil the offset, and time() with it.
  if (!std::isfinite(roundTrip + reply.serverTime)) return;
  if (!clockOffset) {
    bestRoundTrip = roundTrip;
    inbox.push_back(reply);
  }
  bestRoundTrip = std::min(bestRoundTrip, roundTrip);
  // Takes the way back as half the round trip. Sent at 10.0 and answered at 10.2 with server time
  // 500, the offset is 500 + 0.1 - 10.2 = 489.9.
  if (roundTrip <= bestRoundTrip + kRoundTripToleranceSeconds) clockOffset = reply.serverTime + roundTrip / 2 - now;
}

}  // namespace quenzo
