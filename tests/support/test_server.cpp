#include "support/test_server.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <random>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "server/server.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

// How the server begins the line that says what it refused and why.
constexpr std::string_view kRefusedLine = "refused ";
// A test that is refused on purpose, again and again, must not bury its own output: the first refusals are printed,
// each cut short, and the rest only counted by the last line printed.
constexpr int kMostRefusalsPrinted = 40;
constexpr std::size_t kMostRefusalBytes = 300;

}  // namespace

TestServer::TestServer() : folder(TestFolders::Temporary()) {
  // Only the process that owns the server: the games that the test forks from it inherit the handler.
  auto printed = std::make_shared<std::atomic<int>>(0);
  refusalsHandler = Log::AddHandler([owner = getpid(), printed](LogLevel level, std::string_view line) {
    if (level != LogLevel::Info || !line.starts_with(kRefusedLine) || getpid() != owner) return;
    const int count = ++*printed;
    if (count > kMostRefusalsPrinted + 1) return;
    if (count > kMostRefusalsPrinted) {
      std::fprintf(stderr, "[server] more refusals, not printed\n");
      return;
    }
    const std::string_view shown = line.substr(0, kMostRefusalBytes);
    std::fprintf(stderr, "[server] %.*s%s\n", static_cast<int>(shown.size()), shown.data(),
                 shown.size() < line.size() ? "..." : "");
  });
}
TestServer::~TestServer() {
  running.reset();
  Log::RemoveHandler(refusalsHandler);
  for (const int descriptor : portLocks)
    close(descriptor);
}

namespace {

// Ports below the kernel's range for ports it hands out (32768 and up), so that while a journey's server is stopped no
// connection or listener elsewhere on the machine is given its port, and it starts again where its players look for it.
constexpr int kFirstPort = 20000;
constexpr int kPortsAbove = 12000;
constexpr int kTries = 100;

// Where the journeys of this machine say which of those ports are theirs: one file a port, locked by the process
// whose server has it for as long as that process lives. A journey's server that is stopped leaves its ports free to
// the system, and another journey's server would draw one of them now and then on a busy machine, where the players
// of the first, looking for their lost server, then found a server in its place.
std::filesystem::path PortLockFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quenzo-journey-ports";
  std::filesystem::create_directories(folder);
  return folder;
}

// The lock's descriptor, or -1 where another process holds the port.
int LockPort(int port) {
  const std::string path = (PortLockFolder() / std::to_string(port)).string();
  const int descriptor = open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
  if (descriptor < 0) throw std::runtime_error("cannot open " + path + " to lock the port");
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return descriptor;
  close(descriptor);
  return -1;
}

}  // namespace

void TestServer::Start() {
  if (running) return;
  const bool chosen = ports.httpPort != 0;
  std::mt19937 random(std::random_device{}());
  for (int attempt = 0;; ++attempt) {
    const int httpPort = chosen ? ports.httpPort : kFirstPort + static_cast<int>(random() % kPortsAbove);
    const int roomPort = chosen ? ports.roomPort : kFirstPort + static_cast<int>(random() % kPortsAbove);
    const int nearbyDrawn = chosen ? nearby : kFirstPort + static_cast<int>(random() % kPortsAbove);
    if (!chosen) {
      // Ports that another journey holds are drawn again; these are this server's from now on.
      const bool distinct = httpPort != roomPort && nearbyDrawn != httpPort && nearbyDrawn != roomPort;
      const int httpLock = distinct ? LockPort(httpPort) : -1;
      const int roomLock = httpLock < 0 ? -1 : LockPort(roomPort);
      const int nearbyLock = roomLock < 0 ? -1 : LockPort(nearbyDrawn);
      if (nearbyLock < 0) {
        for (const int descriptor : {httpLock, roomLock}) {
          if (descriptor >= 0) close(descriptor);
        }
        if (attempt + 1 == kTries) throw std::runtime_error("no free ports for the journey's server");
        continue;
      }
      for (const int descriptor : std::exchange(portLocks, {httpLock, roomLock, nearbyLock}))
        close(descriptor);
      nearby = nearbyDrawn;
    }
    try {
      running = std::make_unique<server::Server>(server::Server::Options{.dataFolder = folder,
                                                                         .httpPort = static_cast<uint16_t>(httpPort),
                                                                         .roomPort = static_cast<uint16_t>(roomPort),
                                                                         .runRooms = false});
      break;
    } catch (const IoError&) {
      // Another journey's server holds one of the ports drawn: draw again. A port chosen before is kept, as the
      // players of the journey know it.
      if (chosen || attempt + 1 == kTries) throw;
    }
  }
  ports.httpPort = running->httpPort();
  ports.roomPort = running->roomPort();
}

void TestServer::Stop() {
  running.reset();
}

void TestServer::Pump() {
  if (running) running->rooms().Pump();
}

server::Backend& TestServer::backend() {
  if (!running) throw InvalidOperation("the test's server is stopped");
  return running->backend();
}

void TestServer::Serve(const std::string& document, const std::string& text) {
  const std::filesystem::path file = folder / "documents" / document;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace quenzo
