// quenzo: the game.
#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include "apps/launch/launch.h"
#include "engine/audio/mixer.h"
#include "engine/base/files.h"
#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/base/loopback.h"
#include "engine/base/text.h"
#include "engine/base/version.h"
#include "engine/device/application.h"
#include "engine/device/profile.h"
#include "engine/device/settings.h"
#include "engine/net/http/web_library.h"
#include "engine/net/network_settings.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/core/diagnostics/device_log.h"
#include "game/storage/prefs/desktop_options.h"
#include "server/server.h"

namespace quenzo {
namespace {

constexpr int kSmallestSide = 240;
constexpr int kLargestSide = 16384;

struct Options {
  std::filesystem::path profile = Profile::DefaultFolder();
  std::string server;
  std::string size = "1280x720";
  std::string scene;
  bool offline = false;
  bool fullscreen = false;
  bool sizeGiven = false;  // Otherwise the size chosen in the settings is used, when there is one.
  bool loopback = false;
  bool verbose = false;
};

volatile std::sig_atomic_t stopSignalled = 0;

WindowOptions WindowFor(const Options& options) {
  const std::vector<std::string> sides = Text::Split(options.size, 'x');
  const auto side = [&](size_t index) {
    const int pixels = sides.size() == 2 ? TryParse<int>(sides[index]).value_or(0) : 0;
    if (pixels < kSmallestSide || pixels > kLargestSide) {
      throw ArgumentError("--size takes a width and a height, such as 1280x720.");
    }
    return pixels;
  };
  WindowOptions window{.title = "Quenzo", .width = side(0), .height = side(1), .fullscreen = options.fullscreen};
  if (!options.sizeGiven) {
    if (const std::optional<DesktopOptions::WindowSize> stored = DesktopOptions::StoredWindowSize()) {
      window.width = stored->width;
      window.height = stored->height;
    }
    window.fullscreen = window.fullscreen || DesktopOptions::StoredFullScreen();
  }
  return window;
}

// Whether the game runs a server of its own, as it does unless another is named or none is wanted.
bool RunsOwnServer(const Options& options) {
  return !options.offline && options.server.empty();
}

// The game's own server, started on a thread of its own beside the opening of the window (mostly the graphics
// driver's loading) and the first scene's loading.
std::future<std::unique_ptr<server::Server>> StartOwnServer() {
  return std::async(std::launch::async, [settings = server::Server::Options{
                                             .dataFolder = Profile::folder() / "server",
                                             .httpPort = 0,
                                             .roomPort = 0,
                                             .signingKey = Settings::GetString("server.signingKey"),
                                             .setAsideDamage = true,
                                         }] { return std::make_unique<server::Server>(settings); });
}

// Answers the server that runs inside this process, if one does.
void ConnectToServer(const Options& options, const std::unique_ptr<server::Server>& own) {
  if (options.offline) {
    UseServer(std::nullopt);
  } else if (!options.server.empty()) {
    UseServer(
        ParseServerAddress(options.server, Settings::GetInt("server.httpPort"), Settings::GetInt("server.roomPort")));
  } else {
    UseServer(ServerAddress{.httpPort = own->httpPort(), .roomPort = own->roomPort()});
  }
}

// `startingServer` is the game's own server while it starts, or none.
void RunFrames(const std::future<std::unique_ptr<server::Server>>& startingServer) {
  using SteadyClock = std::chrono::steady_clock;
  SteadyClock::time_point nextFrame = SteadyClock::now();
  bool focused = true;
  bool windowOpening = true;
  std::string shownScene;
  while (!Display::closeRequested() && !FrameLoop::IsQuitRequested() && !stopSignalled && !ContentFaultReported()) {
    // The window is taken over once it has opened; one that could not open ends the game here.
    if (windowOpening && !Display::stillOpening()) {
      windowOpening = false;
      Display::FinishOpening();
    }
    Display::PollEvents();
    if (std::exchange(focused, Display::hasFocus()) != focused) FrameLoop::SetFocused(focused);
    FrameLoop::RunFrame();
    Display::Present();
    // The own server's address is set once it has started, if nothing that needed it waited for it earlier; a
    // server that failed to start ends the game here.
    if (!startingServer.valid() || startingServer.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      NetworkSettings::AwaitServer();
    }
    // Once a scene's first picture is on the screen; scripts that start the game wait for this line.
    if (!windowOpening && !SceneManager::IsLoading() && SceneManager::ActiveSceneName() != shownScene) {
      shownScene = SceneManager::ActiveSceneName();
      Log::Info("Showing the scene {}", shownScene);
    }

    // A frame that drew nothing waits for no picture: loading behind a still screen goes on at once.
    if (!Display::drawsThisFrame()) {
      std::this_thread::yield();
      continue;
    }
    if (const int rate = Application::targetFrameRate(); rate > 0) {
      nextFrame = std::max(nextFrame + std::chrono::nanoseconds(std::chrono::seconds(1)) / rate, SteadyClock::now());
      std::this_thread::sleep_until(nextFrame);
    }
  }
}

void Play(const Options& options) {
  const std::future<void> readingAhead = ReadFirstContentAhead();
  // The first requests to the server come soon after the first frames; offline none is made.
  if (!options.offline) WebLibrary::OpenAhead();
  WindowFor(options);  // A wrong size is refused before anything opens.
  Loopback::SetOnly(options.loopback);
  if (options.verbose) DeviceLog::EnableForced();
  Profile::Open(options.profile);
  const WindowOptions window = WindowFor(options);
  CheckFirstScene(options.scene);  // A wrong scene is refused before the window opens.
  std::future<std::unique_ptr<server::Server>> startingServer;
  std::unique_ptr<server::Server> ownServer;
  if (RunsOwnServer(options)) {
    startingServer = StartOwnServer();
    // The first scene is built while the server starts: what first needs the server's address waits for it.
    NetworkSettings::SetServerStarting([&] {
      ownServer = startingServer.get();
      ConnectToServer(options, ownServer);
    });
  } else {
    ConnectToServer(options, ownServer);
  }
  // Once the game has ended nothing waits for the server any more, even if nothing needed it.
  struct ForgetServerStart {
    ForgetServerStart() = default;
    ForgetServerStart(const ForgetServerStart&) = delete;
    ForgetServerStart& operator=(const ForgetServerStart&) = delete;
    ~ForgetServerStart() { NetworkSettings::SetServerStarting(nullptr); }
  } const forgetServerStart;
  // The window opens beside the server's start and the first frames, which draw nothing until it has opened.
  Display::StartOpeningWindow(window);
  LaunchGame(options.scene);
  Mixer::Shared().OpenDevice();

  // Ending by a signal saves like any other way out.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    std::signal(signal, [](int) { stopSignalled = 1; });
  }
  RunFrames(startingServer);
  FrameLoop::Shutdown();
}

}  // namespace
}  // namespace quenzo

int main(int argc, char** argv) {
  quenzo::Options options;
  CLI::App app("Quenzo, a first-person shooter.");
  // "~" names the home folder in --profile=~/x too, where the shell leaves it.
  app.add_option("--profile", options.profile, "Folder for saves and settings")
      ->transform([](const std::string& path) { return quenzo::Files::ExpandHome(path).string(); })
      ->capture_default_str();
  CLI::Option* server = app.add_option(
      "--server", options.server, "HOST or HOST:PORT of a quenzo-server's back-end; without it the game runs its own");
  app.add_flag("--offline", options.offline, "Play without any server")->excludes(server);
  app.add_option("--size", options.size, "Size of the window")->capture_default_str();
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  app.add_option("--scene", options.scene, "Scene to open after start-up");
  app.add_flag("--loopback", options.loopback, "Keep all traffic on this machine");
  app.add_flag("--verbose", options.verbose, "Log more");
  bool listRules = false;
  app.add_flag("--rules", listRules,
               "Print the rules of play in force, each with what it means and takes, as a table of them, and end");
  app.set_version_flag("--version", fmt::format("quenzo {}", quenzo::ProjectVersion()));
  CLI11_PARSE(app, argc, argv);
  options.sizeGiven = app.count("--size") > 0;
  try {
    // A fault in the table of the rules fails here as it would in a match, with its file and line.
    if (listRules) {
      fmt::print("{}", quenzo::RulesOfPlay::Listing());
      return EXIT_SUCCESS;
    }
    quenzo::Play(options);
    if (quenzo::ContentFaultReported()) return EXIT_FAILURE;
  } catch (const std::exception& error) {
    quenzo::Log::Error("{}", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
