#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class ItemShowcase;
class RankTab;
class UICenterOnChild;
class UILabel;
class UISprite;

// The six leagues as tabs: how far the player is from the chosen one, and what it brings.
class TierRewardsPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<TierRewardsPanel>& schema);

  void OnTabSelected(Ref<RankTab> tab);
  void ShowTierInfo(int tier);

  Ref<RankTab> selectedTab;

 private:
  void Start() override;
  Routine Open();

  Ref<UICenterOnChild> centerOnChild;
  Ref<UILabel> titleLabel;
  Ref<UILabel> subtitleLabel;
  Ref<GameObject> progressGroup;
  Ref<UILabel> progressLabel;
  Ref<UISprite> progressBar;
  Ref<UILabel> statusLabel;
  Ref<ItemShowcase> showcase;
};

}  // namespace quenzo
