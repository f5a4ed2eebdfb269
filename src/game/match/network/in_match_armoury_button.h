#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The match table's way into the armoury, to change weapons or looks between two lives. It shows while the table may
// offer the armoury, and a tap opens it for the player's own participant.
class InMatchArmouryButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<InMatchArmouryButton>& schema);

  Ref<GameObject> button;

 private:
  void Start() override;
  void Update() override;
  void OnTap();
};

}  // namespace quenzo
