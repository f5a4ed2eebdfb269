#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/device/settings.h"
#include "engine/net/network_settings.h"
#include "game/online/web/server_urls.h"

namespace quenzo {
namespace {

// The first scene is built while the game's own server starts: an address of the server waits for it, and the
// start is finished once, by whoever needs it first.
TEST(ServerStart, AnAddressOfTheServerWaitsForItsStartWhichIsFinishedOnce) {
  Settings::Set("server.host", "127.0.0.1");
  Settings::Set("server.httpPort", 1);
  std::future<int> starting = std::async(std::launch::async, [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 5123;
  });
  int finished = 0;
  NetworkSettings::SetServerStarting([&] {
    Settings::Set("server.httpPort", starting.get());
    ++finished;
  });
  EXPECT_EQ(ServerUrls::Of("/a"), "http://127.0.0.1:5123/a");
  EXPECT_EQ(ServerUrls::Of("/b"), "http://127.0.0.1:5123/b");
  NetworkSettings::AwaitServer();
  EXPECT_EQ(finished, 1);
  NetworkSettings::SetServerStarting(nullptr);
}

TEST(ServerStart, AServerThatFailedToStartThrowsItsFailureToEveryoneWhoNeedsIt) {
  int tries = 0;
  NetworkSettings::SetServerStarting([&] {
    ++tries;
    throw std::runtime_error("the port is taken");
  });
  for (int each = 0; each < 2; ++each) {
    try {
      ServerUrls::Of("/a");
      ADD_FAILURE() << "an address was made without a server";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "the port is taken");
    }
  }
  EXPECT_THROW(NetworkSettings::AwaitServer(), std::runtime_error);
  EXPECT_EQ(tries, 1);
  // Forgetting the start forgets its failure too.
  NetworkSettings::SetServerStarting(nullptr);
  EXPECT_NO_THROW(NetworkSettings::AwaitServer());
}

}  // namespace
}  // namespace quenzo
