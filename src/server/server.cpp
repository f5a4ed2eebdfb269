#include "server/server.h"

#include "engine/base/content_node.h"

namespace quenzo::server {
namespace {

std::string SigningKey(const Server::Options& options) {
  if (!options.signingKey.empty()) return options.signingKey;
  const std::filesystem::path overrides = options.dataFolder / "settings.yaml";
  if (std::filesystem::exists(overrides)) {
    const ContentNode settings = ContentNode::ParseFile(overrides);
    if (settings["server"].Has("signingKey")) return settings["server"]["signingKey"].Text();
  }
  return ContentFiles::Load("settings.yaml").Require("server").Require("signingKey").Text();
}

}  // namespace

Server::Server(const Options& options)
    : backend_(options.dataFolder, SigningKey(options), options.setAsideDamage),
      listener_(options.address, options.httpPort, std::bind_front(&Backend::Handle, &backend_), options.tls),
      rooms_({.address = options.address,
              .port = options.roomPort,
              .maxClients = options.maxPlayers,
              .ticketKey = backend_.ticketKey(),
              .now = [this] { return backend_.Now().ToUnixSeconds(); }}) {
  backend_.metrics().set_roomLoad([this] {
    const RoomService::Load load = rooms_.load();
    return Metrics::RoomLoad{.rooms = load.rooms, .players = load.players, .peers = load.peers};
  });
  if (options.runRooms) rooms_.Start();
}

// The room service goes first, and the back-end's figures must not ask it after that.
Server::~Server() {
  backend_.metrics().set_roomLoad(nullptr);
}

}  // namespace quenzo::server
