#include "server/rooms/room_service.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "protocol/realtime/transport.h"
#include "server/rooms/matchmaker.h"
#include "server/rooms/room_directory.h"

namespace quenzo::server {
namespace {

using protocol::TransportEvent;

constexpr double kIdleWaitSeconds = 0.02;
constexpr double kLoadSeconds = 0.1;
// How often the service tells the directory its rooms, for the other services.
constexpr double kListingSeconds = 0.25;
// Players greeted without a ticket, who are nobody in particular, may take this share of the places at most, so that
// they never crowd out the players that the back-end sends here.
constexpr int kTicketlessShare = 2;

const char* Ending(protocol::CloseReason reason) {
  switch (reason) {
    case protocol::CloseReason::ClosedByPeer:
      return "left";
    case protocol::CloseReason::TimedOut:
      return "timed out";
    case protocol::CloseReason::Misbehaved:
      return "was closed for bad packets";
  }
  return "left";
}

}  // namespace

RoomService::RoomService(const Options& options)
    : transport(protocol::Transport::Listen(options.address, options.port, options.maxClients,
                                            options.clientsPerAddress, options.unfinishedPlaces)),
      matchmaker(std::make_unique<Matchmaker>(
          [this](int client, const protocol::Message& message) { transport->Send(client, message); }, options.ticketKey,
          options.now,
          [this](const std::vector<int>& clients, const protocol::Message& message) {
            const protocol::Transport::Encoded encoded = protocol::Transport::Prepare(message);
            for (const int client : clients) {
              transport->Send(client, encoded);
            }
          })) {
  transport->set_conditions(options.conditions);
  if (options.unfinishedPlaces > 0) {
    matchmaker->LetIn([this](int client) { return transport->Finish(client); }, options.maxClients / kTicketlessShare);
  }
  if (options.directory) {
    directory = options.directory;
    matchmaker->ShareRooms(directory, port());
  }
}

RoomService::~RoomService() = default;

RoomService::Load RoomService::load() const {
  return {.rooms = rooms_,
          .players = players_,
          .peers = peers_,
          .jammed = jammed_,
          .datagrams = {sent_, sentBytes_, sendCalls_, received_, receiveCalls_}};
}

uint16_t RoomService::port() const {
  return transport->port();
}

void RoomService::Pump() {
  for (TransportEvent& event : transport->Poll()) {
    if (event.kind == TransportEvent::Kind::Connected) {
      Log::Debug("Rooms {}: client {} connected", port(), event.peer);
      matchmaker->Add(event.peer);
    } else if (event.kind == TransportEvent::Kind::Closed) {
      Log::Debug("Rooms {}: client {} {}", port(), event.peer, Ending(event.reason));
      if (event.reason == protocol::CloseReason::Misbehaved)
        Log::Warning("Rooms: bad packets from client {}", event.peer);
      matchmaker->Remove(event.peer);
    } else if (!matchmaker->Handle(event.peer, std::move(event.message), event.bytes)) {
      // A greeting refused is no break of the protocol: the client was told why, and may well try again.
      if (const std::optional<std::string> why = matchmaker->TurnedAway(event.peer)) {
        Log::Info("Rooms: client {} turned away: {}", event.peer, *why);
      } else {
        Log::Warning("Rooms: client {} broke the protocol", event.peer);
      }
      matchmaker->Remove(event.peer);
      transport->Close(event.peer);
    }
  }
  matchmaker->PublishRoomLists();
  transport->Flush();
  // Counting the players looks at every client, so the figures are brought up to date a few times a second.
  const double now = Clock::Seconds();
  if (directory && (now - listedAt >= kListingSeconds || now < listedAt)) {
    listedAt = now;
    directory->PutOwn(port(), matchmaker->Listings());
  }
  if (now - loadCountedAt < kLoadSeconds && now >= loadCountedAt) return;
  loadCountedAt = now;
  rooms_ = static_cast<int>(matchmaker->roomCount());
  players_ = static_cast<int>(matchmaker->playerCount());
  peers_ = static_cast<int>(matchmaker->clientCount());
  jammed_ = transport->turningAway();
  const protocol::Transport::SocketCalls calls = transport->socketCalls();
  sent_ = calls.sent;
  sentBytes_ = calls.sentBytes;
  sendCalls_ = calls.sendCalls;
  received_ = calls.received;
  receiveCalls_ = calls.receiveCalls;
}

void RoomService::Start() {
  thread = std::jthread([this](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      Pump();
      transport->Wait(kIdleWaitSeconds);
    }
  });
}

}  // namespace quenzo::server
