#pragma once

#include <limits>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// A badge that counts the armoury's new items, shown only while there are some. It reads the count twice a second of
// real time, so a paused game counts too.
class BadgeCountLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<BadgeCountLabel>& schema);

  static constexpr float kRefreshSeconds = 0.5f;

  void Refresh();

  // Its object is the badge, shown and hidden with the count; this component stands on an object that stays active.
  Ref<UILabel> label;

 private:
  void OnEnable() override { Refresh(); }
  void Update() override;

  float lastRefresh = std::numeric_limits<float>::lowest();
};

}  // namespace quenzo
