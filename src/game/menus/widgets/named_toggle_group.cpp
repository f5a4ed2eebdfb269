/*
 * Ties the toggles of one group below an object to a single event that names the toggle that
 * changed. Bind hooks a handler to each member, which leads through Report to Changed; Select goes
 * the other way, from a name to its toggle. Members are looked up afresh on each call, so only the
 * handlers are kept between calls.
 */
#include "game/menus/widgets/named_toggle_group.h"

#include "engine/base/log.h"
#include "engine/ui/controls/ui_toggle.h"

namespace quenzo {

QUENZO_REGISTER(NamedToggleGroup);

void NamedToggleGroup::Describe(Schema<NamedToggleGroup>& schema) {
  schema.Field("group", &NamedToggleGroup::group);
}

void NamedToggleGroup::Bind() {
  if (group == 0) {
    Log::Error("{} names no toggle group", name());
    return;
  }
  // The old handlers come off first, so binding again on a later enable does not report a toggle
  // twice.
  for (const auto& [toggle, handler] : std::exchange(bindings, {})) {
    if (toggle) toggle->onChange.Remove(handler);
  }
  for (const Ref<UIToggle>& toggle : Members()) {
    const auto report = [this, toggleName = toggle->name()] { Report(toggleName); };
    bindings.emplace_back(toggle, toggle->onChange.Add(this, report));
  }
  if (bindings.empty()) Log::Error("{} has no toggles of group {}", name(), group);
}

void NamedToggleGroup::Select(const std::string& toggleName) {
  const Ref<UIToggle> toggle = FindMember(toggleName);
  if (toggle && !toggle->value()) toggle->set_value(true);
}

void NamedToggleGroup::Report(const std::string& toggleName) {
  if (const Ref<UIToggle> toggle = FindMember(toggleName)) Changed.Raise(toggleName, toggle->value());
}

std::vector<Ref<UIToggle>> NamedToggleGroup::Members() const {
  std::vector<Ref<UIToggle>> toggles = gameObject()->GetComponentsInChildren<UIToggle>();
  std::erase_if(toggles, [this](const Ref<UIToggle>& toggle) { return toggle->group != group; });
  return toggles;
}

Ref<UIToggle> NamedToggleGroup::FindMember(const std::string& toggleName) const {
  for (const Ref<UIToggle>& toggle : Members()) {
    // Where names repeat, the first one found wins.
    if (toggle->name() == toggleName) return toggle;
  }
  return nullptr;
}

}  // namespace quenzo
