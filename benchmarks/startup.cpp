// How long a player waits: from starting the program to a menu that answers, and from choosing a map to seeing it.
//
// The start-up's figure leaves out its two fixed waits of half a second under the cover, which the menu's start-up
// takes by design and which a player waits besides; it is taken in this program started afresh, not the game's own,
// drawing offscreen rather than to a window, with frames run one after the other without the game's pacing, and with
// the files that it reads warm in the machine's cache from the benchmarks before it. It does open the sound device as
// the game does, where the machine has one.
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>

#include "benchmark.h"
#include "engine/base/files.h"
#include "engine/device/profile.h"
#include "engine/device/settings.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/room_requests.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_state.h"
#include "game/match/state/match_type.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/main_menu_startup_waits.h"
#include "game/startup/startup_loader.h"
#include "playing.h"
#include "server/server.h"
#include "support/test_folders.h"

extern char** environ;

namespace quenzo {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Set in the program started afresh: the moment its parent started it, on the steady clock.
constexpr char kStartedAtVariable[] = "QUENZO_BENCH_STARTED_AT";
// Each frame moves the game's clock on by this much, so that the waits that are there by design pass in a frame or
// two while the work is all done; the figures leave those waits out.
constexpr float kWaitingFrame = 0.25f;
constexpr double kPatienceSeconds = 120;

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// Runs frames until the condition holds; false if it does not within the patience, in real time.
bool RunUntil(const std::function<bool()>& condition, float frameSeconds = kWaitingFrame) {
  const SteadyClock::time_point start = SteadyClock::now();
  while (!condition()) {
    if (SecondsSince(start) > kPatienceSeconds) return false;
    FrameLoop::Step(frameSeconds);
  }
  return true;
}

bool MenuAnswers() {
  return MainMenuController::instance && !MainMenuController::startupBusy && !SceneManager::IsLoading();
}

// As the program does: its own server started beside the opening of the display, then the game, and the sound device
// when `sound`.
// The server is held until the last of the caller and the starting thread lets it go.
std::shared_ptr<std::unique_ptr<server::Server>> StartLikeTheProgram(bool sound) {
  const std::filesystem::path folder = TestFolders::Temporary();
  auto own = std::make_shared<std::unique_ptr<server::Server>>();
  StartGame({.startServer =
                 [own, options =
                           server::Server::Options{
                               .dataFolder = folder / "server",
                               .httpPort = 0,
                               .roomPort = 0,
                               .signingKey = Settings::GetString("server.signingKey"),
                               .setAsideDamage = true,
                           }] {
                   *own = std::make_unique<server::Server>(options);
                   return ServerAddress{.httpPort = (*own)->httpPort(), .roomPort = (*own)->roomPort()};
                 },
             .draws = true,
             .sound = sound,
             .folder = folder});
  return own;
}

// In the program started afresh.
void ReachTheMenu(SteadyClock::time_point started) {
  const double toMain = SecondsSince(started);
  FrameTimes::Start();
  const std::shared_ptr<std::unique_ptr<server::Server>> own = StartLikeTheProgram(true);
  const double toFirstFrame = SecondsSince(started);
  // When each frame began, and in which scene ("+" while another loads), for the list of the pictures below.
  std::vector<double> frameStarts;
  std::vector<std::string> scenes;
  const bool answered = RunUntil([&] {
    if (MenuAnswers()) return true;
    frameStarts.push_back(SecondsSince(started));
    scenes.push_back(SceneManager::ActiveSceneName() + (SceneManager::IsLoading() ? "+" : ""));
    return false;
  });
  if (!answered) throw std::runtime_error("the menu never answered");
  const double seconds = SecondsSince(started);
  FrameTimes::Stop();
  const auto sum = [](const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); };
  std::vector<double> drawing;
  double undrawn = 0;
  fmt::print(stderr, "Start-up: {:.3f} s to main, {:.3f} s to the first frame\n", toMain, toFirstFrame);
  for (size_t frame = 0; frame < FrameTimes::frames().size(); ++frame) {
    const FrameTimes::Drawing& parts = FrameTimes::drawing()[frame];
    if (!parts.drew) {
      undrawn += FrameTimes::frames()[frame];
      continue;
    }
    drawing.push_back(FrameTimes::frames()[frame] - FrameTimes::logic()[frame]);
    fmt::print(stderr,
               "  picture in frame {} at {:.3f} s ({}), {:.1f} ms after {:.1f} ms of undrawn frames: the game's own "
               "work {:.1f} ms, drawing {:.1f} ms and waiting for it {:.1f} ms, {} draws, {} of them new\n",
               frame, frame < frameStarts.size() ? frameStarts[frame] : 0.0, frame < scenes.size() ? scenes[frame] : "",
               FrameTimes::frames()[frame], undrawn, FrameTimes::logic()[frame], parts.submitting, parts.presenting,
               parts.drawCalls, FrameTimes::newDrawStates()[frame]);
    undrawn = 0;
  }
  fmt::print(stderr,
             "Start-up: {} frames of {:.3f} s, {} of them drawn in {:.3f} s, the slowest picture {:.3f} s, the game's "
             "own work {:.3f} s of processor time; {:.3f} s between frames, most of it scenes loading\n",
             FrameTimes::frames().size(), sum(FrameTimes::frames()) / 1000, drawing.size(), sum(drawing) / 1000,
             Largest(drawing) / 1000, sum(FrameTimes::logicProcessorTime()) / 1000,
             seconds - toFirstFrame - sum(FrameTimes::frames()) / 1000);
  fmt::print(stderr,
             "Left out of start_time: the start-up's {} fixed waits of {} s under its cover, which passed here in "
             "frames of {} s of the game's clock; a player's menu answers {} s later than this figure\n",
             kStartupWaits, kStartupWait, kWaitingFrame, kStartupWaits * kStartupWait);
  Benchmark::Report("start_time", seconds, "s");
}

// Starts this program again, so that loading and static set-up count, and has it time the way to the menu.
void StartTime() {
  const auto started = SteadyClock::now();
  const std::string variable = fmt::format("{}={}", kStartedAtVariable, started.time_since_epoch().count());
  std::vector<char*> environment;
  for (char** entry = environ; *entry; ++entry) {
    environment.push_back(*entry);
  }
  environment.push_back(const_cast<char*>(variable.c_str()));
  environment.push_back(nullptr);
  std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  char* arguments[] = {program.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || status != 0) throw std::runtime_error("the started program failed");
}

// Every map that the game ships, with the way to open it.
struct ShippedMap {
  std::string name;
  bool arena = false;
};

std::vector<ShippedMap> ShippedMaps() {
  std::vector<ShippedMap> maps;
  for (const char* folder : {"versus", "social", "campaign", "arenas"}) {
    for (const auto& entry : std::filesystem::directory_iterator(ContentFiles::Roots().front() / "maps" / folder)) {
      std::string name = entry.path().filename().string();
      name = name.substr(0, name.find('.'));
      maps.push_back({name, std::string_view(folder) == "arenas"});
    }
  }
  std::ranges::sort(maps, {}, &ShippedMap::name);
  return maps;
}

// From the menu's request to the first picture of the map with the player in it, offline, as a campaign level or an
// arena is opened.
double LoadMap(const ShippedMap& map) {
  MatchState::Reset();
  MatchType::Current().IsMultiplayer = false;
  MatchType::Current().InOfflineArena = map.arena;
  CampaignLevelState::currentLevelName = map.arena ? "" : map.name;
  const auto start = SteadyClock::now();
  RoomRequests::LoadItemsForMap(map.name);
  SceneLoader::get_Instance()->LoadScene(map.name);
  const bool loaded = RunUntil([&] {
    return !SceneManager::IsLoading() && SceneManager::ActiveSceneName() == map.name &&
           !MatchSceneInitializer::players.empty();
  });
  if (!loaded) throw std::runtime_error("the map " + map.name + " never opened");
  FrameLoop::Step(kWaitingFrame);
  return SecondsSince(start);
}

void MapLoad() {
  const std::shared_ptr<std::unique_ptr<server::Server>> own = StartLikeTheProgram(false);
  if (!RunUntil(MenuAnswers)) throw std::runtime_error("the menu never answered");
  RunUntil([] { return ItemManager::sharedManager && !ItemManager::sharedManager->pendingLoads; });
  const std::vector<ShippedMap> maps = ShippedMaps();
  // The first map of a run also pays for what every map shares, once for the whole run.
  LoadMap(maps.front());
  double slowest = 0;
  std::string slowestName;
  for (const ShippedMap& map : maps) {
    const double seconds = LoadMap(map);
    fmt::print(stderr, "{} {:.3f} s, {} draw calls\n", map.name, seconds, Display::statistics().drawCalls);
    if (seconds > slowest) {
      slowest = seconds;
      slowestName = map.name;
    }
  }
  fmt::print(stderr, "The slowest map is {}\n", slowestName);
  Benchmark::Report("map_load", slowest, "s");
}

const Benchmark kStartTime("start_time", &StartTime);
const Benchmark kMapLoad("map_load", &MapLoad);

// In the program started afresh, before anything else.
const bool kStartedAfresh = [] {
  const char* startedAt = std::getenv(kStartedAtVariable);
  if (!startedAt) return false;
  unsetenv(kStartedAtVariable);
  Benchmark::RunFirst(
      [started = SteadyClock::time_point(SteadyClock::duration(std::atoll(startedAt)))] { ReachTheMenu(started); });
  return true;
}();

}  // namespace
}  // namespace quenzo
