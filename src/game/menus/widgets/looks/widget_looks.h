// Small components that set up a widget's look when it starts, or keep one part of it in step.
#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UIPanel;
class UISprite;
class UIWidget;

// Keeps a sprite just after the end of a label's text: a coin after a price, a pencil after a name.
class LabelEndFollower : public ScriptBehaviour {
 public:
  static void Describe(Schema<LabelEndFollower>& schema);

 private:
  void Start() override;
  void Update() override;

  Ref<UILabel> label;  // The parent's, when unset.
  float offset = 30;   // Units from the middle of the label to the sprite, beyond half its width.
  Ref<UISprite> sprite;
};

// Gives its widget, and its panel, an alpha when it starts.
class WidgetAlphaSetter : public ScriptBehaviour {
 public:
  static void Describe(Schema<WidgetAlphaSetter>& schema);

 private:
  void Start() override;

  float alpha = 1;
};

// Gives its widget a colour when it starts.
class WidgetColorSetter : public ScriptBehaviour {
 public:
  static void Describe(Schema<WidgetColorSetter>& schema);

 private:
  void Start() override;

  Color color = Color::white;
};

// Gives its widget a size when it starts, rounded to whole units.
class WidgetSizeSetter : public ScriptBehaviour {
 public:
  static void Describe(Schema<WidgetSizeSetter>& schema);

 private:
  void Start() override;

  Vector2 size{1, 1};
};

// Turns a label with an effect into three: itself on top without the effect, a grey copy just below it, and a copy
// with the old effect beneath both. It does this once, on the first frame that asks for it.
class LabelShadowClone : public ScriptBehaviour {
 public:
  static void Describe(Schema<LabelShadowClone>& schema);

 private:
  void Update() override;
  void Apply();

  bool applyPending = false;
  Color shadowColor{0.5f, 0.5f, 0.5f, 1};
  float shadowOffsetY = -3;
};

// On the Windows Store the layout takes the anchors of two other widgets and hides them.
class PlatformLayoutSwap : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlatformLayoutSwap>& schema);

  static bool IsNotWindowsStore();

 private:
  void Start() override;

  // Each source gives its anchors to its target and is hidden: the top one its top, the span one its top and bottom.
  Ref<UIWidget> spanSource;
  Ref<UIWidget> topSource;
  Ref<UIWidget> spanTarget;
  Ref<UIWidget> topTarget;
};

// Holds a text for whoever reads it.
class TextHolder : public ScriptBehaviour {
 public:
  static void Describe(Schema<TextHolder>& schema);

  std::string text;
};

}  // namespace quenzo
