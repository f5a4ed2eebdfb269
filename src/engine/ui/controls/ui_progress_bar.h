// Shows a value from 0 to 1 as the length of a bar, and the place of an optional thumb.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/controls/event_delegate.h"

namespace quenzo {

class UIWidget;

QUENZO_ENUM(UIBarDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

class UIProgressBar : public ScriptBehaviour {
 public:
  static void Describe(Schema<UIProgressBar>& schema);

  // The bar whose change list is running.
  static inline Ref<UIProgressBar> current;

  float value() const;
  // Clamped. Start announces the starting value; after that, a real change is announced.
  void set_value(float value) { Set(value, true); }
  void Set(float value, bool notify);
  float alpha() const;
  void set_alpha(float alpha);
  // Redraws the bar, after its widgets or settings were changed.
  virtual void ForceUpdate();

  EventDelegateList onChange;
  // Laid out at the full length. A filled sprite shows the value by its fill, any other widget by its drawn part.
  Ref<UIWidget> foregroundWidget;
  Ref<UIWidget> backgroundWidget;
  Ref<Transform> thumb;
  UIBarDirection fillDirection = UIBarDirection::LeftToRight;
  // With 2 or more, the value snaps to that many positions.
  int numberOfSteps = 0;

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

  bool IsHorizontal() const;
  bool IsInverted() const;
  // Draws the part of the foreground between two values.
  void ShowSpan(float from, float to);
  void PlaceThumb(float at);
  // The value at a point in the foreground's space; outside 0..1 beyond its ends.
  float ValueAt(Vector3 localPoint) const;

 private:
  void Announce();

  float rawValue = 1;
  bool started = false;
  // What the thumb was placed for.
  Rect shownTrack;
};

}  // namespace quenzo
