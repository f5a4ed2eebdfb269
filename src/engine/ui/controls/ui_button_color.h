// Tints a widget after the state of the control on this object: normal, hovered, pressed or disabled.
#pragma once

#include "engine/scene/scene.h"
#include "engine/tween/timeline.h"

namespace quenzo {

class UIWidget;

QUENZO_ENUM(UIButtonState, Normal = 0, Hover = 1, Pressed = 2, Disabled = 3);

class UIButtonColor : public ScriptBehaviour {
 public:
  using State = UIButtonState;

  static void Describe(Schema<UIButtonColor>& schema);

  State state() const { return currentState; }
  virtual void SetState(State state, bool instant);

  // The colour of the normal state: the widget's own.
  Color defaultColor();
  void set_defaultColor(Color color);

  virtual bool isEnabled() const { return enabled(); }
  virtual void set_isEnabled(bool value) { set_enabled(value); }

  // The object whose widget shows the state. Unset, it is the first sprite or texture on or under this object.
  Ref<GameObject> tweenTarget;
  // A state without a colour of its own shows the default colour dimmed. Alpha is left to fades.
  std::optional<Color> hover;
  std::optional<Color> pressed;
  std::optional<Color> disabledColor;
  float duration = 0.08f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnHover(bool isOver) override;
  void OnPress(bool isDown) override;
  void OnDragOver(Ref<GameObject> dragged) override;
  void OnDragOut(Ref<GameObject> dragged) override;

  // The widget of `tweenTarget`. Works before the object has ever been active.
  Ref<UIWidget> Face();
  // The state when no finger is on the control.
  State RestingState() const;
  // Whether the state shows through a sprite of its own, which needs no tint.
  virtual bool HasOwnSprite(State) const { return false; }

 private:
  Color ColorOf(State state, Color base) const;
  void Tint(bool instant);

  State currentState = State::Normal;
  std::optional<Color> normal;  // Held only while the widget shows another colour.
  TweenHandle tinting;
};

}  // namespace quenzo
