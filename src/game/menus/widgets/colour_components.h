// Components that colour interface elements: a palette that the player picks a colour from, a toggle's tint after its
// state and the pointer, and a widget that switches between two colours.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/controls/event_delegate.h"

namespace quenzo {

class UIButtonColor;
class UITexture;
class UIToggle;
class UIWidget;

class TouchColorPicker : public ScriptBehaviour {
 public:
  static void Describe(Schema<TouchColorPicker>& schema);

  // In screen points of the touch input; the palette is taken as centred on its place from the screen's middle.
  bool IsInside(float x, float y) const;
  Vector2 ToTexel(float x, float y) const;

 private:
  void Update() override;
  Rect ScreenRect() const;

  Ref<UITexture> paletteTexture;
  Ref<UIWidget> previewWidget;
  Ref<UIButtonColor> targetButton;
};

class ToggleColorTint : public ScriptBehaviour {
 public:
  static void Describe(Schema<ToggleColorTint>& schema);

  void OnValueChanged(bool isOn);
  void OnPointerEnter();
  void OnPointerExit();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnHover(bool over) override { over ? OnPointerEnter() : OnPointerExit(); }
  void OnToggleChanged();
  void Apply(Color color);

  Ref<UIToggle> toggle;
  Ref<UIWidget> graphic;
  Color first = Color::white;
  Color second = Color::black;
  Color third = Color::black;
  Color fourth = Color::black;
  bool hovering = false;
  EventDelegate listener;
};

class GraphicColorSwap : public ScriptBehaviour {
 public:
  static void Describe(Schema<GraphicColorSwap>& schema);

  void ApplyNormalColour();
  void ApplySwappedColour();

 private:
  void Awake() override;

  Ref<UIWidget> graphic;
  Color normalColour = Color::white;
  Color swappedColour = Color::black;
};

}  // namespace quenzo
