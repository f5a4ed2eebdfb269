#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIInput;

// Two fields of the options that tune the gadget button for the rest of the run: how long a finger waits on it before
// a hold begins, and how far it may wander before the press turns into a drag to the selector. Each takes effect when
// its field is submitted; a text that is no number changes nothing.
class TouchTuningPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<TouchTuningPanel>& schema);

  void OnHoldDelaySubmitted();
  void OnDragThresholdSubmitted();

  Ref<UIInput> holdDelayInput;
  Ref<UIInput> dragThresholdInput;

 private:
  void Start() override;
};

}  // namespace quenzo
