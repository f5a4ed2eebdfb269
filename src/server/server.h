// The whole server: the HTTP back-end and the room service, running on their own threads until it is destroyed.
// `quenzo-server` is one of these, and the game runs one inside its process unless it is given another.
#pragma once

#include "protocol/backend/request_frame.h"
#include "server/backend/backend.h"
#include "server/backend/http_listener.h"
#include "server/rooms/room_service.h"

namespace quenzo::server {

class Server {
 public:
  struct Options {
    std::filesystem::path dataFolder;
    std::string address = "127.0.0.1";
    // 0 takes any free port.
    uint16_t httpPort = protocol::kDefaultBackendPort;
    uint16_t roomPort = protocol::kDefaultRoomPort;
    // Players connected to the room service at once, in rooms or lobbies; one port holds no more than
    // `protocol::Transport::kMostPeers`.
    int maxPlayers = 1000;
    // When empty, `server.signingKey` of the settings.yaml in the data folder, or else of the built-in one.
    std::string signingKey;
    // False leaves the rooms to a test that steps them in time with its games, through `rooms().Pump()`.
    bool runRooms = true;
    // The game's own server keeps a damaged database aside and begins anew, so that the game still starts.
    bool setAsideDamage = false;
    // With a certificate and its key, the back-end speaks HTTPS only.
    std::optional<HttpListener::Tls> tls;
  };

  // Throws when a port, the data folder or the database cannot be opened.
  explicit Server(const Options& options);
  ~Server();

  int httpPort() const { return listener_.port(); }
  const HttpListener& listener() const { return listener_; }
  int roomPort() const { return rooms_.port(); }
  Backend& backend() { return backend_; }
  RoomService& rooms() { return rooms_; }

 private:
  Backend backend_;
  HttpListener listener_;
  RoomService rooms_;
};

}  // namespace quenzo::server
