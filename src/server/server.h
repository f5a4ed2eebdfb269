// The whole server: the HTTP back-end and the room services, running on their own threads until it is destroyed.
// `quenzo-server` is one of these, and the game runs one inside its process unless it is given another. A server may
// also be room services alone that report to another's back-end, or a back-end alone.
#pragma once

#include "protocol/backend/request_frame.h"
#include "server/backend/backend.h"
#include "server/backend/http_listener.h"
#include "server/backend/room_registrar.h"
#include "server/rooms/room_service.h"

namespace quenzo::server {

class Server {
 public:
  struct Options {
    std::filesystem::path dataFolder;
    // A postgresql:// URL that other servers may share; when empty, a SQLite file in the data folder.
    std::string database;
    std::string address = "127.0.0.1";
    // 0 takes any free port.
    uint16_t httpPort = protocol::kDefaultBackendPort;
    // The first room service's; the others take the ports after it, or free ones after 0.
    uint16_t roomPort = protocol::kDefaultRoomPort;
    // Room services, each on a port and a thread of its own; 0 leaves the rooms to room servers that report to the
    // back-end.
    int roomServices = 1;
    // Players connected to each room service at once, in rooms or lobbies; one port holds no more than
    // `protocol::Transport::kMostPeers`.
    int maxPlayers = 1000;
    // When empty, `server.signingKey` of the settings.yaml in the data folder, or else of the built-in one.
    std::string signingKey;
    // Shared by a back-end and the room servers that report to it: it seals their reports and keys the room tickets.
    // Without it the back-end takes no reports.
    Bytes roomsSecret;
    // Room services alone, which report to the back-end at this address ("http://HOST:PORT"), with `roomsSecret`.
    std::string reportTo;
    // Where players reach this server's room services, for its reports; empty for the listening address, unless that
    // is every address, when the back-end takes the address that the reports come from.
    std::string publicAddress;
    // False leaves the rooms to a test that steps them in time with its games, through `rooms().Pump()`.
    bool runRooms = true;
    // The game's own server keeps a damaged database aside and begins anew, so that the game still starts.
    bool setAsideDamage = false;
    // With a certificate and its key, the back-end speaks HTTPS only.
    std::optional<HttpListener::Tls> tls;
  };

  // Throws when a port, the data folder or the database cannot be opened, or when the options do not fit together.
  explicit Server(const Options& options);
  ~Server();

  bool HasBackend() const { return backend_ != nullptr; }
  // 0 for room services alone.
  int httpPort() const { return listener_ ? listener_->port() : 0; }
  const HttpListener& listener() const { return *listener_; }
  // The first room service's; 0 for a back-end alone.
  int roomPort() const { return rooms_.empty() ? 0 : rooms_.front()->port(); }
  std::vector<std::uint16_t> roomPorts() const;
  Backend& backend() { return *backend_; }
  RoomService& rooms() { return *rooms_.front(); }
  std::vector<std::unique_ptr<RoomService>>& roomServices() { return rooms_; }

 private:
  // Declared in the order of their start; the registrar stops first, and the listener before the rooms that it
  // gives out.
  std::unique_ptr<Backend> backend_;
  // Room services alone keep the rooms of every service here; a back-end keeps them itself.
  std::unique_ptr<RoomDirectory> directory_;
  std::vector<std::unique_ptr<RoomService>> rooms_;
  std::unique_ptr<HttpListener> listener_;
  std::unique_ptr<RoomRegistrar> registrar_;
};

}  // namespace quenzo::server
