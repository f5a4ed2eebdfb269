#pragma once

#include <vector>

#include "engine/scene/script_behaviour.h"

namespace quenzo {

// The shade under a window, known while it shows, so that what stands over every screen (the level bar) can be dimmed
// with whatever lies under it.
class Dimmer : public ScriptBehaviour {
 public:
  static void Describe(Schema<Dimmer>& schema);

  // Whether a shade shows on a screen drawn beneath `depth` (or level with it), one that is no part of `own`: the
  // things of a screen of that depth stand above it, lit, unless they are dimmed by hand.
  static bool AnyShownBelow(float depth, const Ref<Transform>& own);
  // How much of what lies under it a shade lets through.
  static constexpr float kLetThrough = 0.28f;

 private:
  void OnEnable() override;
  void OnDisable() override;

  static inline std::vector<Ref<Dimmer>> shown;
};

}  // namespace quenzo
