#pragma once

#include <memory>

#include "engine/scene/scene.h"

namespace quenzo {

class Egg;
class UILabel;

// A note beside the armoury's figure: an egg that is ready to hatch, or the training's word on armour. A tap on an
// egg's note opens the eggs. The note follows the eggs while it stands, wherever they hatch: it names the next ready
// egg, or goes with the last.
class PreviewHint : public ScriptBehaviour {
 public:
  static void Describe(Schema<PreviewHint>& schema);

  void ShowEgg(std::shared_ptr<Egg> egg);
  // Names the first ready egg again, or goes when none is left.
  void Run();
  const std::shared_ptr<Egg>& get_Egg() const { return egg; }

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnClick() override;

  Ref<UILabel> label;
  std::shared_ptr<Egg> egg;
};

}  // namespace quenzo
