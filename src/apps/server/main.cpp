// quenzo-server: the rooms and the HTTP back-end, for games started with --server.
#include <csignal>

#include "apps/server/options.h"
#include "engine/base/log.h"
#include "engine/base/loopback.h"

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
  Log::Announce(LogLevel::Info, fmt::format("Listening on {}: {} port {}, room port {}", options.address,
                                            options.tls ? "HTTPS" : "HTTP", server.httpPort(), server.roomPort()));
  if (options.tls) {
    Log::Announce(LogLevel::Info, fmt::format("Games that are not to ask an authority trust this server with "
                                              "server.certificateFingerprint: {}",
                                              server.listener().fingerprint()));
  }

  int received = 0;
  sigwait(&stopSignals, &received);
  Log::Announce(LogLevel::Info, "Stopping");
}

}  // namespace
}  // namespace quenzo

int main(int argc, char** argv) {
  using namespace quenzo;

  ServerSettings settings;
  CLI::App app("The Quenzo server: rooms for online matches, and accounts, friends and news.");
  DescribeServerOptions(app, settings);
  CLI11_PARSE(app, argc, argv);

  // A service's log is its standard output.
  Log::SetConsole(stdout);
  Log::SetConsoleLevel(settings.ConsoleLevel());
  Loopback::SetOnly(settings.loopback);
  if (!settings.tlsCertificate.empty())
    settings.server.tls = server::HttpListener::Tls{settings.tlsCertificate, settings.tlsKey};
  try {
    ServeUntilStopped(settings.server);
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
