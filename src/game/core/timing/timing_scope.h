#pragma once

#include <optional>
#include <string>

#include "engine/base/time_span.h"

namespace quenzo {

// Measures without logging: frames and seconds from its making to Stop, and a stopwatch between Start and Stop.
class TimingScope {
 public:
  explicit TimingScope(std::string name);

  void Start();
  void Stop();

  const std::string& get_Name() const { return name; }
  TimeSpan get_Elapsed() const;
  int get_ElapsedFrames() const { return elapsedFrames; }
  float get_ElapsedSeconds() const { return elapsedSeconds; }

 private:
  std::string name;
  int startFrame;
  float startTime;
  int elapsedFrames = 0;
  float elapsedSeconds = 0;
  TimeSpan stopwatch;
  std::optional<double> runningSince;
};

}  // namespace quenzo
