#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// The armoury's note on its eggs page: what eggs are and the Hatch button while an egg is ready; without any egg,
// where eggs come from and no button that could do nothing. Eggs are sold there once the training is done.
class EggsPageNote : public ScriptBehaviour {
 public:
  static void Describe(Schema<EggsPageNote>& schema);

  static constexpr char kHintTerm[] = "armoury.info.eggHint";
  static constexpr char kNoEggsTerm[] = "armoury.info.noEggs";

  Ref<GameObject> hatchButton;
  Ref<GameObject> buyButton;
  Ref<GameObject> emptyIcon;
  Ref<UILabel> hintLabel;

 private:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  void Refresh();
};

}  // namespace quenzo
