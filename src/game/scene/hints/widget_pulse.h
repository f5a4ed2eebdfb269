#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UIWidget;

// Draws the eye to a few widgets: once a second they flash green and fade back to their own colour.
class WidgetPulse : public ScriptBehaviour {
 public:
  void Begin(const std::vector<Ref<UIWidget>>& widgets);
  void RestoreColours();
  void Clear();
  // Also removes this component.
  void Finish();

 private:
  void Update() override;
  void OnDisable() override { Clear(); }
  void Tint(float greenShare);

  std::vector<std::pair<Ref<UIWidget>, Color>> saved;
};

}  // namespace quenzo
