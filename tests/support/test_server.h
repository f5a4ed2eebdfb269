#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "apps/launch/launch.h"

namespace quenzo::server {
class Backend;
class Server;
}  // namespace quenzo::server

namespace quenzo {

// A real server on free loopback ports, in the test's own process. It keeps its ports and data across a restart, and
// its ports are its own for as long as it lasts, stopped or not: no other journey's server draws them meanwhile.
class TestServer {
 public:
  TestServer();
  ~TestServer();

  void Start();
  void Stop();
  void Pump();

  // To seed or inspect its state, or to intercept requests. Throws while it is stopped.
  server::Backend& backend();
  // Serves this text in place of a built-in document, named as under content/server/.
  void Serve(const std::string& document, const std::string& text);

  const ServerAddress& address() const { return ports; }
  // A port for datagrams that is this test's alone, where its players announce themselves to those nearby: the
  // games of other tests on the machine are not heard there.
  int nearbyPort() const { return nearby; }
  // Where it keeps its data; copied while it is stopped, that data is all that it knows.
  const std::filesystem::path& dataFolder() const { return folder; }

 private:
  std::filesystem::path folder;
  ServerAddress ports;
  int nearby = 0;
  std::unique_ptr<server::Server> running;
  // Prints what the server refused, which it logs below the console's level, for a player's failed request to say why.
  int refusalsHandler = -1;
  // The locks by which its ports are its own, one a port.
  std::vector<int> portLocks;
};

}  // namespace quenzo
