// The real game, started and timed the way a player's device runs it, for the benchmarks that measure play.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/launch/launch.h"
#include "support/frame_statistics.h"

namespace quenzo {

// Timings of the frames of this process, taken by hooks at the two ends of the frame and of its drawing, from
// `Start` until `Stop`. Presents each frame when the display draws.
class FrameTimes {
 public:
  // In a profiled run (scripts/bench --profile) the sampler runs from `Start` to `Stop`, which writes each frame
  // beside its record with what `eventsOfFrame` says happened in it.
  static void Start();
  static void Stop(const std::function<std::string(size_t)>& eventsOfFrame = {});

  // In milliseconds: whole frames with their presentation, and the same without drawing.
  static const std::vector<double>& frames();
  static const std::vector<double>& logic();
  // The processor time that the game's thread spent on each frame without drawing: on a busy machine, the figure that
  // its waits for a core leave alone.
  static const std::vector<double>& logicProcessorTime();
  // How many of each frame's draws had a mix of state that the run had not drawn before.
  static const std::vector<int>& newDrawStates();

  // What a frame's drawing was made of, to tell a frame that had more to draw from one that waited for a core.
  struct Drawing {
    double submitting = 0;           // The drawing phase, in which the game's thread hands the draws to the renderer.
    double submittingProcessor = 0;  // The game thread's processor time in it.
    long submittingPageFaults = 0;   // The game thread's page faults in it, each a fresh page for the renderer.
    double presenting = 0;           // Waiting for the renderer's threads to finish the picture.
    double threadsRunning = 0;       // Processor time of all the process's threads, the renderer's with the game's.
    double threadsWaiting = 0;       // Time that those threads were ready to run and waited for a core.
    int drawCalls = 0;
    int triangles = 0;
    bool drew = false;  // False in a frame that left the last picture on the screen.
  };
  // In milliseconds. The threads' times run from the end of the frame before, as nothing of the process runs between
  // frames but the turn-taking.
  static const std::vector<Drawing>& drawing();

  // The game thread's processor time in each part of a frame without drawing, in milliseconds, from hooks at the
  // edges of the frame's phases.
  struct Work {
    double input = 0;
    double network = 0;       // Messages and finished requests.
    double fixedScripts = 0;  // FixedUpdate and the routines of the fixed steps.
    double physics = 0;       // The physics phase of every fixed step, with its contact and trigger messages.
    double updates = 0;       // Update, delayed calls, the frame's routines and new behaviours' Start.
    double animation = 0;     // Navigation, animation, tweens and LateUpdate.
    double layout = 0;        // The interface's layout.
    double rest = 0;          // After the drawing: end-of-frame routines and destruction.
    int fixedSteps = 0;
  };
  static const std::vector<Work>& work();
  // One line of a frame's parts, for the benchmark's account.
  static std::string Describe(const Work& parts);
  // Prints how many draws and triangles the frames that drew had: the fewest, the median and the most.
  static void PrintDrawSpread(std::string_view frames);
};

// The peak resident memory of this process, in megabytes, leaving out what was done through OutsideThePeak.
double PeakResidentMegabytes();
// The same with everything.
double WholePeakResidentMegabytes();
// Does something that the benchmark needs for itself, such as a screenshot, whose memory is then left out of
// PeakResidentMegabytes: it reads the peak before, and has the kernel start the peak again from what is resident after.
void OutsideThePeak(const std::function<void()>& work);

// Opens the profile in a folder and starts the game in `scene` against `server`, past the training unless
// `fresh`. Drawing goes to a 1280x720 offscreen frame when `draws`, else nothing is drawn.
struct Launch {
  ServerAddress server;
  // When set, the server is started with it on a thread of its own while the display opens, as the program starts
  // its own, and the address that it answers stands for `server`.
  std::function<ServerAddress()> startServer;
  std::string scene;
  bool draws = false;
  // Opens the sound device after the game's start, as the program does; a machine without one runs silent.
  bool sound = false;
  bool fresh = false;
  // Reached already, with all the levels before it.
  int level = 1;
  // A new one when empty.
  std::filesystem::path folder;
};
void StartGame(const Launch& launch);

}  // namespace quenzo
