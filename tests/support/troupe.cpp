#include "support/troupe.h"

#include <execinfo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/loopback.h"
#include "engine/device/profile.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "support/test_folders.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define QUENZO_SANITIZER_STACKS 1
#endif
#endif

namespace quenzo {
namespace {

constexpr size_t kCueBoardBytes = 4096;
// Where a script's process keeps its line to the conductor, and how it ends when the line closes under it.
constexpr int kConductorLine = 900;
constexpr int kLineCut = 86;
constexpr size_t kDoingBytes = 512;
constexpr double kPatienceSeconds = 120;
// How long a stuck process is given to print its stack before it is killed: naming its frames takes long on a loaded
// machine.
constexpr auto kLastWords = std::chrono::seconds(60);
// How long the debuggers are given to print every thread's stack of the troupe's processes.
constexpr auto kDebuggerSeconds = std::chrono::seconds(240);

// Lines of "name=text", in memory that all the processes share. Only one of them runs at a time.
char* cueBoard = nullptr;
// In a script's process: its line to the conductor.
int conductor = -1;

// In a script's process: what it says it is doing (see Troupe::Doing), in memory that the conductor reads too.
char* doing = nullptr;

enum class Answer { Back, Gone, Silent };

// Waits for the turn to come back, for at most `patienceMs` (or for ever when negative).
Answer AwaitTurn(int channel, int patienceMs) {
  pollfd answer{.fd = channel, .events = POLLIN};
  int ready = 0;
  while ((ready = poll(&answer, 1, patienceMs)) < 0 && errno == EINTR) {
  }
  if (ready == 0) return Answer::Silent;
  char turn = 0;
  return recv(channel, &turn, 1, 0) == 1 ? Answer::Back : Answer::Gone;
}

// Hands the turn to the other end and waits to get it back.
Answer PassTurn(int channel) {
  char turn = 0;
  if (send(channel, &turn, 1, MSG_NOSIGNAL) != 1) return Answer::Gone;
  return AwaitTurn(channel, -1);
}

// What a process's main thread has done so far: its processor time, the pages that it had to wait to read in, and the
// time that it stood ready to run while the machine gave the processors to others.
struct Headway {
  double processorSeconds = 0;
  long long pagesReadIn = 0;
  double readySeconds = 0;
};

// The time, in seconds, that the thread has stood ready to run without a processor; none where the system does not
// tell.
double SecondsReadyWithoutAProcessor(int process) {
  std::ifstream stats(fmt::format("/proc/{}/task/{}/schedstat", process, process));
  long long ran = 0;
  long long ready = 0;
  if (!(stats >> ran >> ready)) return 0;
  return static_cast<double>(ready) / 1e9;
}

std::optional<Headway> MainThreadHeadway(int process) {
  // Read before the rest: a thread that ends between the two then has no headway at all, rather than its processor
  // time with none of its time in line, which would take the turn for one asleep.
  const double readySeconds = SecondsReadyWithoutAProcessor(process);
  std::ifstream file(fmt::format("/proc/{}/task/{}/stat", process, process));
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  // The fields after the command's name, which ends with the last parenthesis, from the third (the state) on:
  // field[n] is the (n + 2)th. The major faults are the 12th, the user and system time the 14th and 15th.
  const size_t name = line.rfind(')');
  if (name == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(name + 1));
  std::vector<std::string> field(1);
  std::string each;
  while (fields >> each)
    field.push_back(each);
  if (field.size() <= 13) return std::nullopt;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  return Headway{.processorSeconds = (std::stod(field[12]) + std::stod(field[13])) / tick,
                 .pagesReadIn = std::stoll(field[10]),
                 .readySeconds = readySeconds};
}

// How the member's turn ended, and how it was stuck when it did not come back.
struct TurnEnd {
  Answer answer = Answer::Back;
  std::string how;
};

// The least share of the time that a main thread, which reads in no pages, spends running or ready to run while it
// plays its turn, however starved: one that spends less over the whole patience is asleep, waiting for what does not
// come or polling for it. A thread that a loaded machine leaves standing in line for a core is not asleep.
constexpr double kLeastShareAtWork = 0.02;

// Hands the turn to a member and waits for it to come back while the member's main thread makes headway: it is stuck
// once it has spent `patience` seconds of processor time in the turn, or gone `patience` seconds with neither a page
// read in nor its least share of the time running or ready to run, or held the turn for `ceiling` seconds.
TurnEnd GiveTurnTo(int channel, int process, int patience, int ceiling) {
  char turn = 0;
  if (send(channel, &turn, 1, MSG_NOSIGNAL) != 1) return {Answer::Gone};
  using Moment = std::chrono::steady_clock::time_point;
  const Moment given = std::chrono::steady_clock::now();
  const std::optional<Headway> start = MainThreadHeadway(process);
  // The samples of the last `patience` seconds, the oldest first.
  std::deque<std::pair<Moment, Headway>> samples;
  if (start) samples.emplace_back(given, *start);
  const auto window = std::chrono::seconds(patience);
  const int sliceMs = std::min(patience * 1000, 1000);
  for (;;) {
    const Answer answer = AwaitTurn(channel, sliceMs);
    if (answer != Answer::Silent) return {answer};
    const Moment now = std::chrono::steady_clock::now();
    if (now - given >= std::chrono::seconds(ceiling)) {
      return {Answer::Silent, fmt::format("kept its turn for {} s, the most that a turn may last", ceiling)};
    }
    const std::optional<Headway> headway = MainThreadHeadway(process);
    if (!headway) {
      if (now - given >= window) return {Answer::Silent, fmt::format("kept its turn for {} s", patience)};
      continue;
    }
    if (start && headway->processorSeconds - start->processorSeconds >= patience) {
      return {Answer::Silent, fmt::format("spent {} s of processor time in its turn", patience)};
    }
    samples.emplace_back(now, *headway);
    while (samples.size() > 1 && now - samples[1].first >= window)
      samples.pop_front();
    const auto& [then, before] = samples.front();
    if (now - then < window) continue;
    const bool readIn = headway->pagesReadIn > before.pagesReadIn;
    const double share =
        (headway->processorSeconds - before.processorSeconds + headway->readySeconds - before.readySeconds) /
        std::chrono::duration<double>(now - then).count();
    if (!readIn && share < kLeastShareAtWork) {
      return {Answer::Silent, fmt::format("kept its turn for {} s doing nothing", patience)};
    }
  }
}

// Waits for the process to end, and kills it after `patience`.
void AwaitEnd(int process, std::chrono::seconds patience) {
  const auto end = std::chrono::steady_clock::now() + patience;
  while (waitpid(process, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(process, SIGKILL);
      waitpid(process, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string ReadLine(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::string line;
  std::getline(stream, line);
  return line;
}

// Prints at once, before any debugger, what each thread of the process is doing: its name, its state (R running or
// ready, S asleep, D in the disk's wait, T stopped) and what it sleeps in.
void PrintThreads(int process, std::string_view who) {
  std::string lines = fmt::format("{} ({}), its threads:\n", who, process);
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(fmt::format("/proc/{}/task", process), error)) {
    const std::string stat = ReadLine(task.path() / "stat");
    const size_t afterName = stat.rfind(')');
    const char state = afterName != std::string::npos && afterName + 2 < stat.size() ? stat[afterName + 2] : '?';
    lines += fmt::format("  {} {} {} in {}, call {}\n", task.path().filename().string(), ReadLine(task.path() / "comm"),
                         state, ReadLine(task.path() / "wchan"), ReadLine(task.path() / "syscall"));
  }
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, lines.data(), lines.size());
}

// Has the debugger, where the machine has one, print the stack of every thread of each process to the test's output,
// one process after the other: what a stuck main thread waits for is often another thread, or another process. The
// debuggers run side by side, as reading the symbols takes each of them long on a loaded machine.
void PrintEveryStack(const std::vector<int>& processes) {
  struct Debugger {
    pid_t process = 0;
    std::filesystem::path output;
  };
  std::vector<Debugger> debuggers;
  for (const int process : processes) {
    const std::string id = std::to_string(process);
    Debugger debugger{.output = TestFolders::Temporary() / ("stacks-" + id + ".txt")};
    const std::string output = debugger.output.string();
    const char* arguments[] = {"gdb",
                               "-nx",
                               "-batch",
                               "-iex",
                               "set debuginfod enabled off",
                               "-iex",
                               "set auto-load off",
                               "-p",
                               id.c_str(),
                               "-ex",
                               "thread apply all bt",
                               nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawnp(&debugger.process, "gdb", &actions, nullptr, const_cast<char**>(arguments), environ) == 0) {
      debuggers.push_back(std::move(debugger));
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  const auto end = std::chrono::steady_clock::now() + kDebuggerSeconds;
  for (const Debugger& debugger : debuggers) {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(end - std::chrono::steady_clock::now());
    AwaitEnd(debugger.process, std::max(left, std::chrono::seconds(1)));
    std::ifstream stream(debugger.output);
    const std::string printed((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::fprintf(stdout, "%s\n", printed.c_str());
    std::fflush(stdout);
  }
}

// In a script's process, when the conductor finds it stuck: prints where the main thread stands, and ends.
void PrintWhereItStands(int) {
  constexpr char kHeading[] = "This script's process kept its turn too long. Its main thread stands at:\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kHeading, sizeof(kHeading) - 1);
#ifdef QUENZO_SANITIZER_STACKS
  __sanitizer_print_stack_trace();
#else
  void* frames[64];
  backtrace_symbols_fd(frames, backtrace(frames, std::size(frames)), STDERR_FILENO);
#endif
  _exit(1);
}

// In a script's process whose line to the conductor has closed: ends it, as one that did not play to its end unless
// it is in the background.
[[noreturn]] void CutOff() {
  std::fflush(nullptr);
  _exit(testing::Test::HasFailure() ? 1 : kLineCut);
}

const char* FindCue(const std::string& name) {
  return std::strstr(cueBoard, ("\n" + name + "=").c_str());
}

[[noreturn]] void Perform(const std::function<void()>& script) {
  std::signal(SIGQUIT, &PrintWhereItStands);
  char turn = 0;
  if (recv(conductor, &turn, 1, 0) != 1) CutOff();
  try {
    script();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  FrameLoop::Shutdown();
  Troupe::Vanish();
}

}  // namespace

struct Troupe::Errand {
  void (*run)(void* closure);
  alignas(std::max_align_t) std::byte closure[kLargestClosure];
};

Troupe::Errand& Troupe::SharedErrand() {
  static void* memory = mmap(nullptr, sizeof(Errand), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return *static_cast<Errand*>(memory);
}

void Troupe::AskConductor(void (*run)(void* closure), const void* closure, size_t size) {
  SharedErrand().run = run;
  std::memcpy(SharedErrand().closure, closure, size);
  if (PassTurn(conductor) != Answer::Back) CutOff();
}

// Lets the member play one frame, running its errands on the way. False when it has ended, or got stuck and was
// stopped.
bool Troupe::GiveTurn(Member& member) {
  for (;;) {
    const TurnEnd end = GiveTurnTo(member.channel, member.process, turnPatience, turnCeiling);
    switch (end.answer) {
      case Answer::Gone:
        return false;
      case Answer::Silent:
        Stop(member, end.how);
        stuck = true;
        return false;
      case Answer::Back:
        break;
    }
    const auto errand = std::exchange(SharedErrand().run, nullptr);
    if (!errand) return true;
    errand(SharedErrand().closure);
  }
}

// Ends a member stuck in its turn as `how` says, once it has printed where it stands, and where the others stand.
void Troupe::Stop(Member& member, const std::string& how) {
  const std::string what(member.doing, strnlen(member.doing, kDoingBytes));
  const std::string stuckHow =
      fmt::format("A script's process ({}) {}{}", member.process, how, what.empty() ? "" : ", while " + what);
  // Said at once: the stacks may take minutes, and the test's own time may run out before they are printed.
  const std::string announcement = stuckHow + ". Where the troupe's threads stand:\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, announcement.data(), announcement.size());
  PrintThreads(member.process, "The script's process that kept its turn");
  std::vector<int> processes{member.process};
  for (const Member& other : members) {
    if (other.process == 0 || &other == &member) continue;
    PrintThreads(other.process, "Another script's process");
    processes.push_back(other.process);
  }
  PrintThreads(getpid(), "The conductor, where the server lives");
  PrintEveryStack(processes);
  const int process = std::exchange(member.process, 0);
  // To the main thread, whichever thread the process is waiting in.
  syscall(SYS_tgkill, process, process, SIGQUIT);
  AwaitEnd(process, kLastWords);
  shutdown(member.channel, SHUT_RDWR);
  close(member.channel);
  ADD_FAILURE() << stuckHow << ", and was ended; where its threads stood is printed above";
}

void Troupe::Run(const std::function<void()>& betweenFrames) {
  Loopback::SetOnly(true);
  if (!Clock::IsSimulated()) Clock::Simulate(DateTime::UtcNow());
  SharedErrand().run = nullptr;
  cueBoard =
      static_cast<char*>(mmap(nullptr, kCueBoardBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  const size_t doingBytes = std::max<size_t>(members.size(), 1) * kDoingBytes;
  char* const doings =
      static_cast<char*>(mmap(nullptr, doingBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  for (size_t index = 0; index < members.size(); ++index) {
    members[index].doing = doings + index * kDoingBytes;
    Launch(members[index]);
  }

  const auto isPlaying = [](const Member& member) { return member.process != 0 && !member.background; };
  stuck = false;
  while (!stuck && std::ranges::any_of(members, isPlaying)) {
    for (Member& member : members) {
      if (member.process != 0 && !GiveTurn(member)) Finish(member);
      if (stuck) break;
    }
    Clock::Advance(kFrameSeconds);
    if (betweenFrames) betweenFrames();
  }
  for (Member& member : members)
    member.cutOff = stuck;
  std::ranges::for_each(members, Finish);
  munmap(cueBoard, kCueBoardBytes);
  munmap(doings, doingBytes);
}

void Troupe::Launch(Member& member) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  std::fflush(nullptr);
  member.process = fork();
  if (member.process == 0) {
    // What the open profile holds goes as its owner closes it; whatever else the conductor has open, a server's
    // sockets above all, must close when it closes them. The line stands above the numbers that those held, which
    // the objects inherited from the conductor may close again: the profile's lock was first among them, and with it
    // went the line, and the script ended there as though it had played to its end.
    Profile::Close();
    conductor = dup2(ends[1], kConductorLine);
    if (conductor < 0) {
      std::perror("the line to the conductor");
      _exit(kLineCut);
    }
    close_range(STDERR_FILENO + 1, conductor - 1, 0);
    close_range(conductor + 1, ~0u, 0);
    doing = member.doing;
    Perform(member.script);
  }
  close(ends[1]);
  member.channel = ends[0];
}

void Troupe::Finish(Member& member) {
  if (member.process == 0) return;
  shutdown(member.channel, SHUT_RDWR);
  close(member.channel);
  int status = 0;
  waitpid(std::exchange(member.process, 0), &status, 0);
  if (member.mortal && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return;
  const bool lineCut = WIFEXITED(status) && WEXITSTATUS(status) == kLineCut;
  // The conductor lets a script in the background go once the others have ended, wherever it stands, and all of them
  // once one is stuck.
  if ((member.background || member.cutOff) && lineCut) return;
  EXPECT_FALSE(lineCut) << "a script's line to the conductor was cut before it ended: it did not play to its end";
  if (!lineCut) EXPECT_EQ(status, 0) << "a script failed or crashed";
}

void Troupe::Step() {
  if (PassTurn(conductor) != Answer::Back) CutOff();
  FrameLoop::Step(kFrameSeconds);
  // As the program's loop does; nothing happens unless the run draws every frame.
  Display::Present();
}

void Troupe::StepFor(float seconds) {
  const double end = Clock::Seconds() + seconds;
  while (Clock::Seconds() < end) {
    Step();
  }
}

void Troupe::StepUntil(const std::string& what, const std::function<bool()>& condition) {
  const double end = Clock::Seconds() + kPatienceSeconds;
  while (!condition()) {
    if (Clock::Seconds() > end) throw std::runtime_error("waited in vain for " + what);
    Step();
  }
}

void Troupe::Cue(const std::string& name, const std::string& text) {
  const std::string line = "\n" + name + "=" + text;
  std::strncat(cueBoard, line.c_str(), kCueBoardBytes - std::strlen(cueBoard) - 1);
}

bool Troupe::IsCued(const std::string& name) {
  return FindCue(name) != nullptr;
}

std::string Troupe::AwaitCue(const std::string& name) {
  StepUntil("the cue " + name, [&] { return IsCued(name); });
  const char* text = std::strchr(FindCue(name), '=') + 1;
  return {text, std::strcspn(text, "\n")};
}

namespace {

void Say(std::string_view what) {
  if (doing == nullptr) return;
  const size_t length = std::min(what.size(), kDoingBytes - 1);
  std::memcpy(doing, what.data(), length);
  doing[length] = '\0';
}

}  // namespace

Troupe::Doing::Doing(std::string_view what) : before(doing != nullptr ? doing : "") {
  Say(what);
}

Troupe::Doing::~Doing() {
  Say(before);
}

void Troupe::Vanish() {
  std::fflush(nullptr);
  _exit(testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace quenzo
