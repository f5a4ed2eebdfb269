#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIPanel;

// Lets a button or a clip event bring a panel up to date at once.
class PanelRefresher : public ScriptBehaviour {
 public:
  static void Describe(Schema<PanelRefresher>& schema);

  void Refresh();

 private:
  Ref<UIPanel> panel;
};

}  // namespace quenzo
