// A sampling profile of the timed frames, taken when the benchmark is run with QUENZO_BENCH_PROFILE naming a folder
// (scripts/bench --profile). The sampler is started on the game's thread, or on all the threads of its process, as
// the timing starts, with its events off; it is switched on for the timed frames only and ended as the timing stops.
// Every edge of a frame's phases is written beside it on the same clock as the samples, so that the summary
// (scripts/profile) can tell each sample's frame and phase, and give the slowest frames their own account.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quenzo {

class FrameProfile {
 public:
  // The parts of a frame that a sample can fall in, in the order the frame runs them, and the time between frames,
  // which is the benchmark's own and the turns of the other games.
  enum class Phase : uint8_t {
    Input,
    Network,
    FixedScripts,
    Physics,
    Updates,
    Animation,
    Layout,
    Drawing,
    AfterDrawing,
    Presenting,
    Between,
  };

  // Whether this run is profiled, as its environment says.
  static bool Wanted();
  // Starts the sampler on the calling thread (or its whole process), with its events off, and waits until it is
  // ready; then switches it on. Throws if it cannot be started.
  static void Start();
  static bool On() { return on; }
  // Where frame `frame` of the timing passes into `phase`, now.
  static void Mark(size_t frame, Phase phase);
  // The last mark, if it said `from`, was of `to`: what follows the network phase or a fixed step is that step's
  // scripts only if another step comes, and otherwise the updates, which only the next edge tells.
  static void Relabel(Phase from, Phase to);
  // What each frame was, in one line each: its figures, and what happened in it.
  struct Frame {
    double milliseconds = 0;
    double logic = 0;
    double logicProcessor = 0;
    double drawingProcessor = 0;
    int drawCalls = 0;
    int triangles = 0;
    std::string events;
  };
  // Switches the sampler off, ends it and writes the frames and their marks beside its record.
  static void Stop(const std::vector<Frame>& frames);

 private:
  struct Edge {
    uint32_t frame;
    Phase phase;
    int64_t nanoseconds;
  };
  static inline bool on = false;
  static inline std::vector<Edge> edges;
};

}  // namespace quenzo
