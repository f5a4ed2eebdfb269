/*
 * Holds the lobby's three display switches and redraws the preview for the two that concern
 * detail. The setters store a new value and raise an event; the toggle handlers build on them,
 * save the preference and, for figures and gear, apply the change to the preview. That runs
 * through ApplyFlagToHierarchy, which walks a hierarchy and lets SwitchObject treat each object by
 * its own rule. The gear's value stays unset until it is first read or set.
 */
#include "engine/device/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/controls/ui_toggle.h"
#include "game/core/util/common_utils.h"
#include "game/match/player/player_controller.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/shader_switch.h"
#include "game/progression/appearance/character_preview.h"

namespace quenzo {
namespace {

// The preference store can refuse a write; a switch that could not be saved still holds for this run.
void TrySetInt(const char* key, bool value) {
  try {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
  } catch (const std::exception& error) {
    Log::Warning("The display switch {} could not be saved: {}", key, error.what());
  }
}

// Tries the rules in turn: an object without a renderer, or told to ignore the switch, is left
// alone; one with `toggleActive` is shown or hidden; the rest change shader.
void SwitchObject(const Ref<GameObject>& object, bool value) {
  const Ref<Renderer> renderer = object->GetComponent<Renderer>();
  if (!renderer) return;
  const Ref<ShaderSwitch> rule = object->GetComponent<ShaderSwitch>();
  if (rule && rule->ignore) return;
  if (rule && rule->toggleActive) {
    object->SetActive(value);
    return;
  }
  std::string_view name = value ? LobbyHub::kOnShader : LobbyHub::kOffShader;
  // A rule's own shader replaces the default only for the side it fills in; an empty name keeps
  // the default.
  if (rule && value && !rule->onShader.empty()) name = rule->onShader;
  if (rule && !value && !rule->offShader.empty()) name = rule->offShader;
  const Ref<Shader> shader = Shader::Find(name);
  if (!shader) {
    Log::Warning("No shader {} for {}", name, object->name());
    return;
  }
  renderer->material()->shader = shader;
}

}  // namespace

bool LobbyHub::get_StaticFlag() {
  return detailedFigures;
}

void LobbyHub::set_StaticFlag(bool value) {
  // An equal value raises nothing, so listeners run only for a real change.
  if (value == detailedFigures) return;
  detailedFigures = value;
  FlagsChanged.Raise();
}

bool LobbyHub::get_ShowHats() {
  return showHats;
}

void LobbyHub::set_ShowHats(bool value) {
  if (value == showHats) return;
  showHats = value;
  FlagsChanged.Raise();
}

bool LobbyHub::GetCachedPrefsInt() {
  // The preference is read once and counts as off when never saved; later calls answer from
  // memory.
  if (!detailedGear) detailedGear = CommonUtils::ToBool(PlayerPrefs::GetInt(kCachedFlagKey, 0));
  return *detailedGear;
}

void LobbyHub::SetCachedPrefsFlag(bool value) {
  // Before the first read there is nothing to compare with, so even a value equal to the saved one
  // is stored, saved and announced.
  if (detailedGear && *detailedGear == value) return;
  detailedGear = value;
  TrySetInt(kCachedFlagKey, value);
  CachedFlagChanged.Raise();
}

void LobbyHub::OnStaticFlagToggled(bool value) {
  set_StaticFlag(value);
  // The preview is redrawn even for an unchanged value, for which the setter raises no event.
  ApplyQualityToPreview(get_PreviewRoot());
  TrySetInt(kStaticFlagKey, detailedFigures);
}

void LobbyHub::OnShowHatsToggled(bool value) {
  set_ShowHats(value);
  TrySetInt(kShowHatsKey, showHats);
}

void LobbyHub::OnCachedPrefsFlagToggled(bool value) {
  // The getter loads the saved value if need be, so the comparison holds on the very first toggle
  // too.
  if (value == GetCachedPrefsInt()) return;
  SetCachedPrefsFlag(value);
  TrySetInt(kCachedFlagKey, value);
  if (!preview) return;
  // Only what hangs in the worn slots is switched; the figure itself follows the other detail
  // switch.
  for (const Ref<Transform>& holder : preview->get_WornSlotHolders())
    ApplyFlagToHierarchy(holder, value);
}

void LobbyHub::OnDetailedFigureToggle() {
  if (detailedFigureToggle) OnStaticFlagToggled(detailedFigureToggle->value());
}

void LobbyHub::OnDetailedGearToggle() {
  if (detailedGearToggle) OnCachedPrefsFlagToggled(detailedGearToggle->value());
}

void LobbyHub::OnSettingToggleHats() {
  // Unlike the two handlers above, this one has no toggle of its own to read, so it works only
  // while a toggle is reporting its change.
  if (UIToggle::current) OnShowHatsToggled(UIToggle::current->value());
}

void LobbyHub::ApplyQualityToPreview(const Ref<Transform>& root) {
  ApplyFlagToHierarchy(root, detailedFigures);
}

void LobbyHub::ApplyFlagToHierarchy(const Ref<Transform>& root, bool value) {
  // A missing preview arrives here as a null root from get_PreviewRoot, and nothing is done.
  if (!root) return;
  PlayerController::ForEachChildApply(root->gameObject(),
                                      [value](Ref<Transform> each) { SwitchObject(each->gameObject(), value); });
}

Ref<Transform> LobbyHub::get_PreviewRoot() const {
  return preview ? preview->transform() : nullptr;
}

Ref<Transform> LobbyHub::get_FirstWornSlotHolder() const {
  if (!preview) return nullptr;
  const std::vector<Ref<Transform>> holders = preview->get_WornSlotHolders();
  return holders.empty() ? nullptr : holders.front();
}

}  // namespace quenzo
