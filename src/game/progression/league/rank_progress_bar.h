#pragma once

#include "engine/scene/script_behaviour.h"

namespace quenzo {

class UILabel;

// The league points on the way to the next league. When they change, `gainedBar` blinks at the new value and then
// `heldBar` follows.
class RankProgressBar : public ScriptBehaviour {
 public:
  static void Describe(Schema<RankProgressBar>& schema);

  void Refresh() { Show(false); }
  void RefreshAnimated() { Show(true); }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Show(bool animated);
  Routine BlinkThenFollow();

  Ref<Transform> heldBar;
  Ref<Transform> gainedBar;
  Ref<UILabel> label;
};

}  // namespace quenzo
