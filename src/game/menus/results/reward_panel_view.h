#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UIGrid;
class UILabel;
class UIWidget;

// The widgets of the level reward panel, on the panel's object.
class RewardPanelView : public ScriptBehaviour {
 public:
  static void Describe(Schema<RewardPanelView>& schema);

  Ref<UIGrid> grid;
  Ref<GameObject> coinMultiplierMarker;
  Ref<GameObject> gemMultiplierMarker;
  Ref<GameObject> experienceMultiplierMarker;
  Ref<GameObject> linkHint;
  Ref<GameObject> linkedMark;
  // Says what would have paid experience, when this result paid none.
  Ref<GameObject> experienceHint;
  std::vector<Ref<UILabel>> boxRewardLabels;
  std::vector<Ref<UILabel>> boxCompleteLabels;
  std::vector<Ref<UILabel>> ordinaryLabels;
  std::vector<Ref<UILabel>> coinMultiplierLabels;
  std::vector<Ref<UILabel>> gemMultiplierLabels;
  std::vector<Ref<UILabel>> experienceMultiplierLabels;
  std::vector<Ref<UILabel>> coinAmountLabels;
  std::vector<Ref<UILabel>> gemAmountLabels;
  std::vector<Ref<UILabel>> experienceAmountLabels;
  Ref<UIWidget> coinIcon;
  Ref<UIWidget> boxThreeIcon;
  Ref<UIWidget> experienceIcon;
  Ref<UIWidget> gemIcon;
};

}  // namespace quenzo
