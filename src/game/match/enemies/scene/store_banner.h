#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/immediate/gui_style.h"

namespace quenzo {

class Camera;
class GUIText;

// Whether the store's banner is on screen; the main menu then treats it as an open window.
struct StoreBannerCheck {
  static inline bool bannerShowing = false;
};

// The store's banner at the bottom left of the screen: a little scene of its own, filmed into a picture, in which the
// items come in one after another and the caption with the last of them, until a closing caption takes its place. A
// press on its left half opens the game's page in the store. It goes when its intro clip has played.
class StoreBanner : public ScriptBehaviour {
 public:
  static constexpr char kIntroClip[] = "Intro";
  static constexpr char kClosingCaptionTerm[] = "menu.storeBanner.closing";
  static constexpr float kClosingCaptionX = 0.375f;
  static constexpr int kPictureWidth = 512;  // Pixels of the picture, drawn at the screen's interface scale.
  static constexpr int kPictureHeight = 160;
  static constexpr int kGuiDepth = -10000;

  static void Describe(Schema<StoreBanner>& schema);

  // Where the picture is drawn on a screen of that height, at the interface's scale; the button is its left half.
  static Rect PictureArea(float screenHeight, float scale, float width, float height);
  static Rect ButtonArea(Rect picture);
  // Whether a popup that leads to an outside page is up: the banner then stays out of its way.
  static bool IsLinkPopupShown();

  GUIStyle buttonStyle;
  Ref<GameObject> animatedObject;
  Ref<GameObject> cameraObject;
  std::vector<Ref<GameObject>> items;
  Ref<GameObject> captionObject;
  Ref<Camera> renderCamera;
  Ref<GUIText> caption;
  float startDelay = 1.0f;
  float itemDelay = 0.1f;
  float endDelay = 3.0f;

 private:
  void Start() override;
  void OnGUI() override;
  void OnDisable() override;
  Routine Intro();
  void Close();
};

}  // namespace quenzo
