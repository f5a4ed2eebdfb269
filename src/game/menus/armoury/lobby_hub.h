#pragma once

#include "engine/scene/scene.h"
#include "game/items/registry/item_price.h"

namespace quenzo {

// An item picked in the armoury.
struct HubSelection {
  std::string tag;
  int category = 0;
};

// The armoury, which is also the shop within a match.
class LobbyHub : public MonoBehaviour {
 public:
  static inline Ref<LobbyHub> Instance;
  static bool IsLobbyShown();
  static void SetLobbyShown(bool shown);
  static inline Event<> PetSelected;
  static inline Event<> PetDeselected;
  static inline Event<> FlagsChanged;
  bool applyToPlayer = true;
  std::function<void()> returnAction;
  std::function<void(const std::string& tag)> onItemPurchased;
  std::function<void(const std::string& tag)> onWeaponEquipped;
  std::function<void(const std::string& skinName)> onSkinEquipped;
  std::function<void(int category, const std::string& previousTag, const std::string& tag)> onWornItemChanged;
  std::function<void(int category, const std::string& previousTag)> onWornItemRemoved;
  static inline Event<> GrantStarting;
  static constexpr char kNoviceArmourInUseKey[] = "tutorial.noviceArmourInUse";
  static bool IsStoredFlagPairSet();
  static std::string WornSlotKeyOf(int category);
  static std::string DefaultItemForCategory(int category);
  static void EquipIfDifferent(const std::string& tag, int category, bool toPlayer);
  static void UnequipCategory(int category);
  static void SaveUpgradeSlotItem(const std::string& tag, int category);
  using TagCallback = std::function<void(const std::string& tag)>;
  static void GrantItem(int category, const std::string& tag, int count = 1, int source = 0,
                        TagCallback onComplete = nullptr, TagCallback onGranted = nullptr, bool makeCurrentSkin = true,
                        bool wearIt = true, bool showPrompts = false);
  static ItemPrice GetItemPrice(const std::string& tag, int category, bool nextTier, bool applyDiscount, bool keepTag);
  static int GetDiscountPercent(const std::string& tag, bool& roundToFive);
  static int GetScaledPrice(const std::string& tag);
  static void PayWithCurrency(Ref<GameObject> callerWindow, const ItemPrice& price, std::function<void()> onPaid,
                              std::function<void()> onShort = nullptr);
  HubSelection get_CurrentSelection() const;
  void HandleSelection(const HubSelection& selection);
  void ForEachEnumValue(bool flag);
  void RefreshSelectionViews();
  static inline Event<> ItemAcquired;
  static bool IsWeaponCategory(int category);
  static void RunAndroidPrompt(const std::string& key);
  void ShowPreviewWeapon(const std::string& tag);
  void LayoutCategoryColumns();
  void set_CurrentSelection(const HubSelection& selection);
  static constexpr char kStarterItemKey[] = "tutorial.starterArmour";  // 1 picks the first of the two.
  static void GrantStarterCategory7Item();
};

}  // namespace quenzo
