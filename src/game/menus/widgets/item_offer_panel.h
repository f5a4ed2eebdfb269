#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/items/registry/item_price.h"

namespace quenzo {

class UILabel;
class UITexture;

// A panel of the lobby that shows one item: either offered for sale, at its discounted price beside the full one and
// with the time left until the offers change, or given as a reward, which is handed out when the panel closes.
class ItemOfferPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemOfferPanel>& schema);

  static constexpr char kPrefab[] = "menus/widgets/item_offer_panel";

  // Filled with the minutes until the offers change and the discount in percent.
  static constexpr char kRefreshTerm[] = "offers.panel.refresh";
  // Filled with the player's tier.
  static constexpr char kTierTerm[] = "offers.panel.tier";

  // The minutes shown for a refresh interval in seconds: halves round to the even neighbour.
  static int RefreshMinutes(float seconds);

  void SetItem(const std::string& tag);
  void Setup(bool offerMode);
  void OnBuyClicked();
  void OnBack();
  void Close();

  const std::string& get_ItemTag() const { return itemTag; }
  bool get_OfferMode() const { return offerMode; }
  const ItemPrice& get_PrimaryPrice() const { return primaryPrice; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void ConfirmPurchase(int amount, const std::string& currency);
  void ClaimReward();
  void ShowPrices(const Ref<GameObject>& primary, const Ref<GameObject>& secondary, bool shown);

  Ref<GameObject> offerTitle;
  Ref<GameObject> rewardObject;
  Ref<GameObject> buyButton;
  Ref<GameObject> coinsNow;
  Ref<GameObject> coinsWas;
  Ref<GameObject> gemsNow;
  Ref<GameObject> gemsWas;
  Ref<UITexture> preview;
  std::vector<Ref<UILabel>> nameLabels;
  Ref<GameObject> rewardOnlyObject;
  Ref<GameObject> offerOnlyObject;
  std::vector<Ref<UILabel>> tierLabels;
  std::vector<Ref<UILabel>> refreshLabels;

  std::string itemTag;
  int category = 0;
  ItemPrice primaryPrice;
  ItemPrice secondaryPrice;
  bool offerMode = false;
  BackButtonHandle backHandle;
};

}  // namespace quenzo
