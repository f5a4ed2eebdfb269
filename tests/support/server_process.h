#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/launch/launch.h"
#include "engine/base/json.h"
#include "server/backend/database.h"

namespace quenzo {

// The shipped server program, started beside the test's build on free loopback ports with a data folder of its own,
// as whoever runs a server starts it, and stopped with SIGTERM when this goes. Its clock is the machine's.
class ServerProcess {
 public:
  // Throws when the program does not start or does not say where it listens within a few seconds. `arguments` go
  // after those that put it on loopback ports of its own. Its data folder starts as a copy of `startingData` when
  // that is given, as a server started again on the data that it kept.
  explicit ServerProcess(std::vector<std::string> arguments = {}, const std::filesystem::path& startingData = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  const ServerAddress& address() const { return ports; }
  // Every room port, the first being address().roomPort; none for a back-end alone.
  const std::vector<int>& roomPorts() const { return rooms; }
  pid_t pid() const { return process; }
  // What the program has written so far, over all its starts.
  std::string Output() const;
  // Where it keeps its data: whole once it has stopped.
  std::filesystem::path dataFolder() const { return folder / "data"; }
  // Ends it with SIGTERM, as whoever runs it stops it, and waits for it to end; then the end of this does nothing.
  void Stop();
  // Stops the program with SIGTERM, as its owner does, and starts it again on the same ports and data, as a service
  // restarts: the games that play on it keep its address. A server of several room services takes the others from its
  // first room port on. Throws as the constructor does.
  void Restart();
  // The rows that a reading statement answers from the server's own database, while it runs or not.
  JsonList Records(server::Sql sql) const;

 private:
  void Start(int httpPort, int roomPort);

  std::filesystem::path folder;
  std::filesystem::path output;
  std::vector<std::string> extraArguments;
  ServerAddress ports;
  std::vector<int> rooms;
  pid_t process = 0;
};

}  // namespace quenzo
