/*
 * Keeps a toggle's value, looks and group in step. Enabled toggles register in one shared list,
 * which GetActiveToggle searches and through which a toggle going on switches off its group. Until
 * Start, a change updates the looks at once but runs no change list; Start then announces the
 * value.
 */
#include "engine/ui/controls/ui_toggle.h"

#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/tweens/widget_tweens.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {
namespace {

constexpr float kFadeSeconds = 0.15f;

std::vector<Ref<UIToggle>>& EnabledToggles() {
  static std::vector<Ref<UIToggle>> toggles;
  return toggles;
}

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& object : objects) {
    if (object) object->SetActive(active);
  }
}

}  // namespace

QUENZO_REGISTER(UIToggle);

void UIToggle::Describe(Schema<UIToggle>& schema) {
  schema.Field("value", &UIToggle::checked)
      .Field("onChange", &UIToggle::onChange)
      .Field("group", &UIToggle::group)
      .Field("optionCanBeNone", &UIToggle::optionCanBeNone)
      .Field("activeSprite", &UIToggle::activeSprite)
      .Field("instantTween", &UIToggle::instantTween)
      .Field("activate", &UIToggle::activate)
      .Field("deactivate", &UIToggle::deactivate);
}

Ref<UIToggle> UIToggle::GetActiveToggle(int group) {
  for (const Ref<UIToggle>& toggle : EnabledToggles()) {
    if (toggle->group == group && toggle->checked) return toggle;
  }
  return nullptr;
}

void UIToggle::Set(bool on, bool notify) {
  if (on == checked) return;
  // The others go off first, so their change lists run while this toggle still counts as off.
  if (on) SwitchOffOthers();
  checked = on;
  Show(instantTween || !started);
  if (started && notify) Announce();
}

void UIToggle::SwitchOffOthers() {
  if (group == 0) return;
  // A copy, because set_value may run a change list that enables or disables toggles and so alters
  // the shared list.
  const std::vector<Ref<UIToggle>> toggles = EnabledToggles();
  for (const Ref<UIToggle>& other : toggles) {
    if (other && other != this && other->group == group) other->set_value(false);
  }
}

void UIToggle::Show(bool instant) {
  SetAllActive(checked ? deactivate : activate, false);
  SetAllActive(checked ? activate : deactivate, true);
  if (!activeSprite) return;
  const bool fades = !instant && activeSprite->isActiveAndEnabled();
  TweenAlpha::Begin(activeSprite->gameObject(), fades ? kFadeSeconds : 0, checked ? 1 : 0);
}

void UIToggle::Announce() {
  onChange.ExecuteAs(current, this);
}

void UIToggle::Awake() {
  UIHitArea::Of(gameObject());
}

void UIToggle::OnEnable() {
  EnabledToggles().push_back(this);
}

void UIToggle::OnDisable() {
  std::erase(EnabledToggles(), Ref<UIToggle>(this));
}

void UIToggle::Start() {
  started = true;
  // A starting value read straight into `checked` has not passed through Set, so the group is
  // settled here.
  if (checked) SwitchOffOthers();
  Show(true);
  Announce();
}

void UIToggle::OnClick() {
  // In a group, only optionCanBeNone lets a tap switch a toggle off; set_value isn't bound by it.
  if (enabled() && (!checked || group == 0 || optionCanBeNone)) set_value(!checked);
}

}  // namespace quenzo
