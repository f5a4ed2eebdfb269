/*
 * Keeps three switches in variables of this file and applies the two detail ones to hierarchies of
 * objects. The setters store a value and raise an event when it differs; the Choose methods add
 * the saving for figures and hats. Applying is a separate step: a changed switch redraws nothing
 * here, so whoever shows a figure calls ApplyDetailedFigures or ApplyToHierarchy again.
 */
#include "game/menus/armoury/display_switches.h"

#include <optional>

#include "engine/device/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/core/util/common_utils.h"
#include "game/match/player/player_controller.h"
#include "game/menus/armoury/shader_switch.h"

namespace quenzo {
namespace {

bool detailedFigures = true;
bool showHats = true;
std::optional<bool> detailedGear;  // Read from the preferences on first use.

// The preference store can refuse a write; a switch that could not be saved still holds for this run.
void TrySetInt(const char* key, bool value) {
  try {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
  } catch (const std::exception& error) {
    Log::Warning("The display switch {} could not be saved: {}", key, error.what());
  }
}

void SwitchObject(const Ref<GameObject>& object, bool value) {
  const Ref<Renderer> renderer = object->GetComponent<Renderer>();
  // A ShaderSwitch on an object without a renderer therefore has no effect.
  if (!renderer) return;
  const Ref<ShaderSwitch> rule = object->GetComponent<ShaderSwitch>();
  // Tested before `toggleActive`, so an object with both set is neither hidden nor given another
  // shader.
  if (rule && rule->ignore) return;
  if (rule && rule->toggleActive) {
    object->SetActive(value);
    return;
  }
  std::string_view name = value ? DisplaySwitches::kDetailedShader : DisplaySwitches::kPlainShader;
  // With only `offShader` filled in, detailed drawing uses kDetailedShader and plain drawing uses
  // the rule's own.
  if (rule && value && !rule->onShader.empty()) name = rule->onShader;
  if (rule && !value && !rule->offShader.empty()) name = rule->offShader;
  const Ref<Shader> shader = Shader::Find(name);
  // The object keeps the shader it has when the named one can't be found.
  if (!shader) {
    Log::Warning("No shader {} for {}", name, object->name());
    return;
  }
  renderer->material()->shader = shader;
}

}  // namespace

bool DisplaySwitches::get_DetailedFigures() {
  return detailedFigures;
}

void DisplaySwitches::set_DetailedFigures(bool value) {
  if (value == detailedFigures) return;
  detailedFigures = value;
  Changed.Raise();
}

bool DisplaySwitches::get_ShowHats() {
  return showHats;
}

void DisplaySwitches::set_ShowHats(bool value) {
  if (value == showHats) return;
  showHats = value;
  Changed.Raise();
}

bool DisplaySwitches::get_DetailedGear() {
  // Once LoadSaved or the setter has filled the value, the preference is no longer read here.
  if (!detailedGear) detailedGear = CommonUtils::ToBool(PlayerPrefs::GetInt(kDetailedGearKey, 0));
  return *detailedGear;
}

void DisplaySwitches::set_DetailedGear(bool value) {
  if (detailedGear && *detailedGear == value) return;
  detailedGear = value;
  // This setter saves by itself, which is why the worn items' switch has no Choose method.
  TrySetInt(kDetailedGearKey, value);
  DetailedGearChanged.Raise();
}

void DisplaySwitches::ChooseDetailedFigures(bool value) {
  set_DetailedFigures(value);
  // Saved even when the value did not change, so a choice equal to the default is recorded too.
  TrySetInt(kDetailedFiguresKey, detailedFigures);
}

void DisplaySwitches::ChooseShowHats(bool value) {
  set_ShowHats(value);
  TrySetInt(kShowHatsKey, showHats);
}

void DisplaySwitches::LoadSaved() {
  // Only a stored 1 counts as on. The variables are assigned directly, past the setters, so code
  // that read a switch earlier gets no notice and has to read it again.
  detailedFigures = PlayerPrefs::GetInt(kDetailedFiguresKey, 1) == 1;
  detailedGear = PlayerPrefs::GetInt(kDetailedGearKey, 1) == 1;
}

void DisplaySwitches::ApplyDetailedFigures(const Ref<Transform>& root) {
  ApplyToHierarchy(root, detailedFigures);
}

void DisplaySwitches::ApplyToHierarchy(const Ref<Transform>& root, bool detailed) {
  if (!root) return;
  PlayerController::ForEachChildApply(root->gameObject(),
                                      [detailed](Ref<Transform> each) { SwitchObject(each->gameObject(), detailed); });
}

}  // namespace quenzo
