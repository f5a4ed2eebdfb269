#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

struct SampleMemento;

// In a test build, a frame that took longer than the threshold logs a report: the frame, the stall, the scene and how
// many live components of each kind there are, so that the cause can be found in the device's log.
class FrameStallCensus : public ScriptBehaviour {
 public:
  // A type's name and how many of it are live.
  struct TypeCount {
    std::string name;
    int count = 0;
  };

  static constexpr int kMostLines = 0x7FFF;  // Of one report on Android, whose log cuts longer lines.
  static constexpr char kMoreFollows[] = "(more follows)";
  static constexpr char kContinued[] = "(continued)";

  static void Describe(Schema<FrameStallCensus>& schema);

  static void LogReport(const SampleMemento& report);
  // The census as lines, the largest count first.
  static std::vector<std::string> Census();
  // The reports a census makes: one, or on Android chunks of at most kMostLines lines.
  static std::vector<std::vector<std::string>> Chunks(std::vector<std::string> lines, bool android);

  float threshold = 1;  // Seconds.

 private:
  void Awake() override;
  void Update() override;
};

}  // namespace quenzo
