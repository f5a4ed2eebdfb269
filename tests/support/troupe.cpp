#include "support/troupe.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "engine/base/clock.h"
#include "engine/base/loopback.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

constexpr size_t kCueBoardBytes = 4096;
constexpr double kPatienceSeconds = 120;

// Lines of "name=text", in memory that all the processes share. Only one of them runs at a time.
char* cueBoard = nullptr;
// In a script's process: its line to the conductor.
int conductor = -1;

// Hands the turn to the other end and waits to get it back. False if that end has gone.
bool PassTurn(int channel) {
  char turn = 0;
  return send(channel, &turn, 1, MSG_NOSIGNAL) == 1 && recv(channel, &turn, 1, 0) == 1;
}

const char* FindCue(const std::string& name) {
  return std::strstr(cueBoard, ("\n" + name + "=").c_str());
}

[[noreturn]] void Perform(const std::function<void()>& script) {
  char turn = 0;
  if (recv(conductor, &turn, 1, 0) != 1) Troupe::Vanish();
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
  if (!PassTurn(conductor)) Vanish();
}

// Lets the member play one frame, running its errands on the way. False when it has ended.
bool Troupe::GiveTurn(const Member& member) {
  while (PassTurn(member.channel)) {
    const auto errand = std::exchange(SharedErrand().run, nullptr);
    if (!errand) return true;
    errand(SharedErrand().closure);
  }
  return false;
}

void Troupe::Run(const std::function<void()>& betweenFrames) {
  Loopback::SetOnly(true);
  if (!Clock::IsSimulated()) Clock::Simulate(DateTime::UtcNow());
  SharedErrand().run = nullptr;
  cueBoard =
      static_cast<char*>(mmap(nullptr, kCueBoardBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  std::ranges::for_each(members, Launch);

  const auto isPlaying = [](const Member& member) { return member.process != 0 && !member.background; };
  while (std::ranges::any_of(members, isPlaying)) {
    for (Member& member : members) {
      if (member.process != 0 && !GiveTurn(member)) Finish(member);
    }
    Clock::Advance(kFrameSeconds);
    if (betweenFrames) betweenFrames();
  }
  std::ranges::for_each(members, Finish);
  munmap(cueBoard, kCueBoardBytes);
}

void Troupe::Launch(Member& member) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  std::fflush(nullptr);
  member.process = fork();
  if (member.process == 0) {
    // Whatever else the conductor has open, a server's sockets above all, must close when it closes them.
    conductor = dup2(ends[1], STDERR_FILENO + 1);
    close_range(conductor + 1, ~0u, 0);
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
  EXPECT_EQ(status, 0) << "a script failed or crashed";
}

void Troupe::Step() {
  if (!PassTurn(conductor)) Vanish();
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

void Troupe::Vanish() {
  std::fflush(nullptr);
  _exit(testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace quenzo
