#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class Texture2D;
class UITexture;

// A downloaded picture with a link, as large as the screen allows, beside the PopupPanel that shows it.
class PicturePanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<PicturePanel>& schema);

  // The panel owns the picture once it is set: hiding destroys it.
  static inline Ref<Texture2D> Picture;
  static inline std::string LinkUrl;
  static inline std::string Placement;  // Where the picture was offered, for the reports.
  static bool HasPicture() { return Picture && !LinkUrl.empty(); }

  // The size in interface units of a picture shown as large as the screen allows.
  static Vector2 FittedSize(Vector2 picture, Vector2 screen);

  void ShowPicture();
  void HidePicture();

 private:
  // Only content starts a slide.
  enum class State { Hidden, SlidingIn, Shown, SlidingOut };

  void Start() override;
  void Update() override;
  void Release();

  State state = State::Hidden;
  float slideDuration = 0.2f;
  Ref<UITexture> pictureWidget;
  Ref<GameObject> iosElement;
  Ref<GameObject> otherPlatformElement;
  Ref<GameObject> cornerElement;
};

}  // namespace quenzo
