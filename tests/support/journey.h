#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/game.h"
#include "support/server_process.h"

namespace quenzo {

// The sanitizers make the same work several times slower: a time bound that a player would feel in the release
// build is this many times longer under them.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kSanitizerSlowdown = 4;
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif

// One player's device: a profile folder, and how the game is started on it. The With... functions change it and
// answer it, for chaining. Copies name the same folder.
class TestProfile {
 public:
  TestProfile();

  // Runs in the game's process before its first start-up, to write stored state.
  TestProfile& Prepared(std::function<void()> preparation);
  TestProfile& WithCoins(int coins);
  TestProfile& WithGems(int gems);
  TestProfile& WithLevel(int level, int experience = 0);
  TestProfile& WithCloudOf(const TestProfile& other);
  TestProfile& WithScreen(int width, int height);
  TestProfile& Offline();
  // Plays against that server, in place of the test's own.
  TestProfile& OnServer(const ServerAddress& address);
  // Draws every frame to an offscreen 3D frame of the profile's screen size, as a window would, from the start.
  TestProfile& Drawn();
  // The scene in which start-up ends, in place of the training or the main menu. "Blank" is an empty one.
  TestProfile& StartingIn(std::string scene);

  const std::filesystem::path& folder() const { return path; }

 private:
  friend class Journey;

  std::filesystem::path path;
  std::filesystem::path cloud;
  std::vector<std::function<void()>> preparations;
  std::string scene;
  std::optional<ServerAddress> otherServer;
  int width = 1280;
  int height = 720;
  bool offline = false;
  bool drawn = false;
};

TestProfile FreshProfile();
// Past the whole tutorial.
TestProfile TrainedProfile();

// Plays the real game, with its real content, on a simulated clock and against a real server that lasts for the test.
// Each launch is a process of its own, so nothing that a script changes reaches the test's variables; the script
// begins when start-up has ended, and the game quits in good order after it. Any error line fails the test.
//
//   TEST_F(ArmouryJourney, APurchaseSurvivesARestart) {
//     const TestProfile profile = TrainedProfile().WithCoins(100);
//     Play(profile, [](Game& game) { game.Tap("Armoury"); ... });
//     Play(profile, [](Game& game) { EXPECT_EQ(game.Coins(), 35); });
//   }
class Journey : public testing::Test {
 protected:
  using Script = std::function<void(Game&)>;

  struct Player {
    TestProfile profile;
    Script script;
    // The script may end the process with a SIGKILL, which then fails nothing.
    bool mortal = false;
  };

  Journey();
  ~Journey() override;

  void Play(const TestProfile& profile, Script script);
  // In lockstep, until all scripts have ended; see Game::Cue for ordering them.
  void PlayTogether(const std::vector<Player>& players);

  // As PlayTogether, with each profile playing against the shipped server program, whose clock is the machine's: each
  // round of frames takes at least a frame's time, so that the games' clocks run no faster than the machine's.
  void PlayTogetherOn(const ServerProcess& shipped, std::vector<Player> players);
  // The same, with each profile on the shipped server program that its OnServer names.
  void PlayTogetherOnTheirServers(const std::vector<Player>& players);

  // Moves every clock on between two launches.
  void PassTime(double seconds);

  // A journey too long for one test is cut into steps, each a test of its own that starts where the step before it
  // ended, so that they run apart and each within its time. A step saves what it leaves behind under its test's name:
  // the profiles, the data of the test's server, the clock and the launches' seeds. It saves nothing once it has
  // failed, and each run of it first drops what it saved before, so that the next step never starts from a state that
  // this build did not leave. CTest runs the steps in their order (cmake/journey_steps.cmake), and a pattern that names
  // a later step runs the steps before it too.
  // With a shipped server program, it stops that server and saves its data too.
  void SaveForTheNextStep(const std::vector<TestProfile>& profiles, ServerProcess* shipped = nullptr);
  // The profiles that the named step of this suite saved, as copies of their own, with the server's data, the clock
  // and the seeds as it left them. Throws when that step has not passed in this build since it last ran.
  std::vector<TestProfile> ResumeAfter(std::string_view step);
  // The data that the shipped server program kept in the named step, for a ServerProcess to start again on; ask once
  // ResumeAfter has resumed after that step.
  std::filesystem::path ShippedServerDataOf(std::string_view step);

  TestServer server;

 private:
  void Launch(const Player& player);

  bool keepingTime = false;
};

}  // namespace quenzo
