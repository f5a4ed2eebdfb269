#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UITweener;

// The bubble that all the tooltips of a screen share.
class TooltipBubbleView : public ScriptBehaviour {
 public:
  static void Describe(Schema<TooltipBubbleView>& schema);

  std::vector<Ref<GameObject>> pointers;  // One for each placement.
  Ref<UILabel> label;
  Ref<UITweener> tween;
  Ref<GameObject> body;
};

// Shows a text beside its widget while a finger rests on it.
class TooltipBubble : public ScriptBehaviour {
 public:
  static void Describe(Schema<TooltipBubble>& schema);

  void SetArmed(bool on);
  void Show();
  void Hide();

 private:
  void OnPress(bool pressed) override { SetArmed(pressed); }

  Ref<TooltipBubbleView> view;
  std::string textTerm;
  int fontSize = 20;
  float delay = 0.2f;
  Vector3 offset;
  int placement = 0;  // 0 to 11: which pointer shows, and how the text is anchored.
  bool followArmed = true;
};

}  // namespace quenzo
