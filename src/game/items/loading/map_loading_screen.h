#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class Texture;

// The scene LoadingSceneNames::kLoading: shows the loading panel, then opens the scene `mapName`. Set the statics and
// load it, or call Open.
class MapLoadingScreen : public ScriptBehaviour {
 public:
  static constexpr float kNeverLoad = -1;
  static constexpr float defaultDelay = 1;

  // Without a picture, a map is shown by its card and any other scene by the menus' background. `ahead`, if given, runs
  // once behind the loading screen just before the scene starts to load: what its first frame would otherwise do.
  static void Open(std::string sceneName, Ref<Texture> picture = nullptr, std::function<void()> ahead = {});

  // Loads the map after `pendingDelay`, if `target` lasts that long.
  static void BeginLoad(const Ref<ScriptBehaviour>& target);
  static void ShowBusy();
  static void LoadMap();
  static void LoadIfTargetSet();

  static inline std::string mapName;
  static inline Ref<Texture> loadingPicture;
  static inline float pendingDelay = 0;  // Seconds.
  static inline Ref<ScriptBehaviour> loadTarget;
  static inline std::function<void()> aheadOfLoad;

 private:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace quenzo
