#include "support/test_server.h"

#include <fstream>

#include "engine/base/errors.h"
#include "server/server.h"
#include "support/test_folders.h"

namespace quenzo {

TestServer::TestServer() : folder(TestFolders::Temporary()) {}
TestServer::~TestServer() = default;

void TestServer::Start() {
  if (running) return;
  running = std::make_unique<server::Server>(server::Server::Options{.dataFolder = folder,
                                                                     .httpPort = static_cast<uint16_t>(ports.httpPort),
                                                                     .roomPort = static_cast<uint16_t>(ports.roomPort),
                                                                     .runRooms = false});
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
