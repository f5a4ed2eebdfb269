#pragma once

#include <future>
#include <optional>
#include <string>
#include <string_view>

// Wires the engine to a profile and a server, and starts the game: shared by the program, journeys and benchmarks.

namespace quenzo {

struct ServerAddress {
  std::string host = "127.0.0.1";
  int httpPort = 0;
  int roomPort = 0;
};

// Reads the game's --server: "HOST", "HOST:PORT", "[IPV6]" or "[IPV6]:PORT", where PORT is the back-end's HTTP port
// and `httpPort` stands when none is given. ArgumentError for an empty host or a port outside 1 to 65535.
ServerAddress ParseServerAddress(std::string_view text, int httpPort, int roomPort);

// Sends web requests and matches there; without a server the device reports that it is offline. The profile must be
// open.
void UseServer(const std::optional<ServerAddress>& server);

// ArgumentError if `scene` is not one that start-up can end in, as LaunchGame would throw; nothing for none.
void CheckFirstScene(const std::string& scene);

// Starts reading, on a thread of its own, what the first frames read of the content (the index of its resources and
// the items' records), so that it is read while the profile opens, the server starts and the display opens. Whatever
// asks for those first waits for them. The caller keeps the result until the game ends.
std::future<void> ReadFirstContentAhead();

// Loads the first scene in the next frame. Start-up ends in `scene` if one is named; ArgumentError if it is unknown.
void LaunchGame(const std::string& scene = {});

}  // namespace quenzo
