#pragma once

#include <sys/types.h>

#include <filesystem>

#include "apps/launch/launch.h"

namespace quenzo {

// The shipped server program, started beside the test's build on free loopback ports with a data folder of its own,
// as whoever runs a server starts it, and stopped with SIGTERM when this goes. Its clock is the machine's.
class ServerProcess {
 public:
  // Throws when the program does not start or does not say where it listens within a few seconds.
  ServerProcess();
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  const ServerAddress& address() const { return ports; }
  // What the program has written so far.
  std::string Output() const;

 private:
  void Stop();

  std::filesystem::path folder;
  std::filesystem::path output;
  ServerAddress ports;
  pid_t process = 0;
};

}  // namespace quenzo
