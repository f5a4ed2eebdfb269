#pragma once

#include <vector>

#include "engine/scene/script_behaviour.h"

namespace quenzo {

class UIWidget;

// Gives a group of widgets one size on ordinary screens and another on those wider than 3:2.
class AspectLayout : public ScriptBehaviour {
 public:
  static void Describe(Schema<AspectLayout>& schema);

 private:
  void Start() override;

  std::vector<Ref<UIWidget>> widgets;
  float width = 0;
  float height = 0;
  float wideWidth = 0;
  float wideHeight = 0;
  bool adjustFont = false;
  int fontSize = 0;
  int wideFontSize = 0;
};

}  // namespace quenzo
