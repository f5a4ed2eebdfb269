// A button: runs its click list when tapped, and shows its state by tint, sprite and a small squeeze.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/controls/event_delegate.h"
#include "engine/ui/controls/ui_button_color.h"
#include "engine/ui/controls/ui_hit_area.h"

namespace quenzo {

class UISprite;

class UIButton : public UIButtonColor {
 public:
  static void Describe(Schema<UIButton>& schema);

  // The button whose click list is running.
  static inline Ref<UIButton> current;
  // Set by the game, which knows the sound and whether sound is on. Called for buttons with `clickSound`.
  static inline std::function<void()> playClickSound;

  // A disabled button looks it and takes no taps: this switches its hit area.
  bool isEnabled() const override;
  void set_isEnabled(bool value) override;
  void SetState(State state, bool instant) override;

  // The sprite of the normal state: the sprite widget's own.
  std::string normalSprite();
  void set_normalSprite(std::string name);
  Ref<UISprite> sprite();

  EventDelegateList onClick;
  // Empty: the normal sprite stays.
  std::string hoverSprite;
  std::string pressedSprite;
  std::string disabledSprite;
  // The object's scale while pressed, as a factor; 1 leaves the scale alone.
  float pressedScale = 0.95f;
  // Clear it where the click's handler plays a sound itself.
  bool clickSound = true;

 protected:
  void Awake() override;
  void OnClick() override;
  bool HasOwnSprite(State state) const override { return !OwnSprite(state).empty(); }

 private:
  std::string OwnSprite(State state) const;
  void ShowSprite();
  void Squeeze(bool down, bool instant);

  std::optional<std::string> restingSprite;  // Held only while another sprite shows.
  std::optional<Vector3> restingScale;       // Held from a press until the scale is back.
  TweenHandle squeezing;
  bool startsEnabled = true;
  // The object's hit area, asked for in every frame by the screens that show whether a button answers: kept once
  // found, and looked for again only once it is gone.
  mutable Ref<UIHitArea> hitArea;
};

}  // namespace quenzo
