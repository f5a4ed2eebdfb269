// Hands work from any thread to the one that runs the game.
#pragma once

#include <functional>

namespace quenzo {

class MainThread {
 public:
  static bool IsCurrent();
  // Runs in the next frame, in the order posted. An exception is logged and costs only that piece of work.
  static void Post(std::function<void()> work);
  // At once on the main thread; otherwise as `Post`.
  static void Run(std::function<void()> work);
  // Called once a frame. What is posted meanwhile waits for the next call.
  static void RunPosted();
};

}  // namespace quenzo
