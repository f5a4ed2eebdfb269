#pragma once

#include "engine/base/event.h"

namespace quenzo {

// The places in a frame where the engine's modules do their work.
enum class FramePhase {
  Input,       // Window events, then the event camera.
  Network,     // Messages, finished requests and other work handed to the main thread.
  Physics,     // In each fixed step, after FixedUpdate.
  Navigation,  // After Update, delayed calls and routines.
  Animation,
  Tweens,
  Layout,  // After LateUpdate.
  Draw,
  Audio,
  Flush,  // Last, after end-of-frame routines and destruction.
};

// A module's standing place in the frame, declared as a constant in its source file. Within a phase, lower orders run
// first.
class FrameHook {
 public:
  FrameHook(FramePhase phase, void (*work)(), int order = 0);
};

// Runs frames. One is: a pending scene load, input, network, Start of new behaviours, fixed steps, Update, delayed
// calls, routines, navigation, animation, tweens, LateUpdate, layout, drawing, audio, end-of-frame routines and
// destruction.
class FrameLoop {
 public:
  static constexpr float kDefaultStep = 1.f / 60;

  // One frame of that length on the simulated clock, which it switches on if need be and advances.
  static void Step(float seconds = kDefaultStep);

  // Frames of the default length until that much time has passed.
  static void StepFor(float seconds);

  // One frame, as long as the clock says has passed since the last.
  static void RunFrame();

  // Calls OnGUI on every behaviour that has one, after `beforeEach`; for the immediate-mode module.
  static void RunGuiPass(void (*beforeEach)() = nullptr);

  // Tells the scripts, then raises PauseChanged so that stores flush what the scripts have just saved.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);

  // Asks the program to end after this frame.
  static void Quit();
  static bool IsQuitRequested();

  // The program's last act: sends the pause, then OnApplicationQuit, then raises Quitting.
  static void Shutdown();
  static bool IsShuttingDown();

  static Event<bool>& PauseChanged();
  static Event<>& Quitting();

 private:
  static void RunFrame(float seconds);
  static void AdvanceClocks(float seconds);
  static void RunFixedSteps();
};

}  // namespace quenzo
