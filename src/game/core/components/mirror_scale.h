#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIWidget;

// Mirrors its object, unless a widget is pivoted at its bottom left: for the two sides of a symmetric layout.
class MirrorScale : public ScriptBehaviour {
 public:
  static void Describe(Schema<MirrorScale>& schema);

 private:
  void Start() override;

  Ref<UIWidget> source;
};

}  // namespace quenzo
