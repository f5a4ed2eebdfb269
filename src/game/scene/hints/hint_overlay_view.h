#pragma once

#include <memory>

#include "engine/scene/scene.h"
#include "game/scene/hints/hint_entry.h"

namespace quenzo {

class UILabel;

// The arrow and text of the hint being shown. It also makes the hint's target blink.
class HintOverlayView : public ScriptBehaviour {
 public:
  static void Describe(Schema<HintOverlayView>& schema);

  void ShowEntry(std::shared_ptr<HintEntry> shown);
  void Clear();

 private:
  void Update() override;
  void ShowBlinkPhase(bool on) const;

  Ref<UILabel> label;
  Ref<Transform> pointer;
  std::shared_ptr<HintEntry> entry;
  bool blinkOn = false;
  float nextBlinkTime = 0;
};

}  // namespace quenzo
