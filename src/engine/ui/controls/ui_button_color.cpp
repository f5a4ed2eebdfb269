/*
 * Shows a control's state by tinting a widget. Hover, press, drag and enable messages choose a
 * state, SetState stores it, and Tint paints it at once or through a tween. The widget's own
 * colour is set aside when a tint begins, and later tints are worked out from it until the normal
 * state is fully back.
 */
#include "engine/ui/controls/ui_button_color.h"

#include "engine/tween/tween.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/ui_basic_sprite.h"

namespace quenzo {
namespace {

constexpr float kHoverBrightness = 0.92f;
constexpr float kPressedBrightness = 0.78f;
constexpr float kDisabledBrightness = 0.55f;

// Takes the widget's alpha of this moment, so a fade that runs beside the tint is not overwritten.
void SetTint(Ref<UIWidget> widget, Color tint) {
  if (widget) widget->set_color(tint.WithAlpha(widget->alpha()));
}

}  // namespace

QUENZO_REGISTER(UIButtonColor);

void UIButtonColor::Describe(Schema<UIButtonColor>& schema) {
  schema.Field("tweenTarget", &UIButtonColor::tweenTarget)
      .Field("hover", &UIButtonColor::hover)
      .Field("pressed", &UIButtonColor::pressed)
      .Field("disabledColor", &UIButtonColor::disabledColor)
      .Field("duration", &UIButtonColor::duration)
      .Cloned(&UIButtonColor::normal);
}

Ref<UIWidget> UIButtonColor::Face() {
  if (!tweenTarget) {
    const Ref<UIBasicSprite> picture = GetComponentInChildren<UIBasicSprite>();
    tweenTarget = picture ? picture->gameObject() : gameObject();
  }
  return tweenTarget->GetComponent<UIWidget>();
}

Color UIButtonColor::defaultColor() {
  return normal.value_or(Face() ? Face()->color() : Color::white);
}

void UIButtonColor::set_defaultColor(Color color) {
  normal = color;
  // Tint leaves alpha as it finds it, so the new colour's alpha has to be set here.
  if (Face()) Face()->set_alpha(color.a);
  Tint(true);
}

UIButtonState UIButtonColor::RestingState() const {
  if (!isEnabled()) return State::Disabled;
  return UICamera::hoveredObject() == gameObject() ? State::Hover : State::Normal;
}

Color UIButtonColor::ColorOf(State state, Color base) const {
  if (HasOwnSprite(state)) return base;
  switch (state) {
    case State::Hover:
      return hover.value_or(base * kHoverBrightness);
    case State::Pressed:
      return pressed.value_or(base * kPressedBrightness);
    case State::Disabled:
      // Loses the hue too: a base with a grayscale of 0.8 becomes a grey of 0.44.
      return disabledColor.value_or(Color::white * (base.grayscale() * kDisabledBrightness));
    default:
      return base;
  }
}

void UIButtonColor::SetState(State state, bool instant) {
  currentState = state;
  Tint(instant);
}

void UIButtonColor::Tint(bool instant) {
  const Ref<UIWidget> face = Face();
  const bool resting = currentState == State::Normal;
  if (!face || (resting && !normal)) return;
  // Once held, this keeps its value, so tints do not pile up: white shows 0.92 on hover, then 0.78
  // on press, not 0.92 times 0.78.
  normal = defaultColor();
  const Color tint = ColorOf(currentState, *normal);
  const auto finish = [this, face, tint, resting] {
    SetTint(face, tint);
    if (resting) normal.reset();
  };

  // An older tween left running would go on painting its own tint over this one.
  Tweens::Kill(tinting);
  if (instant || !isActiveAndEnabled()) return finish();
  const TweenProperty<Color> property{"tint", [shown = face->color()] { return shown; },
                                      std::bind_front(SetTint, face)};
  tinting = Tweens::To(this, duration, TweenParms().Prop(property, tint).Unscaled().OnComplete(finish));
}

void UIButtonColor::Awake() {
  Face();
  UIHitArea::Of(gameObject());
}

void UIButtonColor::OnEnable() {
  SetState(isEnabled() ? State::Normal : State::Disabled, true);
}

void UIButtonColor::OnDisable() {
  if (currentState != State::Disabled) SetState(State::Normal, true);
}

void UIButtonColor::OnHover(bool) {
  // A control put into Disabled by SetState alone stays there: neither hovering nor pressing lifts
  // it.
  if (isEnabled() && currentState != State::Disabled) SetState(RestingState(), false);
}

void UIButtonColor::OnPress(bool isDown) {
  if (isEnabled() && currentState != State::Disabled) SetState(isDown ? State::Pressed : RestingState(), false);
}

void UIButtonColor::OnDragOver(Ref<GameObject> dragged) {
  // Only a drag that began on this control counts. The qualified call passes over a subclass's
  // OnPress, while SetState inside it stays virtual, so a button's sprite and scale still follow.
  if (dragged == gameObject()) UIButtonColor::OnPress(true);
}

void UIButtonColor::OnDragOut(Ref<GameObject> dragged) {
  if (dragged == gameObject()) UIButtonColor::OnPress(false);
}

}  // namespace quenzo
