#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Moves its object to another height while a server event runs, to make room for the event's badge.
class FeatureHeightToggle : public ScriptBehaviour {
 public:
  static void Describe(Schema<FeatureHeightToggle>& schema);

 private:
  void Start() override;
  void Update() override;

  float altY = 0;
  float baseY = 0;
  bool shown = false;
};

}  // namespace quenzo
