#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class CountBadge;

// A value as a row of icons. What is more than the row holds wraps round, and each icon shows how many layers cover it.
class IconBar {
 public:
  static constexpr float kStepSeconds = 0.05f;

  static void Describe(Schema<IconBar>& schema);

  // Shows the value at once.
  void Draw(float value);
  // Called every frame: counts towards the value, one unit every step.
  void Follow(float value, float deltaTime);
  void SetShown(bool shown);

  // For a bar made in code: its icons are the row's children with a CountBadge.
  void set_Row(Ref<GameObject> icons, int badgeStyle, int units) {
    row = std::move(icons);
    style = badgeStyle;
    unitsPerLayer = units;
    this->icons.clear();
  }
  int get_Count() const { return count; }
  bool get_IsCounting() const { return counting; }
  // The layers that cover each icon, as drawn.
  std::vector<int> Layers() const;

 private:
  void TakeIcons();
  void StepTowards(int target);

  Ref<GameObject> row;  // Its children are the icons.
  int style = 0;        // One of CountBadge's.
  int unitsPerLayer = 9;
  std::vector<Ref<CountBadge>> icons;
  int count = 0;
  bool counting = false;
  float stepTimer = 0;
  bool shown = true;
};

}  // namespace quenzo
