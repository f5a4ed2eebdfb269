#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UIWidget;

// A card of the armoury's carousel of armour: the item's model, and its price while it is the next one to buy, with
// its discount; a lock while the player's tier is too low, and a mark when a better step of its chain is on sale. The
// carousel grows the card in its middle and shrinks the others; the card keeps its price current by itself.
class LobbyItemCard : public ScriptBehaviour {
 public:
  static void Describe(Schema<LobbyItemCard>& schema);

  void SetItem(const std::string& itemTag, int itemCategory);
  void StartRefresh();
  void RefreshPrice(const std::string& itemTag, int itemCategory);
  void ApplyDiscountLayout(bool discounted);
  void RefreshCountLabel();
  void OnCountChanged(const std::string& changedTag);
  void ResetMarkerOffset() { nextStepMarkerOffset = kDefaultMarkerOffset; }
  // 0 collapsed, 1 at full size.
  void SetExpansion(float t);

  const std::string& get_Tag() const { return tag; }
  void set_Tag(const std::string& value) { tag = value; }
  int get_Category() const { return category; }
  void set_Category(int value) { category = value; }

  static constexpr Vector3 kDefaultMarkerOffset{70.05f, -0.00016f, -120};
  static constexpr char kDiscountPrefix[] = "-";
  static constexpr char kDiscountSuffix[] = "%";
  static constexpr char kCountSeparator[] = "/";

  Ref<GameObject> priceBlock;
  Ref<GameObject> gemIcon;
  Ref<GameObject> coinIcon;
  std::vector<Ref<UILabel>> priceLabels;
  std::vector<Ref<UILabel>> discountBadges;
  Ref<UIWidget> priceBackground;
  Ref<GameObject> lockedMarker;
  Ref<Transform> nextStepMarker;
  Ref<UILabel> countLabel;
  Vector3 modelScale{1, 1, 1};
  Vector3 modelVector;
  std::string displayTag;
  Ref<Transform> model;
  Vector3 nextStepMarkerOffset = kDefaultMarkerOffset;
  // Whether the carousel may show the lock and the next-step mark near its middle.
  bool lockedShown = false;
  bool nextStepShown = false;

 private:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void FirstRefresh();
  Routine RefreshRoutine(std::string itemTag, int itemCategory);

  std::string tag;
  int category = 0;
};

}  // namespace quenzo
