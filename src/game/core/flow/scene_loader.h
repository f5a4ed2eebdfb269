#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/scene_manager.h"
#include "game/core/generic/singleton_behaviour.h"

namespace quenzo {

struct SceneRecord {
  std::string name;
  std::string path;  // Its resource name, such as "scenes/MainMenu".
};

// Every scene of the game.
struct SceneCatalogue {
  // The scenes in the content folder; adding a file is all it takes.
  static SceneCatalogue FromContentIndex();

  std::vector<SceneRecord> scenes;
};

struct SceneLoadArgs {
  std::string sceneName;
  LoadSceneMode mode = LoadSceneMode::Single;
};

// Every scene change goes through here, so that others can save before it. It needs no place in a scene:
//   SceneLoader::get_Instance()->LoadScene(SceneNames::kMainMenu);
class SceneLoader : public SingletonBehaviour<SceneLoader> {
 public:
  static std::string get_ActiveSceneName();

  // By name, or by path when the text holds a '/'. An unknown scene is an `ArgumentError`, here and in the loads.
  const SceneRecord& FindScene(std::string_view nameOrPath) const;
  // The scene changes before the next frame.
  void LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                 LoadSceneMode mode = LoadSceneMode::Single);

  Event<const SceneLoadArgs&> BeforeLoad;
  // Right after the request for a plain load; once the operation is done for an asynchronous one.
  Event<const SceneLoadArgs&> AfterLoad;
  std::vector<SceneLoadArgs> History;

 private:
  void Awake() override { ValidateCatalogue(); }
  void ValidateCatalogue();
  Routine AnnounceWhenDone(std::shared_ptr<AsyncOperation> operation, SceneLoadArgs args);

  SceneCatalogue catalogue = SceneCatalogue::FromContentIndex();
};

}  // namespace quenzo
