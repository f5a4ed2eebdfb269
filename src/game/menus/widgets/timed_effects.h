// Small components that animate something on the frame clock.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// "Connecting", "Connecting.", "Connecting..", "Connecting...", and round again, a step a period.
class LoadingDotsLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<LoadingDotsLabel>& schema);

 private:
  void Start() override;
  void Update() override;

  Ref<UILabel> label;
  float period = 1;  // Seconds.
  float timer = 0;
  int count = 0;
  std::string baseText;
};

// Shrinks the entries of a row the farther they stand from its centre, and hides those beyond the radius.
class DistanceScaler : public ScriptBehaviour {
 public:
  static void Describe(Schema<DistanceScaler>& schema);

  // The scale of an entry `distance` units from the centre.
  static float ScaleAt(float distance, float radius);

 private:
  void Update() override;

  std::vector<Ref<Transform>> items;
  float radius = 300;  // Interface units.
  Ref<Transform> centre;
};

}  // namespace quenzo
