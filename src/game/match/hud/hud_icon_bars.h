#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class CountBadge;
class MatchHud;

// A part of the HUD (`hud->iconBars`): health, armour and the mount's armour as rows of icons. A value larger than its
// row wraps round onto the same icons, each icon shows how many layers cover it, and a change counts one unit a step.
class HudIconBars : public ScriptBehaviour {
 public:
  static constexpr float kIconStepSeconds = 0.05f;
  static constexpr int kHealthUnits = 9;
  static constexpr int kArmourUnits = 9;
  static constexpr int kMountArmourUnits = 18;

  static void Describe(Schema<HudIconBars>& schema);

  Ref<MatchHud> hud;

  // Draws `shown` on the row at once and answers the count displayed.
  static int DrawIconRow(const std::vector<Ref<CountBadge>>& icons, float shown, int units, int style);
  // One unit from `count` towards `target` (not below nothing); answers the new count.
  static int StepIconRow(const std::vector<Ref<CountBadge>>& icons, int count, int target, int units, int style);
  // Shows or hides a row's icons together, by the object that holds them.
  static void ShowRow(const std::vector<Ref<CountBadge>>& icons, bool shown);

  void DrawHealthBar();
  void DrawArmourBar();
  void DrawMountArmourBar();
  Routine CountIconRowRoutine(const std::vector<Ref<CountBadge>>& icons, int& count, float shown, bool& counting,
                              int units, int style, std::function<std::optional<float>()> source);
  Routine HealthCountRoutine();
  Routine ArmourCountRoutine();
  Routine MountArmourCountRoutine();
  // Once a frame while there is a player, from the HUD.
  void UpdateIconBars();

  std::vector<Ref<CountBadge>> healthIcons;
  std::vector<Ref<CountBadge>> armourIcons;
  std::vector<Ref<CountBadge>> mountArmourIcons;

 private:
  float healthShown = 0;
  float armourShown = 0;
  float mountArmourShown = 0;
  int healthCount = 0;  // What each row displays.
  int armourCount = 0;
  int mountArmourCount = 0;
  bool healthCounting = false;
  bool armourCounting = false;
  bool mountArmourCounting = false;
  bool wasMounted = false;
};

}  // namespace quenzo
