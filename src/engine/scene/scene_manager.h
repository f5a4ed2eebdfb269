#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"

namespace quenzo {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A scene load under way; a routine can co_await it.
class AsyncOperation {
 public:
  // While this is false the load stops at a progress of 0.9.
  bool allowSceneActivation = true;

  bool isDone() const { return done; }
  float progress() const { return fraction; }

 private:
  friend class SceneManager;

  bool done = false;
  float fraction = 0;
};

// Loads scenes. A scene's name is the last part of its resource name, whatever folder it lies in. A load takes effect
// between frames: the old objects are destroyed, but for those that survive loads; the new ones wake; SceneLoaded and
// OnLevelWasLoaded follow, and then Start. An unknown name throws ArgumentError at the call.
class SceneManager {
 public:
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);

  // Builds the scene `name` now, not yet woken, for the next load of it to wake in place of building its own; a load of
  // another scene drops it. Behind a loading screen, this takes the building out of the frame that wakes the scene.
  // Returns the holder of the scene's objects, for work that can be done on them while they sleep.
  static GameObject& BuildAhead(std::string_view name);

  // Empty before the first load.
  static const std::string& ActiveSceneName();
  static bool IsLoading();

  static bool Exists(std::string_view name);
  // A scene's level number is its place in this list.
  static const std::vector<std::string>& SceneNames();

  // With the name of the scene that is about to go, and of the one that has woken.
  static Event<const std::string&>& SceneUnloading();
  static Event<const std::string&>& SceneLoaded();

 private:
  friend class FrameLoop;
  struct PendingLoad;

  static std::vector<PendingLoad>& Pending();
  static void AdvanceLoads();
  static void Activate(const PendingLoad& load);
};

}  // namespace quenzo
