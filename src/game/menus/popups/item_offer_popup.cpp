/*
 * Sells sticker packs in a popup that may belong to the popup queue or to a friends or chat
 * window. That host decides how it closes: under a window it hides itself, otherwise the queue
 * moves on to its next popup. A purchase runs from Buy through the payment to OnPurchased, which
 * stores the ownership, logs it, updates an open chat and then refreshes the entry and the menu
 * badges. OpenedFromMenu lasts until the first purchase or direct close.
 */
#include "game/menus/popups/item_offer_popup.h"

#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_price.h"
#include "game/match/hud/chat_window.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/main/menu_badges.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/chat/private_chat_window.h"
#include "game/online/friends/friends_window_host.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(ItemOfferPopup);

void ItemOfferPopup::Describe(Schema<ItemOfferPopup>& schema) {
  schema.Extends<PopupPanel>().Method("OnBack", &ItemOfferPopup::OnBack);
}

void ItemOfferPopup::OnEnable() {
  current = this;
  // An earlier registration is given up before a new one is made, so one popup does not hold two.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &ItemOfferPopup::OnBack, "Sticker packs");
}

void ItemOfferPopup::OnDisable() {
  if (current == this) current = nullptr;
  backHandle.Dispose();
}

// The friends window and the chat show the popup themselves; otherwise it is the queue's.
bool ItemOfferPopup::IsHostWindowShown() {
  const Ref<FriendsWindowHost> friends = FriendsWindowHost::Instance;
  // The friends window has to be visible, while for the chat it is enough that it exists.
  return (friends && friends->gameObject()->activeInHierarchy()) || ChatWindow::instance;
}

void ItemOfferPopup::OnBack() {
  if (IsHostWindowShown()) return Close(this);
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  // When another kind is current, the queue is left alone, as hiding would close the wrong popup.
  if (queue && queue->IsCurrent(PopupKind::ItemOffer)) queue->HideCurrentAndShowNext();
}

void ItemOfferPopup::Close() {
  OnBack();
}

void ItemOfferPopup::Close(Ref<ItemOfferPopup> popup) {
  ClickSound::Play();
  OpenedFromMenu = false;
  popup->gameObject()->SetActive(false);
}

void ItemOfferPopup::Buy(Ref<ItemOfferPopup> popup, Ref<UnlockKindShopItem> entry) {
  const std::optional<ItemPrice> price = ItemIdTable::GetPriceOfTag(entry->GetStorageKey());
  const ItemPrice asked = price.value_or(ItemPrice());
  CurrencyPayment::PayWithCurrency(popup->transform()->root()->gameObject(), asked,
                                   [popup, entry, amount = asked.get_Amount(), currency = asked.get_Currency()] {
                                     if (popup && entry) OnPurchased(popup, entry, amount, currency);
                                   });
}

void ItemOfferPopup::OnPurchased(Ref<ItemOfferPopup> popup, Ref<UnlockKindShopItem> entry, int amount,
                                 std::string currency) {
  const std::string key = entry->GetStorageKey();
  Storage::SetInt(key, 1, true);
  AnalyticsEvents::LogItemAction(key, purchaseEventName);
  AnalyticsFacade::LogDetailedEvent(key, purchaseEventName, 1, amount, currency);
  if (OpenedFromMenu) AnalyticsEvents::LogPairEvent(menuPairEventName, menuPairKeyName, purchaseEventName, key);
  // Cleared after use, so a second pack bought in the same showing is not logged as coming from
  // the menu.
  OpenedFromMenu = false;

  // A chat open beneath shows the stickers at once; opened by the queue, the popup stays and shows the pack as owned.
  if (const Ref<PrivateChatWindow> chat = PrivateChatWindow::Instance;
      chat && chat->gameObject()->activeInHierarchy()) {
    chat->ShowStickersBought();
    Close(popup);
  }
  if (const Ref<ChatWindow> chat = ChatWindow::instance; chat && chat->gameObject()->activeInHierarchy()) {
    chat->ShowStickersBought();
    Close(popup);
  }
  entry->OnPurchased();
  MenuBadgeCarousel::RefreshAll();
}

}  // namespace quenzo
