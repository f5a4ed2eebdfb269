/*
 * Keeps one registry for the whole run, with the time each key was last recorded and a separate
 * set of marked keys. A cooldown is judged against the recorded time, and marking a key does not
 * affect it.
 */
#include "game/core/social/cooldown_registry.h"

#include "engine/device/application.h"
#include "game/menus/popups/popup_window.h"

namespace quenzo {
namespace {

constexpr TimeSpan kDefaultCooldown(0, 15, 0);
constexpr TimeSpan kEditorCooldown(0, 0, 15);

}  // namespace

CooldownRegistry* CooldownRegistry::get_Instance() {
  static CooldownRegistry registry;
  return &registry;
}

std::optional<float> CooldownRegistry::GetRecordedTime(const std::string& key) const {
  const auto found = recordedTimes.find(key);
  return found == recordedTimes.end() ? std::nullopt : std::optional(found->second);
}

bool CooldownRegistry::IsCooldownOver(const std::string& key) const {
  if (key.empty()) return false;
  const std::optional<float> recorded = GetRecordedTime(key);
  // A key recorded at 100 s is free again from 1000 s on under the default of 900 s.
  return !recorded || Time::realtimeSinceStartup() - *recorded >= GetCooldown().TotalSeconds();
}

TimeSpan CooldownRegistry::GetCooldown() const {
  // A value that was set wins in the editor too.
  return cooldown.value_or(Application::isEditor() ? kEditorCooldown : kDefaultCooldown);
}

void CooldownRegistry::MarkAndNotify(const std::string& key, const std::string& message) {
  if (key.empty() || message.empty()) return;
  // The key is marked even when there is no popup window to show the message.
  markedKeys.insert(key);
  if (const Ref<PopupWindow> window = PopupWindow::get_Instance()) window->ShowPlainNotice(message);
}

}  // namespace quenzo
