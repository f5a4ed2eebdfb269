// quenzo-server: the rooms and the HTTP back-end, for games started with --server.
#include <CLI/CLI.hpp>
#include <csignal>

#include "engine/base/log.h"
#include "engine/base/loopback.h"
#include "server/server.h"

namespace quenzo {
namespace {

// Called before any thread starts, so that they all inherit the mask and only `sigwait` sees these signals.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

void ServeUntilStopped(const server::Server::Options& options) {
  const sigset_t stopSignals = BlockStopSignals();
  const server::Server server(options);
  fmt::print("Listening on {}: HTTP port {}, room port {}\n", options.address, server.httpPort(), server.roomPort());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
}

}  // namespace
}  // namespace quenzo

int main(int argc, char** argv) {
  using namespace quenzo;

  server::Server::Options options;
  bool loopback = false;
  bool verbose = false;
  CLI::App app("The Quenzo server: rooms for online matches, and accounts, friends and news.");
  app.add_option("--data", options.dataFolder, "Folder for the database, and for your own documents and settings")
      ->required();
  app.add_option("--listen", options.address, "Address to listen on; 0.0.0.0 for all")->capture_default_str();
  app.add_option("--http-port", options.httpPort, "TCP port of the back-end; 0 takes a free one")
      ->capture_default_str();
  app.add_option("--room-port", options.roomPort, "UDP port of the rooms; 0 takes a free one")->capture_default_str();
  app.add_flag("--loopback", loopback, "Refuse to listen anywhere but on this machine");
  app.add_flag("--verbose", verbose, "Log refused requests too");
  CLI11_PARSE(app, argc, argv);

  Loopback::SetOnly(loopback);
  if (verbose) Log::SetConsoleLevel(LogLevel::Info);
  try {
    ServeUntilStopped(options);
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
