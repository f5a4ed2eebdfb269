/*
 * Builds a server from checked options: room services, with either a back-end and its HTTP
 * listener or a registrar that reports to another's back-end. Each part is made after those it
 * draws on: the rooms take the ticket key, clock and directory from what stands before them, and
 * the listener and registrar follow once the rooms' ports are open. The callbacks between them
 * hold plain pointers into the server, so the order of the members and the destructor keeps each
 * target alive for its callers.
 */
#include "server/server.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/content_node.h"
#include "engine/base/loopback.h"
#include "server/backend/room_registry.h"

namespace quenzo::server {
namespace {

std::string SigningKey(const Server::Options& options) {
  if (!options.signingKey.empty()) return options.signingKey;
  const std::filesystem::path overrides = options.dataFolder / "settings.yaml";
  if (std::filesystem::exists(overrides)) {
    const ContentNode settings = ContentNode::ParseFile(overrides);
    // A settings.yaml in the data folder that lacks the key is passed over, so it may override
    // other settings alone; the built-in file must then have the key.
    if (settings["server"].Has("signingKey")) return settings["server"]["signingKey"].Text();
  }
  return ContentFiles::Load("settings.yaml").Require("server").Require("signingKey").Text();
}

// The data folder, made if it is missing. One that this user cannot read and write is refused here, in its own
// words, before anything in it is opened.
void UseDataFolder(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
    throw IoError(fmt::format("the data folder {} is a file, not a folder", folder.string()));
  if (!std::filesystem::exists(status)) {
    std::filesystem::create_directories(folder, error);
    if (error) throw IoError(fmt::format("cannot make the data folder {}: {}", folder.string(), error.message()));
  }
  // On a folder, X_OK is the right to reach what lies inside: with reading and writing alone,
  // nothing in it could be opened.
  if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
    throw IoError(fmt::format("the data folder {} cannot be read and written by this user: {}", folder.string(),
                              std::strerror(errno)));
  }
}

void Check(const Server::Options& options) {
  const bool roomsOnly = !options.reportTo.empty();
  // Before any socket is open: the room services would otherwise listen there before the back-end refuses.
  if (!Loopback::Allows(options.address))
    throw ArgumentError(fmt::format("{} is not on this machine, where --loopback keeps the server", options.address));
  if (roomsOnly && options.roomsSecret.empty())
    throw ArgumentError("room services that report to a back-end need the servers' secret");
  if (roomsOnly && options.roomServices < 1) throw ArgumentError("room services alone need one room service or more");
  if (options.roomServices < 0) throw ArgumentError("a negative number of room services");
  // Counted in int, so that a sum past 65535 shows instead of wrapping in 16 bits: six services
  // from 65530 end at 65535 and pass, seven end at 65536 and are refused.
  const int last = options.roomPort + options.roomServices - 1;
  if (options.roomPort != 0 && last > 65535) throw ArgumentError(fmt::format("room ports up to {} do not exist", last));
}

std::string ReportedHost(const Server::Options& options) {
  if (!options.publicAddress.empty()) return options.publicAddress;
  // The wildcard addresses say where to listen and are nowhere to connect to, so they are reported
  // as an empty host.
  return options.address == "0.0.0.0" || options.address == "::" ? "" : options.address;
}

// The peers of a room service as the back-end counts them when it gives out matches: a service that is turning
// connects away counts as full, so that new matches go elsewhere until it is not.
int TicketedLoad(const RoomService::Load& load, int capacity) {
  // With a capacity of 1000, a jammed service of 40 peers counts as 1000; the larger of the two is
  // taken so that jamming never lowers a count.
  return load.jammed ? std::max(load.peers, capacity) : load.peers;
}

}  // namespace

Server::Server(const Options& options) {
  Check(options);
  const bool roomsOnly = !options.reportTo.empty();
  if (!roomsOnly) {
    UseDataFolder(options.dataFolder);
    backend_ =
        std::make_unique<Backend>(options.dataFolder, SigningKey(options), options.setAsideDamage, options.database);
    if (!options.roomsSecret.empty()) backend_->ShareRooms(options.roomsSecret);
  }
  // Both sides must end up with the same key: the back-end gives its own, and room services alone
  // derive it from the secret, which Check has made sure is not empty.
  const Bytes ticketKey = backend_ ? backend_->ticketKey() : RoomServers::TicketKey(options.roomsSecret);
  // A room server learns from the back-end where its players reach it.
  if (!backend_) directory_ = std::make_unique<RoomDirectory>(std::nullopt);
  // Either owner is declared before rooms_ in the class, so the directory outlives the services
  // that are given this pointer.
  RoomDirectory* directory = backend_ ? &backend_->roomDirectory() : directory_.get();
  for (int each = 0; each < options.roomServices; ++each) {
    // A room port of 0 stays 0 for each service, which then takes a free port; otherwise 6055 with
    // three services gives 6055, 6056 and 6057.
    const auto port = static_cast<uint16_t>(options.roomPort == 0 ? 0 : options.roomPort + each);
    rooms_.push_back(std::make_unique<RoomService>(
        RoomService::Options{.address = options.address,
                             .port = port,
                             .maxClients = options.maxPlayers,
                             .ticketKey = ticketKey,
                             .now =
                                 [backend = backend_.get()] {
                                   return backend ? backend->Now().ToUnixSeconds() : DateTime::UtcNow().ToUnixSeconds();
                                 },
                             .directory = directory}));
  }
  if (backend_) {
    for (const std::unique_ptr<RoomService>& service : rooms_) {
      backend_->roomServers().AddLocal(
          service->port(), options.maxPlayers,
          [rooms = service.get(), full = options.maxPlayers] { return TicketedLoad(rooms->load(), full); });
    }
    backend_->metrics().set_roomLoad([this] {
      Metrics::RoomLoad total;
      for (const std::unique_ptr<RoomService>& service : rooms_) {
        const RoomService::Load load = service->load();
        total.rooms += load.rooms;
        total.players += load.players;
        total.peers += load.peers;
      }
      const double now = SteadySeconds();
      total.servers = backend_->roomServers().remoteServers(now);
      total.serverPeers = backend_->roomServers().remotePeers(now);
      return total;
    });
    // Requests can come in from here on, so the room servers and the figures are set up before.
    listener_ = std::make_unique<HttpListener>(options.address, options.httpPort,
                                               std::bind_front(&Backend::Handle, backend_.get()), options.tls);
  }
  if (options.runRooms) {
    for (const std::unique_ptr<RoomService>& service : rooms_) {
      service->Start();
    }
  }
  if (roomsOnly) {
    registrar_ = std::make_unique<RoomRegistrar>(
        RoomRegistrar::Options{.backend = options.reportTo,
                               .secret = options.roomsSecret,
                               .host = ReportedHost(options),
                               .ports = roomPorts(),
                               .capacity = options.maxPlayers,
                               .peers =
                                   [this, full = options.maxPlayers] {
                                     std::vector<int> peers;
                                     // In the order of rooms_, as roomPorts() lists the ports, so
                                     // that the count at each place belongs to the port at the
                                     // same place.
                                     for (const std::unique_ptr<RoomService>& service : rooms_) {
                                       peers.push_back(TicketedLoad(service->load(), full));
                                     }
                                     return peers;
                                   },
                               .directory = directory});
  }
}

// The registrar and the listener go first, and the back-end's figures must not ask the rooms after that.
Server::~Server() {
  registrar_.reset();
  listener_.reset();
  // The two above would go first by the members' own order too, but backend_ outlives rooms_, so
  // its callback that walks the rooms is cut while they still stand.
  if (backend_) backend_->metrics().set_roomLoad(nullptr);
}

std::vector<std::uint16_t> Server::roomPorts() const {
  std::vector<std::uint16_t> ports;
  for (const std::unique_ptr<RoomService>& service : rooms_) {
    ports.push_back(service->port());
  }
  return ports;
}

}  // namespace quenzo::server
