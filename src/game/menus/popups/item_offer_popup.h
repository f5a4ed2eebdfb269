#pragma once

#include "game/core/flow/back_button_stack.h"
#include "game/menus/popups/popup_panel.h"

namespace quenzo {

class UnlockKindShopItem;

// Offers the sticker packs for coins. The queue shows it as kind 13 when the main menu asks; the chat shows it too.
// Its entries' buy buttons bring the purchase here.
class ItemOfferPopup : public PopupPanel {
 public:
  static void Describe(Schema<ItemOfferPopup>& schema);

  static constexpr char purchaseEventName[] = "Sticker pack bought";
  static constexpr char menuPairEventName[] = "Bought from the menu";
  static constexpr char menuPairKeyName[] = "Pack";

  // Set by the main menu just before it opens the popup.
  static inline bool OpenedFromMenu = false;
  // The popup while it is shown; none otherwise. A second finger reaches no widget meanwhile.
  static inline Ref<ItemOfferPopup> current;

  static void Buy(Ref<ItemOfferPopup> popup, Ref<UnlockKindShopItem> entry);
  static void Close(Ref<ItemOfferPopup> popup);
  void OnBack();

  void Close() override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  static void OnPurchased(Ref<ItemOfferPopup> popup, Ref<UnlockKindShopItem> entry, int amount, std::string currency);
  static bool IsHostWindowShown();

  BackButtonHandle backHandle;
};

}  // namespace quenzo
