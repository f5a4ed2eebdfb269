#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class ButtonHandler;
class ItemPrice;
class LobbyHub;

// What the armoury sells and the shop it hands over to. The Buy buttons sell the chosen item, or the next step of its
// chain; the eggs page sells the three starter eggs; nothing is sold at a price that could not be found, nor what is
// owned already or given on the first visit. A price is paid in its own currency: when the balance falls short the
// shop opens under the armoury, which steps aside for it and comes back on the chosen item when it closes. After a
// purchase the item is given (and worn, for a chain worn at once), the notice shows for a moment, the choice moves to
// the step now owned, the list and balances show it, and the purchase is reported. The shop button opens the shop
// over the armoury the same way.
class ArmouryPurchases : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryPurchases>& schema);

  // ---- The Buy buttons.

  void OnBuyButton() { ConfirmPurchase(false); }
  void OnBuyNextTierButton() { ConfirmPurchase(true); }
  // Buys the chosen item, or with nextTier the next step of its chain.
  void ConfirmPurchase(bool nextTier);
  // The Buy button of the painted cape: it sells only that.
  void OnBuyCustomCapeButton();
  // Sells the three starter eggs at the shop egg's price, on the eggs page.
  void BuyEggOffer();

  // ---- The shop over the armoury.

  // Pays a price from the armoury's stage. A short balance opens the shop, for which the armoury steps aside; when the
  // shop closes the armoury comes back on its chosen item with its list shown, and then afterShopClosed runs.
  void PayOverTheArmoury(const ItemPrice& price, std::function<void()> onPaid,
                         std::function<void()> afterShopClosed = nullptr);
  // The shop button: the shop opens over the armoury, which gives it the screen until it closes.
  void OpenShopFromLobby();
  // Hides the armoury for the shop, with the scene's cameras left off so that the menu under the armoury does not
  // come back behind the shop as if the player had left.
  void StepAsideForShop();
  // After the shop: the armoury comes back on the item it showed.
  void RestoreSelectionAfterShop();

  // ---- What a purchase reports besides itself.

  // Set by the special weapon's offer; a purchase of that weapon reports it once.
  const std::string& get_PendingText() const { return pendingText; }
  void set_PendingText(const std::string& text) { pendingText = text; }
  // A confirmed item: its purchase is reported as confirmed, once.
  void SetPendingConfirm(bool pending, const std::string& tag);
  bool get_PendingConfirm() const { return pendingConfirm; }

 private:
  void Awake() override;
  void Start() override;
  void Update() override;

  // Gives what was paid for, shows it and reports it.
  void CompletePurchase(const std::string& tag, const std::string& requestedTag, const ItemPrice& price);
  // The purchase goes to analytics by what the player now owns of the chosen item's chain.
  void ReportPurchase(int category, const std::string& tag, const std::string& requestedTag, const ItemPrice& price);

  Ref<LobbyHub> hub;
  Ref<GameObject> purchaseNotice;  // Shown for a moment after a purchase.
  Ref<ButtonHandler> shopButton;   // Opens the shop over the armoury.
  float purchaseNoticeTime = 0;
  bool pendingConfirm = false;
  std::string pendingConfirmTag;
  std::string pendingText;
};

}  // namespace quenzo
