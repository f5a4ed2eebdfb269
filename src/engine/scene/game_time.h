#pragma once

namespace quenzo {

// The frame's clocks, in seconds. Game time is scaled; during a fixed step time() and deltaTime() are the step's.
class Time {
 public:
  static float time() { return static_cast<float>(inFixedStep ? fixedClock : gameClock); }
  static float deltaTime() { return inFixedStep ? fixedDelta : gameDelta; }
  static float unscaledTime() { return static_cast<float>(unscaledClock); }
  static float unscaledDeltaTime() { return unscaledDelta; }
  static float timeSinceLevelLoad() { return static_cast<float>(gameClock - levelStart); }
  static float fixedTime() { return static_cast<float>(fixedClock); }
  static float fixedDeltaTime() { return fixedDelta; }
  static int frameCount() { return frames; }

  // Unlike the others, this one moves during a frame, unless the clock is simulated.
  static float realtimeSinceStartup() { return static_cast<float>(realtimeAsDouble()); }
  static double realtimeAsDouble();
  static double timeAsDouble() { return gameClock; }

  static float timeScale() { return scale; }
  static void set_timeScale(float value) { scale = value < 0 ? 0 : value; }

 private:
  friend class FrameLoop;
  friend class SceneManager;

  static inline double gameClock = 0;
  static inline double unscaledClock = 0;
  static inline double fixedClock = 0;
  static inline double levelStart = 0;
  static inline float gameDelta = 0;
  static inline float unscaledDelta = 0;
  static inline float fixedDelta = 0.02f;
  static inline float scale = 1;
  static inline int frames = 0;
  static inline bool inFixedStep = false;
};

}  // namespace quenzo
