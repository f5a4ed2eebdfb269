#include "playing.h"

#include <sys/resource.h>
// The instruction-counting simulator's requests, where its headers are installed; without them nothing is counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_START_INSTRUMENTATION
#endif

#include <algorithm>
#include <climits>
#include <ctime>
#include <fstream>
#include <future>

#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/device/cloud_key_value_store.h"
#include "engine/device/profile.h"
#include "engine/device/settings.h"
#include "engine/net/http/web_library.h"
#include "engine/net/network_settings.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "frame_profile.h"
#include "game/core/definitions/progress_keys.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

using SteadyClock = std::chrono::steady_clock;

using Phase = FrameProfile::Phase;

double Since(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// The processor time of the calling thread, in milliseconds: on a busy machine it leaves out the time that the thread
// waited for a core.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The page faults of the calling thread that the kernel served without reading a disk: each gives the thread a fresh
// page, so that memory taken from the system for the first time, or again after it was handed back, costs them.
long ThreadPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// All the threads of this process: the time they ran and the time they were ready and waited for a core.
struct SchedulerTimes {
  double running = 0;
  double waiting = 0;
};

SchedulerTimes ThreadsOfProcess() {
  SchedulerTimes times;
  std::error_code failed;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", failed)) {
    std::ifstream stats(task.path() / "schedstat");
    double running = 0;
    double waiting = 0;
    if (stats >> running >> waiting) {
      times.running += running / 1e6;
      times.waiting += waiting / 1e6;
    }
  }
  return times;
}

// Where the game thread's processor time stood at each edge of the frame's phases.
struct Marks {
  double networkStart = 0;
  double networkEnd = 0;
  double lastEnd = 0;  // Of the network phase, then of each fixed step's physics.
  double navigationStart = 0;
  double layoutStart = 0;
  FrameTimes::Work parts;
};

struct Timing {
  bool on = false;
  Marks marks;
  std::vector<FrameTimes::Work> work;
  SteadyClock::time_point frameStart;
  SteadyClock::time_point drawStart;
  double drawing = 0;
  double frameThreadStart = 0;
  double drawThreadStart = 0;
  double drawingThread = 0;
  long drawFaultsStart = 0;
  long drawingFaults = 0;
  std::vector<double> frames;
  std::vector<double> logic;
  std::vector<double> logicThread;
  std::vector<int> newDrawStates;
  std::vector<FrameTimes::Drawing> drawingParts;
  SchedulerTimes threadsBefore;
};

Timing& Current() {
  static Timing timing;
  return timing;
}

// Where the frame being timed passes into a phase, for a profiled run.
void Mark(Phase phase) {
  if (FrameProfile::On()) FrameProfile::Mark(Current().frames.size(), phase);
}

// Run under the instruction-counting simulator (valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no),
// the timed frames' own work is counted, their drawing and the wait for the picture left out, and each frame's count is
// written in a record of its own, named by the frame's number, for comparing code with code on a busy machine.
bool counting = false;

void CountOwnWork(bool on) {
  if (!RUNNING_ON_VALGRIND) return;
  // Once the timing has stopped, nothing more is counted.
  on = on && Current().on;
  if (counting == on) return;
  CALLGRIND_TOGGLE_COLLECT;
  counting = on;
}

void BeginFrame() {
  Current().frameStart = SteadyClock::now();
  Current().frameThreadStart = ThreadMilliseconds();
  Current().marks = {};
  CountOwnWork(true);
  Mark(Phase::Input);
}

void BeginNetwork() {
  Marks& marks = Current().marks;
  marks.networkStart = ThreadMilliseconds();
  marks.parts.input = marks.networkStart - Current().frameThreadStart;
  Mark(Phase::Network);
}

void EndNetwork() {
  Marks& marks = Current().marks;
  marks.networkEnd = marks.lastEnd = ThreadMilliseconds();
  marks.parts.network = marks.networkEnd - marks.networkStart;
  Mark(Phase::FixedScripts);
}

double physicsStart = 0;

void BeginPhysics() {
  Marks& marks = Current().marks;
  physicsStart = ThreadMilliseconds();
  marks.parts.fixedScripts += physicsStart - marks.lastEnd;
  Mark(Phase::Physics);
}

void EndPhysics() {
  Marks& marks = Current().marks;
  marks.lastEnd = ThreadMilliseconds();
  marks.parts.physics += marks.lastEnd - physicsStart;
  ++marks.parts.fixedSteps;
  Mark(Phase::FixedScripts);
}

void BeginNavigation() {
  Marks& marks = Current().marks;
  marks.navigationStart = ThreadMilliseconds();
  marks.parts.updates = marks.navigationStart - marks.lastEnd;
  // What ran since the network phase or the last fixed step was the updates, not another step's scripts.
  if (FrameProfile::On()) FrameProfile::Relabel(Phase::FixedScripts, Phase::Updates);
  Mark(Phase::Animation);
}

void BeginLayout() {
  Marks& marks = Current().marks;
  marks.layoutStart = ThreadMilliseconds();
  marks.parts.animation = marks.layoutStart - marks.navigationStart;
  Mark(Phase::Layout);
}

void BeginDrawing() {
  Current().drawStart = SteadyClock::now();
  Current().drawThreadStart = ThreadMilliseconds();
  Current().drawFaultsStart = ThreadPageFaults();
  Marks& marks = Current().marks;
  marks.parts.layout = Current().drawThreadStart - marks.layoutStart;
  CountOwnWork(false);
  Mark(Phase::Drawing);
}

void EndDrawing() {
  Current().drawing = Since(Current().drawStart);
  Current().drawingThread = ThreadMilliseconds() - Current().drawThreadStart;
  Current().drawingFaults = ThreadPageFaults() - Current().drawFaultsStart;
  CountOwnWork(true);
  Mark(Phase::AfterDrawing);
}

// Last in the frame: the picture is finished before the frame counts as done.
void EndFrame() {
  Timing& timing = Current();
  const SteadyClock::time_point presenting = SteadyClock::now();
  const double presentingThread = ThreadMilliseconds();
  if (counting) {
    CountOwnWork(false);
    CALLGRIND_DUMP_STATS_AT(fmt::format("frame {}", timing.frames.size()).c_str());
  }
  Mark(Phase::Presenting);
  Display::Present();
  if (!timing.on) return;
  Mark(Phase::Between);
  const double presentation = Since(presenting);
  const double whole = Since(timing.frameStart);
  timing.frames.push_back(whole);
  timing.logic.push_back(whole - timing.drawing - presentation);
  timing.logicThread.push_back(presentingThread - timing.frameThreadStart - timing.drawingThread);
  FrameTimes::Work parts = timing.marks.parts;
  parts.rest = presentingThread - timing.drawThreadStart - timing.drawingThread;
  timing.work.push_back(parts);
  timing.newDrawStates.push_back(Display::statistics().newDrawStates);
  timing.drawingParts.push_back({.submitting = timing.drawing,
                                 .submittingProcessor = timing.drawingThread,
                                 .submittingPageFaults = timing.drawingFaults,
                                 .presenting = presentation,
                                 .drawCalls = Display::statistics().drawCalls,
                                 .triangles = Display::statistics().triangles,
                                 .drew = Display::drawsThisFrame()});
  // Reading every thread's times costs the game's thread a file for each, which a start-up of mostly undrawn frames
  // would count many times over: a frame that drew no picture leaves its threads' times to the next that does.
  if (Display::drawsEveryFrame() && !Display::drawsThisFrame()) return;
  const SchedulerTimes threads = ThreadsOfProcess();
  timing.drawingParts.back().threadsRunning = threads.running - timing.threadsBefore.running;
  timing.drawingParts.back().threadsWaiting = threads.waiting - timing.threadsBefore.waiting;
  timing.threadsBefore = threads;
}

const FrameHook kFrameStart(FramePhase::Input, &BeginFrame, INT_MIN);
const FrameHook kNetworkStart(FramePhase::Network, &BeginNetwork, INT_MIN);
const FrameHook kNetworkEnd(FramePhase::Network, &EndNetwork, INT_MAX);
const FrameHook kPhysicsStart(FramePhase::Physics, &BeginPhysics, INT_MIN);
const FrameHook kPhysicsEnd(FramePhase::Physics, &EndPhysics, INT_MAX);
const FrameHook kNavigationStart(FramePhase::Navigation, &BeginNavigation, INT_MIN);
const FrameHook kLayoutStart(FramePhase::Layout, &BeginLayout, INT_MIN);
const FrameHook kDrawStart(FramePhase::Draw, &BeginDrawing, INT_MIN);
const FrameHook kDrawEnd(FramePhase::Audio, &EndDrawing, INT_MIN);
const FrameHook kFrameEnd(FramePhase::Flush, &EndFrame, INT_MAX);

}  // namespace

void FrameTimes::Start() {
  Current().frames.clear();
  Current().logic.clear();
  Current().logicThread.clear();
  Current().newDrawStates.clear();
  Current().drawingParts.clear();
  Current().work.clear();
  Current().threadsBefore = ThreadsOfProcess();
  if (RUNNING_ON_VALGRIND) {
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
  }
  if (FrameProfile::Wanted()) {
    FrameProfile::Start();
    FrameProfile::Mark(0, Phase::Between);
  }
  Current().on = true;
}

void FrameTimes::Stop(const std::function<std::string(size_t)>& eventsOfFrame) {
  Current().on = false;
  if (!FrameProfile::On()) return;
  std::vector<FrameProfile::Frame> frames;
  for (size_t frame = 0; frame < Current().frames.size(); ++frame) {
    const Drawing& drawing = Current().drawingParts[frame];
    frames.push_back({.milliseconds = Current().frames[frame],
                      .logic = Current().logic[frame],
                      .logicProcessor = Current().logicThread[frame],
                      .drawingProcessor = drawing.submittingProcessor,
                      .drawCalls = drawing.drawCalls,
                      .triangles = drawing.triangles,
                      .events = eventsOfFrame ? eventsOfFrame(frame) : ""});
  }
  FrameProfile::Stop(frames);
}

const std::vector<double>& FrameTimes::frames() {
  return Current().frames;
}

const std::vector<double>& FrameTimes::logic() {
  return Current().logic;
}

const std::vector<double>& FrameTimes::logicProcessorTime() {
  return Current().logicThread;
}

const std::vector<int>& FrameTimes::newDrawStates() {
  return Current().newDrawStates;
}

const std::vector<FrameTimes::Drawing>& FrameTimes::drawing() {
  return Current().drawingParts;
}

const std::vector<FrameTimes::Work>& FrameTimes::work() {
  return Current().work;
}

std::string FrameTimes::Describe(const Work& parts) {
  return fmt::format(
      "input {:.2f}, network {:.2f}, fixed-step scripts {:.2f}, physics {:.2f} in {} steps, updates {:.2f}, animation "
      "{:.2f}, layout {:.2f}, after drawing {:.2f}",
      parts.input, parts.network, parts.fixedScripts, parts.physics, parts.fixedSteps, parts.updates, parts.animation,
      parts.layout, parts.rest);
}

void FrameTimes::PrintDrawSpread(std::string_view frames) {
  std::vector<double> draws;
  std::vector<double> triangles;
  for (const Drawing& each : drawing()) {
    if (!each.drew) continue;
    draws.push_back(each.drawCalls);
    triangles.push_back(each.triangles);
  }
  const Spread ofDraws = SpreadOf(draws);
  const Spread ofTriangles = SpreadOf(triangles);
  fmt::print(stderr, "The draws of {}: {} frames drew {} to {} draws (median {}) of {} to {} triangles (median {})\n",
             frames, ofDraws.count, ofDraws.fewest, ofDraws.most, ofDraws.median, ofTriangles.fewest, ofTriangles.most,
             ofTriangles.median);
}

namespace {

double ReadStatus(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
  }
  return 0;
}

// The peak before the last OutsideThePeak, and the highest that any reading since the start saw.
double peakBefore = 0;
double wholePeak = 0;

}  // namespace

double PeakResidentMegabytes() {
  const double peak = ReadStatus("VmHWM:");
  wholePeak = std::max(wholePeak, peak);
  return std::max(peakBefore, peak);
}

double WholePeakResidentMegabytes() {
  PeakResidentMegabytes();
  return wholePeak;
}

void OutsideThePeak(const std::function<void()>& work) {
  peakBefore = PeakResidentMegabytes();
  work();
  wholePeak = std::max(wholePeak, ReadStatus("VmHWM:"));
  // Writing 5 there sets the peak to what is resident now.
  std::ofstream("/proc/self/clear_refs") << "5";
}

void StartGame(const Launch& launch) {
  // As the program does, from its start.
  static std::future<void> readingAhead;
  readingAhead = ReadFirstContentAhead();
  WebLibrary::OpenAhead();
  Log::SetConsoleLevel(LogLevel::Warning);
  const std::filesystem::path folder = launch.folder.empty() ? TestFolders::Temporary() : launch.folder;
  Settings::Set(CloudKeyValueStore::kFolderSetting, (folder / "cloud").string());
  Profile::Open(folder);
  const auto connect = [](const ServerAddress& server) {
    UseServer(server);
    NetworkSettings::discoveryPort = static_cast<uint16_t>(server.httpPort);
  };
  if (launch.startServer) {
    // As the program does, the first scene is built while the server starts, and what first needs its address
    // waits for it.
    const std::shared_future<ServerAddress> startingServer = std::async(std::launch::async, launch.startServer).share();
    NetworkSettings::SetServerStarting([startingServer, connect] { connect(startingServer.get()); });
  } else {
    connect(launch.server);
  }
  // As the program does, the display opens beside the server's start and the first frames, which draw nothing until
  // it has opened.
  if (launch.draws) {
    Display::StartOpeningOffscreen(1280, 720);
  } else {
    Display::Resize(1280, 720);
  }
  if (!launch.fresh) {
    Storage::SetInt(ProgressKeys::get_TutorialFinishedKey(), 1);
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::Finished));
  }
  for (int level = 2; level <= launch.level; ++level) {
    Storage::SetInt(PlayerExperience::LevelReachedKey(level), 1, true);
  }
  LaunchGame(launch.scene);
  if (launch.sound) {
    const bool opened = Mixer::Shared().OpenDevice();
    fmt::print(stderr, "{}\n", opened ? "The sound device is open" : "There is no sound device: the game runs silent");
  }
}

}  // namespace quenzo
