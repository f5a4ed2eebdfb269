#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Material;

// What one group of materials looks like in each of the day's six phases.
struct DayCycleTarget {
  static void Describe(Schema<DayCycleTarget>& schema);

  std::vector<Ref<Material>> materials;
  std::vector<Color> colours;
  std::vector<float> values;
  bool animateColour = false;
  bool animateValue = false;
  std::vector<Ref<GameObject>> nightObjects;

  Color currentColour;
  float currentValue = 0;
  bool nightShown = false;
};

// Tints a menu's scenery by the local time of day. Phases count back from midnight: 0 is the evening's last four hours
// and 5 the morning's first.
class DayCycleLighting : public ScriptBehaviour {
 public:
  static void Describe(Schema<DayCycleLighting>& schema);
  static void SetObjectsActive(const std::vector<Ref<GameObject>>& objects, bool active);

 private:
  void Start() override;
  void Update() override;
  Routine PaintMaterials();

  std::vector<DayCycleTarget> targets;
  float dayLength = 86400;  // Seconds.
  float timeLeft = 0;
};

}  // namespace quenzo
