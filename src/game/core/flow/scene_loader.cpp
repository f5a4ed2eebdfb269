/*
 * Resolves a name or path against the catalogue, then loads the scene by its name with
 * `BeforeLoad` and `AfterLoad` raised around the load. The immediate and asynchronous forms differ
 * in when the second event comes. Because loading goes by name even when a path was given, names
 * must be unique, which `ValidateCatalogue` checks before it starts the history.
 */
#include "game/core/flow/scene_loader.h"

#include <algorithm>
#include <set>

#include "engine/base/errors.h"
#include "engine/base/text.h"

namespace quenzo {

QUENZO_REGISTER(SceneLoader);

SceneCatalogue SceneCatalogue::FromContentIndex() {
  SceneCatalogue catalogue;
  for (const std::string& path : Resources::Names("scene")) {
    // The name is the last part of the path: "menus/Results" gives "Results".
    catalogue.scenes.push_back({Text::Split(path, '/').back(), path});
  }
  return catalogue;
}

std::string SceneLoader::get_ActiveSceneName() {
  return SceneManager::ActiveSceneName();
}

const SceneRecord& SceneLoader::FindScene(std::string_view nameOrPath) const {
  // A slash anywhere selects the comparison with whole paths; a partial path matches nothing.
  const auto field = Text::Contains(nameOrPath, "/") ? &SceneRecord::path : &SceneRecord::name;
  const auto found = std::ranges::find(catalogue.scenes, nameOrPath, field);
  if (found == catalogue.scenes.end()) throw ArgumentError(fmt::format("There is no scene \"{}\"", nameOrPath));
  return *found;
}

void SceneLoader::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
  // The lookup throws for an unknown scene before any event is raised, so listeners hear only of
  // scenes in the catalogue.
  const SceneLoadArgs args{FindScene(nameOrPath).name, mode};
  BeforeLoad.Raise(args);
  SceneManager::LoadScene(args.sceneName, mode);
  AfterLoad.Raise(args);
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
  const SceneLoadArgs args{FindScene(nameOrPath).name, mode};
  BeforeLoad.Raise(args);
  const std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(args.sceneName, mode);
  // Returns to the caller without waiting; `AfterLoad` follows from the coroutine once the
  // operation completes.
  get_Instance()->StartCoroutine(AnnounceWhenDone(operation, args));
  return operation;
}

Routine SceneLoader::AnnounceWhenDone(std::shared_ptr<AsyncOperation> operation, SceneLoadArgs args) {
  co_await operation;
  AfterLoad.Raise(args);
}

void SceneLoader::ValidateCatalogue() {
  std::set<std::string> seen;
  std::set<std::string> repeated;
  for (const SceneRecord& scene : catalogue.scenes) {
    // `insert` reports false for a name already seen; the second set lists a name once, even if
    // three scenes share it.
    if (!seen.insert(scene.name).second) repeated.insert(scene.name);
  }
  if (!repeated.empty()) {
    Log::Error("Several scenes share a name: {}", Text::Join(repeated, ", "));
    return;
  }
  // Reached only when all names are unique, so after an error this call adds no recording of
  // loads.
  AfterLoad.Add(this, [this](const SceneLoadArgs& args) { History.push_back(args); });
}

}  // namespace quenzo
