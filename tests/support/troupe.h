#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo {

// Runs several scripts, each in a process of its own with a bare engine, frame by frame in lockstep on the simulated
// clock. A script's failed expectations, exceptions and logged errors fail the test.
class Troupe {
 public:
  static constexpr float kFrameSeconds = 1.f / 30;
  // How long, in the machine's time, a script's process may keep the turn with its main thread doing next to nothing
  // (reading no page in, and running or ready to run for less than a fiftieth of the time), or how much processor
  // time that thread may spend in one turn. One that does either is stuck: every process of the troupe is made to
  // print where its threads stand, the stuck one is ended, the test fails saying what its script was doing, and the
  // others are ended with it. A turn that a machine short of memory or cores only slows, whose thread runs, stands in
  // line for a core and waits for its pages by turns, goes on.
  static constexpr int kTurnPatienceSeconds = 120;
  // How long, in the machine's time, a turn may last however its main thread makes headway: one that polls at a few
  // hundredths of a core, or spins on a sliver of a loaded machine, would go on until the test's own time ran out and
  // it was killed with nothing printed. The stuck turn's stacks take up to five minutes more to print.
  static constexpr int kTurnCeilingSeconds = 180;

  // The test ends when every script has, the background ones aside.
  void Add(std::function<void()> script) { members.push_back({std::move(script), false}); }
  void AddBackground(std::function<void()> script) { members.push_back({std::move(script), true}); }
  // A script that may end by a SIGKILL, as a player's device may die at any moment.
  void AddMortal(std::function<void()> script) { members.push_back({std::move(script), false, true}); }
  // The conductor, which is the test's own process, does `betweenFrames` after each round.
  void Run(const std::function<void()>& betweenFrames = {});
  // In place of kTurnPatienceSeconds; the ceiling is kept at least half as long again.
  void set_turnPatience(int seconds) {
    turnPatience = seconds;
    turnCeiling = std::max(turnCeiling, seconds + seconds / 2);
  }
  // In place of kTurnCeilingSeconds.
  void set_turnCeiling(int seconds) { turnCeiling = seconds; }

  // ---- For the scripts

  static void Step();
  static void StepFor(float seconds);
  // Throws if it takes more than two minutes.
  static void StepUntil(const std::string& what, const std::function<bool()>& condition);

  // Cues order the scripts without using the network, and can carry a text.
  static void Cue(const std::string& name, const std::string& text = {});
  static bool IsCued(const std::string& name);
  static std::string AwaitCue(const std::string& name);

  // Has the conductor run `work`, and waits for that. The closure travels as its bytes, so it may capture plain values
  // and whatever existed before Run.
  template <class Work>
  static void InConductor(Work work) {
    static_assert(std::is_trivially_copyable_v<Work> && sizeof(Work) <= kLargestClosure);
    AskConductor([](void* closure) { (*static_cast<Work*>(closure))(); }, &work, sizeof(work));
  }

  // Ends the process as a crash would: nobody is told.
  [[noreturn]] static void Vanish();

  // Says what the script's process is doing while it lasts, for the test to tell should the process get stuck in it.
  class Doing {
   public:
    explicit Doing(std::string_view what);
    ~Doing();
    Doing(const Doing&) = delete;
    Doing& operator=(const Doing&) = delete;

   private:
    std::string before;
  };

 private:
  static constexpr size_t kLargestClosure = 256;
  struct Errand;

  struct Member {
    std::function<void()> script;
    bool background = false;
    bool mortal = false;
    // Ended by the conductor before its script did, with the others of a troupe that a stuck member stopped.
    bool cutOff = false;
    int process = 0;
    int channel = -1;
    // What its script says it is doing, in memory shared with its process.
    char* doing = nullptr;
  };

  static Errand& SharedErrand();
  static void AskConductor(void (*run)(void* closure), const void* closure, size_t size);
  bool GiveTurn(Member& member);
  static void Launch(Member& member);
  static void Finish(Member& member);
  void Stop(Member& member, const std::string& how);

  std::vector<Member> members;
  int turnPatience = kTurnPatienceSeconds;
  int turnCeiling = kTurnCeilingSeconds;
  bool stuck = false;
};

}  // namespace quenzo
