#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/base/enum_names.h"
#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

class ItemOfferPopup;
class ItemPrice;
class UILabel;

// The things bought once that then stay unlocked: the chat's three sticker packs.
QUENZO_ENUM(UnlockKind, None = 0, Smiles = 1, Animals = 2, Heroes = 3);

// Whether each sticker pack is unlocked: 1 under its storage key.
class UnlockKinds {
 public:
  static constexpr UnlockKind kAll[] = {UnlockKind::Smiles, UnlockKind::Animals, UnlockKind::Heroes};

  // Nothing for a kind that is not one.
  static std::optional<std::string> GetStorageKey(UnlockKind kind);
  static std::optional<ItemPrice> GetPrice(UnlockKind kind);
  static bool IsUnlocked(UnlockKind kind);
  static void Unlock(UnlockKind kind);
  static std::set<UnlockKind> GetUnlockedSet();
  static bool AnyUnlocked();
  static bool AllUnlockedButHeroes();
  static void RaiseChanged();

  static inline Event<> Changed;
};

// The shop entry of one sticker pack: its price, and a buy button that gives way to an owned mark. The purchase goes
// through the item offer popup that holds it.
class UnlockKindShopItem : public ScriptBehaviour {
 public:
  static void Describe(Schema<UnlockKindShopItem>& schema);

  UnlockKind get_Kind() const { return kind; }
  void Refresh();
  std::string GetStorageKey() const;
  void OnBuyClicked();
  // After the popup has stored the purchase.
  void OnPurchased();

 private:
  void Start() override;
  void OnEnable() override { Refresh(); }

  UnlockKind kind = UnlockKind::None;
  Ref<UILabel> priceLabel;
  Ref<GameObject> buyButtonObject;
  Ref<GameObject> ownedMarkObject;
  Ref<ItemOfferPopup> purchasePopup;
};

}  // namespace quenzo
