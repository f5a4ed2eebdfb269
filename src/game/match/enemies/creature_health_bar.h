#pragma once

#include <functional>
#include <optional>

#include "engine/scene/scene.h"

namespace quenzo {

// A bar over a creature, shown for two seconds whenever its health changes, or all the time it lives when it is kept
// shown: its fill is health over the health it started with. It finds its creature by walking up from its own object.
class CreatureHealthBar : public ScriptBehaviour {
 public:
  static constexpr float kShowSeconds = 2;

  // Where the values come from; a missing one reads 0.
  struct HealthSource {
    std::function<float()> current;
    std::function<float()> maximum;
  };

  static void Describe(Schema<CreatureHealthBar>& schema);

  Ref<GameObject> barObject;
  // A boss's bar stays up while the boss lives, so that it can be picked out from afar.
  bool keepShown = false;
  // The highest the bar may stand on the screen, as a fraction of the view's height from its foot: above it the HUD's
  // weapon bar would cover it, so a creature close by has its bar lowered over its face to this height.
  float topOfView = 1;
  float showTime = 0;
  Ref<Transform> fill;
  float ratio = 0;
  float lastRatio = 1;
  std::optional<HealthSource> source;

 private:
  void Start() override;
  Routine Run();
  Routine Bind();
  void Show(bool shown);
  void KeepUnderTheHud();
};

}  // namespace quenzo
