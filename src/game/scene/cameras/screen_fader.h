#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class Material;

// Covers the screen with a colour that fades in, may stay, and fades out. A request during a fade is dropped. Times are
// seconds of game time; a fade-back time of 0 uncovers at once.
class ScreenFader : public ScriptBehaviour {
 public:
  static Ref<ScreenFader> get_Instance();
  static bool get_IsFading() { return get_Instance()->isFading; }

  // Loads the scene once the screen is covered.
  static void FadeOut(std::string scene, float fadeTime, float fadeBackTime, Color colour);
  // Keeps the screen covered for `hold`.
  static void FadeIn(float fadeTime, float hold, float fadeBackTime, Color colour);

 private:
  void Awake() override;
  void StartFade(bool collectGarbage, float fadeTime, float fadeBackTime, Color colour);
  Routine FadeRoutine(bool collectGarbage, float fadeTime, float fadeBackTime, Color colour);
  void DrawOverlay(Color colour, float alpha) const;

  static inline Ref<ScreenFader> instance;
  Ref<Material> material;
  std::string sceneName;
  bool isFading = false;
  bool loadSceneAfterFade = true;
  float holdTime = 0;
};

}  // namespace quenzo
