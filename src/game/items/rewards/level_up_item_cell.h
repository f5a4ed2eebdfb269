#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UITexture;

// An item that a new tier unlocks. Tapping it opens it in the armoury.
class LevelUpItemCell : public ScriptBehaviour {
 public:
  static void Describe(Schema<LevelUpItemCell>& schema);

  void Show(const std::string& itemTag);

  std::string tag;
  int category = 0;

 private:
  void OnClick() override;

  Ref<UITexture> picture;
  std::vector<Ref<UILabel>> nameLabels;
};

}  // namespace quenzo
