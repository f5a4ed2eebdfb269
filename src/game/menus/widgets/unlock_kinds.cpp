/*
 * Keeps the unlock state of the sticker packs in the storage and runs their shop entries. Each
 * query goes through GetStorageKey, which turns away a kind outside `kAll`. A purchase reaches the
 * entry's OnPurchased, which redraws the entry and raises Changed for whoever lists the unlocked
 * kinds.
 */
#include "game/menus/widgets/unlock_kinds.h"

#include <algorithm>
#include <iterator>

#include "engine/ui/ui_label.h"
#include "game/core/definitions/progress_keys.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_price.h"
#include "game/menus/popups/item_offer_popup.h"
#include "game/scene/audio/click_sound.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Also their tags in the price table, which sells them for gems, and kept in the cloud with the other unlocks. A
// kind's number is its pack's.
std::string StorageKeyOf(UnlockKind kind) {
  return ProgressKeys::StickerPackKey(static_cast<int>(kind));
}

}  // namespace

std::optional<std::string> UnlockKinds::GetStorageKey(UnlockKind kind) {
  // UnlockKind::None is not in `kAll`, so it has no key, no price, and counts as locked.
  if (std::ranges::find(kAll, kind) == std::end(kAll)) return std::nullopt;
  return StorageKeyOf(kind);
}

std::optional<ItemPrice> UnlockKinds::GetPrice(UnlockKind kind) {
  const std::optional<std::string> key = GetStorageKey(kind);
  return key ? ItemIdTable::GetPriceOfTag(*key) : std::nullopt;
}

bool UnlockKinds::IsUnlocked(UnlockKind kind) {
  const std::optional<std::string> key = GetStorageKey(kind);
  // Just the value 1 counts as unlocked.
  return key && Storage::GetInt(*key, true) == 1;
}

void UnlockKinds::Unlock(UnlockKind kind) {
  // Stores the unlock without raising Changed; a caller that wants listeners told calls
  // RaiseChanged afterwards.
  if (const std::optional<std::string> key = GetStorageKey(kind)) Storage::SetInt(*key, 1, true);
}

std::set<UnlockKind> UnlockKinds::GetUnlockedSet() {
  std::set<UnlockKind> unlocked;
  for (const UnlockKind kind : kAll) {
    if (IsUnlocked(kind)) unlocked.insert(kind);
  }
  return unlocked;
}

bool UnlockKinds::AnyUnlocked() {
  return std::ranges::any_of(kAll, [](UnlockKind kind) { return IsUnlocked(kind); });
}

bool UnlockKinds::AllUnlockedButHeroes() {
  // Heroes passes whatever its state, so Smiles and Animals decide the result.
  return std::ranges::all_of(kAll, [](UnlockKind kind) { return kind == UnlockKind::Heroes || IsUnlocked(kind); });
}

void UnlockKinds::RaiseChanged() {
  if (!Changed.IsEmpty()) Changed.Raise();
}

QUENZO_REGISTER(UnlockKindShopItem);

void UnlockKindShopItem::Describe(Schema<UnlockKindShopItem>& schema) {
  schema.Field("kind", &UnlockKindShopItem::kind)
      .Field("priceLabel", &UnlockKindShopItem::priceLabel)
      .Field("buyButtonObject", &UnlockKindShopItem::buyButtonObject)
      .Field("ownedMarkObject", &UnlockKindShopItem::ownedMarkObject)
      .Method("OnBuyClicked", &UnlockKindShopItem::OnBuyClicked);
}

void UnlockKindShopItem::Start() {
  if (priceLabel) {
    const std::optional<ItemPrice> price = UnlockKinds::GetPrice(kind);
    // A kind without a price shows 0.
    priceLabel->set_text(std::to_string(price ? price->get_Amount() : 0));
  }
  // The popup is looked up among the parents. Without one, OnBuyClicked does nothing, not even the
  // click sound.
  purchasePopup = GetComponentInParent<ItemOfferPopup>();
}

void UnlockKindShopItem::Refresh() {
  const bool unlocked = UnlockKinds::IsUnlocked(kind);
  if (buyButtonObject) buyButtonObject->SetActive(!unlocked);
  if (ownedMarkObject) ownedMarkObject->SetActive(unlocked);
}

std::string UnlockKindShopItem::GetStorageKey() const {
  // The optional key becomes an empty text for a kind that has none.
  return UnlockKinds::GetStorageKey(kind).value_or("");
}

void UnlockKindShopItem::OnBuyClicked() {
  if (!purchasePopup) return;
  ClickSound::Play();
  ItemOfferPopup::Buy(purchasePopup, this);
}

void UnlockKindShopItem::OnPurchased() {
  // The entry's own button and mark change first, then the listeners are told.
  Refresh();
  UnlockKinds::RaiseChanged();
}

}  // namespace quenzo
