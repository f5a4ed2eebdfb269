/*
 * Adds a sprite, a scale and a click list to the tint of the base class. The base's handlers for
 * enabling, hovering and pressing call the virtual SetState, which lands here, so tint, sprite and
 * scale change together. The resting sprite and scale are set aside while a state replaces them
 * and dropped on the way back, after which the widget and the transform again tell the normal
 * look.
 */
#include "engine/ui/controls/ui_button.h"

#include "engine/tween/tween.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/ui_sprite.h"

namespace quenzo {

QUENZO_REGISTER(UIButton);

void UIButton::Describe(Schema<UIButton>& schema) {
  schema.Extends<UIButtonColor>()
      .Field("onClick", &UIButton::onClick)
      .Field("isEnabled", &UIButton::startsEnabled)
      .Field("hoverSprite", &UIButton::hoverSprite)
      .Field("pressedSprite", &UIButton::pressedSprite)
      .Field("disabledSprite", &UIButton::disabledSprite)
      .Field("pressedScale", &UIButton::pressedScale)
      .Field("clickSound", &UIButton::clickSound)
      .Cloned(&UIButton::restingSprite)
      .Cloned(&UIButton::restingScale);
}

bool UIButton::isEnabled() const {
  if (!hitArea) hitArea = GetComponent<UIHitArea>();
  return enabled() && startsEnabled && (!hitArea || hitArea->enabled());
}

void UIButton::set_isEnabled(bool value) {
  const bool unchanged = isEnabled() == value && (state() == State::Disabled) != value;
  if (unchanged) return;
  // From here on the hit area carries the answer: a start flag left false would keep isEnabled
  // false whatever the hit area says.
  startsEnabled = true;
  UIHitArea::Of(gameObject())->set_enabled(value);
  if (value) set_enabled(true);
  SetState(RestingState(), false);
}

void UIButton::SetState(State state, bool instant) {
  UIButtonColor::SetState(state, instant);
  ShowSprite();
  Squeeze(state == State::Pressed, instant);
}

Ref<UISprite> UIButton::sprite() {
  return Face().As<UISprite>();
}

std::string UIButton::normalSprite() {
  return restingSprite.value_or(sprite() ? sprite()->spriteName() : "");
}

void UIButton::set_normalSprite(std::string name) {
  restingSprite = std::move(name);
  ShowSprite();
}

std::string UIButton::OwnSprite(State state) const {
  switch (state) {
    case State::Hover:
      return hoverSprite;
    case State::Pressed:
      return pressedSprite;
    case State::Disabled:
      return disabledSprite;
    default:
      return {};
  }
}

void UIButton::ShowSprite() {
  if (!sprite()) return;
  const std::string own = OwnSprite(state());
  // Read before the next line changes what is held: going from hover to pressed, this is the held
  // name, not the hover sprite that the widget shows.
  const std::string resting = normalSprite();
  restingSprite = own.empty() ? std::nullopt : std::optional(resting);
  sprite()->set_spriteName(own.empty() ? resting : own);
}

void UIButton::Squeeze(bool down, bool instant) {
  if (!restingScale && (!down || pressedScale == 1)) return;
  // A press during the release still counts from the held scale: with 1 and a factor of 0.95 the
  // target is 0.95 again, not 0.95 of a half-restored scale.
  restingScale = restingScale.value_or(transform()->localScale());
  const Vector3 scale = *restingScale * (down ? pressedScale : 1);
  const auto finish = [this, scale, down] {
    transform()->set_localScale(scale);
    if (!down) restingScale.reset();
  };

  Tweens::Kill(squeezing);
  if (instant || !isActiveAndEnabled()) return finish();
  squeezing = Tweens::To(
      this, duration, TweenParms().Prop(TweenProperties::LocalScale(transform()), scale).Unscaled().OnComplete(finish));
}

void UIButton::Awake() {
  UIButtonColor::Awake();
  if (!std::exchange(startsEnabled, true)) UIHitArea::Of(gameObject())->set_enabled(false);
}

void UIButton::OnClick() {
  if (!isEnabled()) return;
  if (clickSound && playClickSound) playClickSound();
  onClick.ExecuteAs(current, this);
}

}  // namespace quenzo
