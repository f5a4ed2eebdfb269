#include "support/test_server.h"

#include <fstream>
#include <random>

#include "engine/base/errors.h"
#include "server/server.h"
#include "support/test_folders.h"

namespace quenzo {

TestServer::TestServer() : folder(TestFolders::Temporary()) {}
TestServer::~TestServer() = default;

namespace {

// Ports below the kernel's range for ports it hands out (32768 and up), so that while a journey's server is stopped no
// connection or listener elsewhere on the machine is given its port, and it starts again where its players look for it.
constexpr int kFirstPort = 20000;
constexpr int kPortsAbove = 12000;
constexpr int kTries = 100;

}  // namespace

void TestServer::Start() {
  if (running) return;
  const bool chosen = ports.httpPort != 0;
  std::mt19937 random(std::random_device{}());
  for (int attempt = 0;; ++attempt) {
    const int httpPort = chosen ? ports.httpPort : kFirstPort + static_cast<int>(random() % kPortsAbove);
    const int roomPort = chosen ? ports.roomPort : kFirstPort + static_cast<int>(random() % kPortsAbove);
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
