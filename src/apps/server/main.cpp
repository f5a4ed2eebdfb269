// quenzo-server: the rooms and the HTTP back-end, for games started with --server.
#include <fmt/ranges.h>
#include <sys/resource.h>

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

// Each open connection is a descriptor, and the listener keeps thousands open; the system's default soft limit is far
// lower than what a service may have.
void RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// Where the server listens, as the tests and the operator read it.
std::string Listening(server::Server& server, const server::Server::Options& options) {
  std::vector<std::string> parts;
  if (server.HasBackend())
    parts.push_back(fmt::format("{} port {}", options.tls ? "HTTPS" : "HTTP", server.httpPort()));
  const std::vector<std::uint16_t> ports = server.roomPorts();
  if (ports.empty()) parts.emplace_back("no room service of its own");
  if (!ports.empty())
    parts.push_back(fmt::format("room port{} {}", ports.size() == 1 ? "" : "s", fmt::join(ports, ", ")));
  if (!server.HasBackend()) parts.push_back(fmt::format("reporting to {}", options.reportTo));
  return fmt::format("Listening on {}: {}", options.address, fmt::join(parts, ", "));
}

void ServeUntilStopped(const server::Server::Options& options) {
  const sigset_t stopSignals = BlockStopSignals();
  RaiseDescriptorLimit();
  server::Server server(options);
  Log::Announce(LogLevel::Info, Listening(server, options));
  if (options.tls && server.HasBackend()) {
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
    if (!settings.roomsSecretFile.empty()) settings.server.roomsSecret = ReadRoomsSecret(settings.roomsSecretFile);
    ServeUntilStopped(settings.server);
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
