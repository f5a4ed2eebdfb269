#pragma once

#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/scene/scene.h"

namespace quenzo {

class UIRect;

// A part of the HUD that shows for a while, its alpha following a curve.
class TimedNotice : public ScriptBehaviour {
 public:
  // What a low-end device keeps of it: the widget, the extra objects, or nothing.
  enum Kind { kWidgetOnly = 0, kExtrasOnly = 1, kSkipped = 2 };

  static void Describe(Schema<TimedNotice>& schema);

  void Show();
  void Show(float seconds);
  // Runs through the curve and stays at its end; or, fading out, runs back and hides.
  void ShowHeld(bool fadeIn);
  void Hide();

  int kind = kWidgetOnly;
  float duration = 1;
  AnimationCurve fadeCurve{{0, 0}, {0.5f, 1}, {1, 0}};
  Ref<UIRect> widget;
  std::vector<Ref<GameObject>> extraObjects;
  Ref<GameObject> root;  // Active while showing; unset, the notice's own object.
  bool isShowing = false;

 private:
  void Update() override;

  void Begin();
  void SetShowing(bool showing);
  void ThinOut();
  void Fade(float progress);

  float hideTime = 0;
  bool isHeld = false;
  bool heldFadeIn = false;
  float heldRemaining = 0;
};

}  // namespace quenzo
