#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/items/wear/item_category.h"

namespace quenzo {

class UILabel;

// Shows one item's price and the sale on it, for a button of the lobby, and tells the lobby when it is clicked. It
// looks again when enabled and then every half second of real time, so that it keeps up while the game is paused.
class ItemStockDisplay : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemStockDisplay>& schema);

  static constexpr char kCaptionTerm[] = "lobby.stockCaption";
  static constexpr float kRefreshSeconds = 0.5f;

  std::function<void()> get_ClickCallback() const { return clickCallback; }
  void set_ClickCallback(std::function<void()> callback) { clickCallback = std::move(callback); }
  void InvokeClick();
  void Refresh();

 private:
  void OnEnable() override { Refresh(); }
  void Update() override;

  std::string itemTag;
  int category = ItemCategory::kEgg;
  std::vector<Ref<GameObject>> saleMarks;  // Shown while the item is sold at a discount.
  std::vector<Ref<UILabel>> countLabels;
  std::vector<Ref<UILabel>> priceLabels;
  float lastRefreshTime = std::numeric_limits<float>::lowest();
  std::function<void()> clickCallback;
};

}  // namespace quenzo
