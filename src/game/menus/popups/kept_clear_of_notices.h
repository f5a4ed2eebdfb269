#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Marks a plate that the player reads, such as a balance, which the sliding notices keep clear of as they keep clear
// of the buttons: it takes no taps, so nothing else tells it from the screen's backdrop.
class KeptClearOfNotices : public ScriptBehaviour {
 public:
  static void Describe(Schema<KeptClearOfNotices>& schema);

  // The marked plates on active objects.
  static const std::vector<Ref<KeptClearOfNotices>>& All();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quenzo
