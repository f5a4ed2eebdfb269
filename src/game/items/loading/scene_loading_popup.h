#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class LoadingPanel;
class Texture;

// Keeps the loading panel over the first seconds of an online match's scene, while its players arrive.
class SceneLoadingPopup : public ScriptBehaviour {
 public:
  static void Reset();

  // Set before the scene loads; without it there is no panel.
  static inline Ref<Texture> sharedPicture;
  static inline bool isShown = false;

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool ShouldShow() const;

  float countdown = 2;
  Ref<LoadingPanel> panel;
};

}  // namespace quenzo
