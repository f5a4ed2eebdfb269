#include "frame_profile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace quenzo {
namespace {

// The folder that the record, the frames and their marks go to.
constexpr char kFolderVariable[] = "QUENZO_BENCH_PROFILE";
// "game" (the default) samples the thread that runs the frames; "all", every thread of its process, the renderer's
// and the loaders' among them.
constexpr char kThreadsVariable[] = "QUENZO_BENCH_PROFILE_THREADS";
// Samples a second of each thread's processor time.
constexpr char kRateVariable[] = "QUENZO_BENCH_PROFILE_HZ";
constexpr int kDefaultRate = 1000;
// Each sample keeps this much of the thread's stack, for the sampler to find its callers from afterwards: the
// release build keeps no frame pointers.
constexpr int kStackBytes = 16384;
// The sampler's ring, in pages, wide enough that a busy machine does not make it drop samples. Another user than the
// administrator may lock less than that, and keeps the sampler's own.
constexpr int kRingPages = 2048;
// The sampler takes a while to read the program's maps before it answers its first command.
constexpr int kAnswerPatienceMilliseconds = 60'000;

constexpr std::array kPhaseNames = {
    "input",  "network", "fixed-step-scripts", "physics",    "updates",       "animation",
    "layout", "drawing", "after-drawing",      "presenting", "between-frames"};
static_assert(kPhaseNames.size() == static_cast<size_t>(FrameProfile::Phase::Between) + 1);

std::filesystem::path Folder() {
  const char* folder = std::getenv(kFolderVariable);
  return folder ? folder : "";
}

int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Recorder {
  pid_t process = 0;
  int control = -1;
  int answers = -1;
};

Recorder recorder;

std::string RecorderLog() {
  std::ifstream log(Folder() / "recorder.log");
  return std::string(std::istreambuf_iterator<char>(log), {});
}

// Sends the sampler a command through its control pipe and waits for its answer.
void Command(std::string_view command) {
  const std::string line = fmt::format("{}\n", command);
  if (write(recorder.control, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    throw std::runtime_error("cannot reach the sampler");
  }
  std::string answer;
  const auto start = std::chrono::steady_clock::now();
  while (answer.find("ack") == std::string::npos) {
    int status = 0;
    if (waitpid(recorder.process, &status, WNOHANG) == recorder.process) {
      recorder.process = 0;
      throw std::runtime_error("the sampler ended before it answered: " + RecorderLog());
    }
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (waited > kAnswerPatienceMilliseconds) throw std::runtime_error("the sampler did not answer " + line);
    pollfd ready{.fd = recorder.answers, .events = POLLIN};
    if (poll(&ready, 1, 100) <= 0) continue;
    std::array<char, 64> bytes{};
    const ssize_t read = ::read(recorder.answers, bytes.data(), bytes.size());
    if (read > 0) answer.append(bytes.data(), static_cast<size_t>(read));
  }
}

// A pipe of that name in the folder, opened for reading and writing so that opening it waits for nobody.
int OpenPipe(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + path.string());
  const int pipe = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (pipe < 0) throw std::runtime_error("cannot open the pipe " + path.string());
  return pipe;
}

}  // namespace

bool FrameProfile::Wanted() {
  return !Folder().empty();
}

void FrameProfile::Start() {
  const std::filesystem::path folder = Folder();
  std::filesystem::create_directories(folder);
  const char* threads = std::getenv(kThreadsVariable);
  const bool allThreads = threads && std::string_view(threads) == "all";
  if (threads && *threads && !allThreads && std::string_view(threads) != "game") {
    throw std::runtime_error(fmt::format("{} is \"game\" or \"all\", not \"{}\"", kThreadsVariable, threads));
  }
  const char* rate = std::getenv(kRateVariable);
  const int samples = rate && *rate ? std::atoi(rate) : kDefaultRate;
  if (samples <= 0) throw std::runtime_error(fmt::format("{} is a number of samples a second", kRateVariable));
  recorder.control = OpenPipe(folder / "control");
  recorder.answers = OpenPipe(folder / "answers");
  const pid_t game = gettid();
  std::vector<std::string> arguments = {
      "perf",
      "record",
      "--event=cpu-clock",
      fmt::format("--freq={}", samples),
      "--clockid=monotonic",
      fmt::format("--call-graph=dwarf,{}", kStackBytes),
      "--delay=-1",
      fmt::format("--control=fifo:{},{}", (folder / "control").string(), (folder / "answers").string()),
      fmt::format("--output={}", (folder / "perf.data").string()),
      allThreads ? "--pid" : "--tid",
      std::to_string(allThreads ? getpid() : game)};
  if (geteuid() == 0) arguments.push_back(fmt::format("--mmap-pages={}", kRingPages));
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = (folder / "recorder.log").string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int spawned = posix_spawnp(&recorder.process, "perf", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start perf: is it installed?");
  std::ofstream(folder / "thread.txt") << game << ' ' << (allThreads ? "all" : "game") << '\n';
  edges.clear();
  edges.reserve(1 << 16);
  Command("enable");
  on = true;
}

void FrameProfile::Mark(size_t frame, Phase phase) {
  edges.push_back({static_cast<uint32_t>(frame), phase, MonotonicNanoseconds()});
}

void FrameProfile::Relabel(Phase from, Phase to) {
  if (!edges.empty() && edges.back().phase == from) edges.back().phase = to;
}

void FrameProfile::Stop(const std::vector<Frame>& frames) {
  if (!on) return;
  on = false;
  Command("disable");
  if (recorder.process <= 0) throw std::runtime_error("the sampler has ended already");
  kill(recorder.process, SIGINT);
  int status = 0;
  waitpid(recorder.process, &status, 0);
  recorder.process = 0;
  close(recorder.control);
  close(recorder.answers);
  const std::filesystem::path folder = Folder();
  std::filesystem::remove(folder / "control");
  std::filesystem::remove(folder / "answers");
  // Having written its record, the sampler ends by the signal that stopped it.
  const bool ended =
      (WIFEXITED(status) && WEXITSTATUS(status) == 0) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
  if (!ended) {
    throw std::runtime_error("the sampler failed: " + RecorderLog());
  }
  // `frame milliseconds logic logic-processor drawing-processor draws triangles`, a tab, and what happened in it.
  std::ofstream frameLines(folder / "frames.txt");
  for (size_t frame = 0; frame < frames.size(); ++frame) {
    const Frame& each = frames[frame];
    frameLines << fmt::format("{} {:.3f} {:.3f} {:.3f} {:.3f} {} {}\t{}\n", frame, each.milliseconds, each.logic,
                              each.logicProcessor, each.drawingProcessor, each.drawCalls, each.triangles, each.events);
  }
  // `frame phase nanoseconds`: the phase runs from there to the next mark.
  std::ofstream marks(folder / "marks.txt");
  for (const Edge& edge : edges) {
    marks << edge.frame << ' ' << kPhaseNames[static_cast<size_t>(edge.phase)] << ' ' << edge.nanoseconds << '\n';
  }
}

}  // namespace quenzo
