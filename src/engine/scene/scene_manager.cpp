/*
 * Queues scene loads and carries them out in the order asked. Requests go into Pending; each call
 * of AdvanceLoads moves the front one's progress along or, once it is ready and allowed, has
 * Activate bring in the scene. A scene can be made beforehand with BuildAhead, and the next Single
 * load either uses it or destroys it. Scenes go by their base name, without the folder.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/resource_index.h"

namespace quenzo {
namespace {

// Progress rests here until activation is allowed; it becomes 1 only after Activate has run.
constexpr float kReadyProgress = 0.9f;
// A background load shows its screen for a few frames before the work stalls one.
constexpr float kProgressPerFrame = 0.3f;

std::string activeScene;

// A scene built ahead of its load, not yet woken.
struct BuiltAhead {
  std::string name;
  Ref<GameObject> holder;
};
BuiltAhead builtAhead;

Ref<GameObject> TakeBuiltAhead(std::string_view name) {
  // Empties the slot in every case, so a scene built for another name does not outlast the next
  // Single load.
  BuiltAhead taken = std::exchange(builtAhead, {});
  if (!taken.holder) return nullptr;
  if (taken.name == name) return taken.holder;
  DestroyImmediate(taken.holder);
  return nullptr;
}

std::string ResourceOf(std::string_view scene) {
  // Scenes in different folders may share a base name; the first in the order of Names is taken.
  for (const std::string& resource : Resources::Names(kSceneKind)) {
    if (BaseName(resource) == scene) return resource;
  }
  return "";
}

void DestroyOldScene() {
  // Walks a copy, because destroying objects changes the list of roots. Destroying one root may
  // also destroy or reparent a later one, hence the tests.
  for (const Ref<Transform>& root : std::vector(GameObject::Roots())) {
    if (root && !root->parent() && !root->gameObject()->survivesSceneLoads) DestroyImmediate(root->gameObject());
  }
}

}  // namespace

struct SceneManager::PendingLoad {
  std::string name;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> operation;
};

std::vector<SceneManager::PendingLoad>& SceneManager::Pending() {
  static std::vector<PendingLoad> pending;
  return pending;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  LoadSceneAsync(name, mode);
  // Whatever was asked for earlier is finished first.
  for (const PendingLoad& load : Pending()) {
    // Lets the next AdvanceLoads finish these without counting frames, even those whose caller was
    // holding back activation.
    load.operation->fraction = kReadyProgress;
    load.operation->allowSceneActivation = true;
  }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (!Exists(name)) throw ArgumentError(fmt::format("there is no scene '{}'", name));
  // Only the last request is compared: A, A queues one load, but A, B, A queues three.
  const bool repeats = !Pending().empty() && Pending().back().name == name && Pending().back().mode == mode;
  if (!repeats) Pending().push_back({std::string(name), mode, std::make_shared<AsyncOperation>()});
  return Pending().back().operation;
}

void SceneManager::AdvanceLoads() {
  // A load that a waking scene asks for waits for the next frame.
  for (size_t left = Pending().size(); left > 0; --left) {
    AsyncOperation& operation = *Pending().front().operation;
    if (operation.fraction < kReadyProgress) {
      // From 0 this takes three calls, to 0.3, 0.6 and 0.9; the fourth can activate.
      operation.fraction = std::min(operation.fraction + kProgressPerFrame, kReadyProgress);
      return;
    }
    // A load that is held back also holds up those queued behind it.
    if (!operation.allowSceneActivation) return;
    // The copy keeps the operation alive after the erase. As the entry is gone before Activate
    // runs, a request made by the waking scene is queued as a new load, even for the same scene
    // and mode.
    const PendingLoad load = Pending().front();
    Pending().erase(Pending().begin());
    Guard(nullptr, "loading the scene " + load.name, [&] { Activate(load); });
    operation.fraction = 1;
    operation.done = true;
  }
}

GameObject& SceneManager::BuildAhead(std::string_view name) {
  if (!Exists(name)) throw ArgumentError(fmt::format("there is no scene '{}'", name));
  // The slot is cleared first, so it stays empty if BuildScene throws.
  if (const Ref<GameObject> stale = std::exchange(builtAhead, {}).holder) DestroyImmediate(stale);
  builtAhead = {std::string(name), BuildScene(ResourceOf(name))};
  return *builtAhead.holder;
}

void SceneManager::Activate(const PendingLoad& load) {
  // Built first, so that a faulty file leaves the old scene standing.
  Ref<GameObject> holder = load.mode == LoadSceneMode::Single ? TakeBuiltAhead(load.name) : nullptr;
  if (!holder) holder = BuildScene(ResourceOf(load.name));
  if (load.mode == LoadSceneMode::Single) {
    // At this point the old scene's objects still exist and ActiveSceneName still gives its name.
    SceneUnloading().Raise(activeScene);
    DestroyOldScene();
    activeScene = load.name;
    Time::levelStart = Time::gameClock;
  }
  GameObject::ReleaseChildrenIntoScene(holder);
  SceneLoaded().Raise(load.name);
  if (load.mode == LoadSceneMode::Additive) return;

  // A level's number is its position in SceneNames, so it can shift when scenes are added to the
  // index.
  const int level = static_cast<int>(std::ranges::find(SceneNames(), load.name) - SceneNames().begin());
  for (const Ref<ScriptBehaviour>& script : FindObjectsOfType<ScriptBehaviour>()) {
    // An earlier handler may have destroyed this script, hence the test.
    if (script) Guard(script.Get(), "OnLevelWasLoaded", [&] { script->OnLevelWasLoaded(level); });
  }
  // Comes last, when the new scene already refers to the assets it shares with the old one.
  Lifetime::CollectAssets();
}

const std::string& SceneManager::ActiveSceneName() {
  return activeScene;
}
bool SceneManager::IsLoading() {
  return !Pending().empty();
}
bool SceneManager::Exists(std::string_view name) {
  return std::ranges::count(SceneNames(), name) > 0;
}

const std::vector<std::string>& SceneManager::SceneNames() {
  static std::vector<std::string> names;
  static size_t indexedResources = 0;
  // The list is rebuilt only when the number of indexed resources has changed, of whatever kind
  // they are.
  if (const size_t count = ResourceIndex::Get().size(); std::exchange(indexedResources, count) != count) {
    names.clear();
    for (const std::string& resource : Resources::Names(kSceneKind)) {
      names.emplace_back(BaseName(resource));
    }
  }
  return names;
}

Event<const std::string&>& SceneManager::SceneUnloading() {
  static Event<const std::string&> event;
  return event;
}

Event<const std::string&>& SceneManager::SceneLoaded() {
  static Event<const std::string&> event;
  return event;
}

}  // namespace quenzo
