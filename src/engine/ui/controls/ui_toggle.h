// A check box, or with a group number a radio button or tab: a tap changes its value and runs its change list.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/controls/event_delegate.h"

namespace quenzo {

class UIWidget;

class UIToggle : public ScriptBehaviour {
 public:
  static void Describe(Schema<UIToggle>& schema);

  // The toggle whose change list is running.
  static inline Ref<UIToggle> current;
  static Ref<UIToggle> GetActiveToggle(int group);

  bool value() const { return checked; }
  // Before Start this only sets the starting value, which Start announces. Later, a real change is announced.
  void set_value(bool on) { Set(on, true); }
  void Set(bool on, bool notify);

  EventDelegateList onChange;
  // Of the enabled toggles with one number other than 0, at most one is on.
  int group = 0;
  // Whether a tap may switch off the toggle that is on in its group.
  bool optionCanBeNone = false;
  // Fades in when on and out when off, at once with `instantTween`.
  Ref<UIWidget> activeSprite;
  bool instantTween = false;
  // Objects that are active exactly while the toggle is on, and while it is off: a tab's looks and its page.
  std::vector<Ref<GameObject>> activate;
  std::vector<Ref<GameObject>> deactivate;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnClick() override;
  virtual void Announce();

 private:
  void SwitchOffOthers();
  void Show(bool instant);

  bool checked = false;
  bool started = false;
};

}  // namespace quenzo
