#include "support/journey.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "apps/launch/launch.h"
#include "engine/base/clock.h"
#include "engine/base/loopback.h"
#include "engine/base/random.h"
#include "engine/device/cloud_key_value_store.h"
#include "engine/device/profile.h"
#include "engine/device/settings.h"
#include "engine/net/network_settings.h"
#include "engine/render/display.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/startup_loader.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

constexpr int64_t kFirstMorning = 1'780'308'000;  // Monday 1 June 2026, 10:00 UTC.
constexpr char kPreparedMarker[] = "prepared";

// The launches so far in this test, and in the steps before it that it resumes after.
int& Launches() {
  static int launches = 0;
  return launches;
}

// The same for each run of a test, but not for two players or two launches.
int NextSeed() {
  return ++Launches();
}

namespace fs = std::filesystem;

constexpr char kStepStateFile[] = "state.txt";

// What the steps of journeys leave is kept beside the test program, so that each build's steps are its own.
fs::path StepFolder(std::string_view step) {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  return fs::read_symlink("/proc/self/exe").parent_path() / "journey-steps" / test.test_suite_name() / step;
}

// What tells one build of the test program from another.
std::string BuildStamp() {
  const fs::path program = fs::read_symlink("/proc/self/exe");
  return fmt::format("{}-{}", fs::file_size(program), fs::last_write_time(program).time_since_epoch().count());
}

void ReplaceFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

constexpr char kCurrencyShopPrefab[] = "menus/shop/currency_shop";

void AwaitStartUp(Game& game) {
  bool finished = false;
  const Subscription subscription = StartupLoader::Finished.Add([&] { finished = true; });
  game.WaitUntil("start-up to end", [&] { return finished && !SceneManager::IsLoading(); });
  StartupLoader::Finished.Remove(subscription);
  game.Step();
}

// A player meets the menu before anything else, and the menu keeps its currency shop for the rest of the game; a test
// that starts elsewhere gets the shop as the menu would have left it.
void KeepTheMenusShop(Game& game, const std::string& firstScene) {
  if (firstScene.empty() || firstScene == SceneNames::kMainMenu || CurrencyShop::get_Instance()) return;
  DontDestroyOnLoad(Instantiate(Resources::Load<GameObject>(kCurrencyShopPrefab)));
  game.Step();
}

}  // namespace

TestProfile::TestProfile() : path(TestFolders::Temporary()), cloud(path / "cloud") {}

TestProfile& TestProfile::Prepared(std::function<void()> preparation) {
  preparations.push_back(std::move(preparation));
  return *this;
}

TestProfile& TestProfile::WithCoins(int coins) {
  return Prepared([coins] { Storage::SetInt(CoinsCurrency::CoinsKey, coins); });
}

TestProfile& TestProfile::WithGems(int gems) {
  return Prepared([gems] { Storage::SetInt(GemsCurrency::GemsKey, gems); });
}

TestProfile& TestProfile::WithLevel(int level, int experience) {
  return Prepared([level, experience] {
    Storage::SetInt(PlayerExperience::LevelReachedKey(level), 1, true);
    Storage::SetInt(PlayerExperience::kExperienceKey, experience);
  });
}

TestProfile& TestProfile::WithCloudOf(const TestProfile& other) {
  cloud = other.cloud;
  return *this;
}

TestProfile& TestProfile::WithScreen(int screenWidth, int screenHeight) {
  width = screenWidth;
  height = screenHeight;
  return *this;
}

TestProfile& TestProfile::Offline() {
  offline = true;
  return *this;
}

TestProfile& TestProfile::OnServer(const ServerAddress& address) {
  otherServer = address;
  return *this;
}

TestProfile& TestProfile::Drawn() {
  drawn = true;
  return *this;
}

TestProfile& TestProfile::StartingIn(std::string firstScene) {
  scene = std::move(firstScene);
  return *this;
}

TestProfile FreshProfile() {
  return {};
}

TestProfile TrainedProfile() {
  return TestProfile().Prepared([] {
    Storage::HasKey(ProgressKeys::TutorialRewardGrantedKey);
    Storage::SetInt(ProgressKeys::get_TutorialFinishedKey(), 1);
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::Finished));
  });
}

Journey::Journey() {
  // The pictures of this test's screens are those of its last run only.
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  std::error_code ignored;
  std::filesystem::remove_all(
      TestFolders::Screenshot(fmt::format("journeys/{}.{}/x", test.test_suite_name(), test.name())).parent_path(),
      ignored);
  // A step that runs again has left nothing yet for the step after it.
  fs::remove_all(StepFolder(test.name()), ignored);
  Loopback::SetOnly(true);
  Clock::Simulate(DateTime::FromUnixSeconds(kFirstMorning));
  server.Start();
}

Journey::~Journey() = default;

void Journey::Play(const TestProfile& profile, Script script) {
  PlayTogether({{profile, std::move(script)}});
}

void Journey::PlayTogether(const std::vector<Player>& players) {
  Troupe troupe;
  for (const Player& player : players) {
    auto launch = [&, seed = NextSeed()] {
      Random::set_seed(seed);
      Launch(player);
    };
    player.mortal ? troupe.AddMortal(launch) : troupe.Add(launch);
  }
  // Held to the machine's clock, a round takes at least a frame's time, and one that came late is not made up by
  // quicker ones after it: the games' clocks may fall behind the machine's, never run ahead of it.
  const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(Troupe::kFrameSeconds));
  auto next = std::chrono::steady_clock::now();
  troupe.Run([&] {
    server.Pump();
    if (!keepingTime) return;
    next = std::max(next + frame, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(next);
  });
}

void Journey::PlayTogetherOn(const ServerProcess& shipped, std::vector<Player> players) {
  for (Player& player : players) {
    player.profile.OnServer(shipped.address());
  }
  keepingTime = true;
  PlayTogether(players);
  keepingTime = false;
}

void Journey::PlayTogetherOnTheirServers(const std::vector<Player>& players) {
  keepingTime = true;
  PlayTogether(players);
  keepingTime = false;
}

void Journey::PassTime(double seconds) {
  Clock::Advance(seconds);
}

void Journey::SaveForTheNextStep(const std::vector<TestProfile>& profiles, ServerProcess* shipped) {
  if (HasFailure()) return;
  const fs::path folder = StepFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
  // Written beside its place and moved there whole, so that a step cut short leaves nothing half saved.
  const fs::path partial = folder.string() + ".partial";
  fs::remove_all(partial);
  for (size_t index = 0; index < profiles.size(); ++index) {
    if (profiles[index].cloud != profiles[index].path / "cloud")
      throw std::invalid_argument("a step saves only profiles that keep their cloud in their own folder");
    ReplaceFolder(profiles[index].path, partial / "profiles" / std::to_string(index));
  }
  server.Stop();
  ReplaceFolder(server.dataFolder(), partial / "server");
  server.Start();
  if (shipped) {
    shipped->Stop();
    ReplaceFolder(shipped->dataFolder(), partial / "shipped");
  }
  std::ofstream(partial / kStepStateFile) << BuildStamp() << '\n'
                                          << Clock::UtcNow().Ticks() << '\n'
                                          << profiles.size() << '\n'
                                          << Launches() << '\n';
  fs::remove_all(folder);
  fs::rename(partial, folder);
}

std::vector<TestProfile> Journey::ResumeAfter(std::string_view step) {
  const fs::path folder = StepFolder(step);
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  const std::string stepName = fmt::format("{}.{}", test.test_suite_name(), step);
  std::ifstream state(folder / kStepStateFile);
  std::string stamp;
  int64_t ticks = 0;
  size_t count = 0;
  int launches = 0;
  if (!(state >> stamp >> ticks >> count >> launches))
    throw std::runtime_error(fmt::format(
        "{} has left nothing to start from: it has not passed in this build since it last ran (CTest runs it first)",
        stepName));
  if (stamp != BuildStamp())
    throw std::runtime_error(fmt::format("what {} left was left by another build: run it again first", stepName));
  server.Stop();
  ReplaceFolder(folder / "server", server.dataFolder());
  server.Start();
  Clock::Simulate(DateTime(ticks, DateTimeKind::Utc));
  Launches() = launches;
  std::vector<TestProfile> profiles(count);
  for (size_t index = 0; index < count; ++index)
    ReplaceFolder(folder / "profiles" / std::to_string(index), profiles[index].path);
  return profiles;
}

std::filesystem::path Journey::ShippedServerDataOf(std::string_view step) {
  const fs::path data = StepFolder(step) / "shipped";
  if (!fs::is_directory(data)) throw std::runtime_error(fmt::format("{} kept no shipped server's data", step));
  return data;
}

void Journey::Launch(const Player& player) {
  const TestProfile& profile = player.profile;
  Settings::Set(CloudKeyValueStore::kFolderSetting, profile.cloud.string());
  Profile::Open(profile.path);
  UseServer(profile.offline ? std::nullopt : std::optional(profile.otherServer.value_or(server.address())));
  // The back-end's port is this test's alone, and is free for datagrams.
  NetworkSettings::discoveryPort = static_cast<uint16_t>(server.address().httpPort);
  NetworkSettings::nearbyPort = static_cast<uint16_t>(server.nearbyPort());
  if (profile.drawn) {
    Display::OpenOffscreen(profile.width, profile.height);
  } else {
    Display::Resize(profile.width, profile.height);
  }

  if (std::filesystem::create_directory(profile.path / kPreparedMarker)) {
    for (const auto& prepare : profile.preparations) {
      prepare();
    }
  }
  LaunchGame(profile.scene);

  Game game(server);
  try {
    AwaitStartUp(game);
    KeepTheMenusShop(game, profile.scene);
    player.script(game);
  } catch (const std::exception& error) {
    game.ReportFailure(error.what());
  }
}

}  // namespace quenzo
