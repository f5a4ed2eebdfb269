#include "game/match/network/state_playback.h"

#include <algorithm>

namespace quenzo {

namespace {

constexpr float kCatchUpFactor = 1.5f;
constexpr double kLongestGap = 4;

}  // namespace

bool StatePlayback::Push(const PoseSample& sample) {
  std::shift_right(buffer.begin(), buffer.end(), 1);
  buffer.front() = sample;
  if (!resync || Oldest().time <= playbackTime) return false;
  resync = false;
  playbackTime = Oldest().time;
  return true;
}

void StatePlayback::RestartAt(double time) {
  resync = true;
  playbackTime = time;
}

StatePlayback::Step StatePlayback::Advance(float deltaTime, bool skipGaps) {
  const double step = playbackTime + deltaTime < Oldest().time ? kCatchUpFactor * deltaTime : deltaTime;
  const double target = playbackTime + step;
  size_t ahead = 0;
  for (size_t index = 0; index < buffer.size() && buffer[index].time > playbackTime; ++index)
    ahead = index;
  // The clock has reached the newest state: from the next frame the copy waits for fresh ones.
  if (ahead == 0) resync = true;
  const PoseSample& next = buffer[ahead];
  if (ahead >= 1 && skipGaps && next.time - playbackTime > kLongestGap) {
    playbackTime = buffer[ahead - 1].time;
    return {buffer[ahead - 1], 1};
  }
  // Two states sent at the same moment leave nothing to divide by: the copy goes straight to the later.
  const double span = next.time - playbackTime;
  const float fraction = span > 0 ? static_cast<float>(std::clamp((target - playbackTime) / span, 0.0, 1.0)) : 1;
  playbackTime = target;
  return {next, fraction};
}

StatePlayback::Step StatePlayback::SnapToOldest() {
  playbackTime = Oldest().time;
  return {Oldest(), 1};
}

}  // namespace quenzo
