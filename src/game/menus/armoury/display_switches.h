#pragma once

#include <string_view>

#include "engine/base/event.h"
#include "engine/base/ref.h"

namespace quenzo {

class Transform;

// The display switches, saved as preferences: the figures drawn in full detail, the hats shown on the players of a
// match, and the worn items drawn in full detail. The figures' and worn items' switches are saved; the hats are on at
// every start. Switching either detail changes the shaders of whole hierarchies between kDetailedShader and
// kPlainShader, as each object's ShaderSwitch allows.
struct DisplaySwitches {
  static constexpr char kDetailedFiguresKey[] = "display.detailedFigures";
  static constexpr char kShowHatsKey[] = "display.showHats";
  static constexpr char kDetailedGearKey[] = "display.detailedGear";
  static constexpr std::string_view kDetailedShader = "Lit";
  static constexpr std::string_view kPlainShader = "Unlit";

  static bool get_DetailedFigures();
  static void set_DetailedFigures(bool value);
  static bool get_ShowHats();
  static void set_ShowHats(bool value);
  // Read once per run: before the armoury loads the saved switches, from the saved value with a default of off.
  static bool get_DetailedGear();
  // Sets and saves the worn items' switch.
  static void set_DetailedGear(bool value);
  // The player's choice from a toggle: set and saved.
  static void ChooseDetailedFigures(bool value);
  static void ChooseShowHats(bool value);
  // Takes both saved details, on when never saved, without raising the events; at the armoury's start.
  static void LoadSaved();

  // The figure under `root` drawn as the figures' switch says.
  static void ApplyDetailedFigures(const Ref<Transform>& root);
  static void ApplyToHierarchy(const Ref<Transform>& root, bool detailed);

  // The figures' or the hats' switch changed.
  static inline Event<> Changed;
  static inline Event<> DetailedGearChanged;
};

}  // namespace quenzo
