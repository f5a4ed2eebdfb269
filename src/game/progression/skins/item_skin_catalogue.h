#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "game/progression/skins/item_skin.h"

namespace quenzo {

struct ItemRecord;

// The weapon skins: which there are, which the player owns, and which each weapon wears. All the members of an upgrade
// chain share one selection. Skins last as long as the program; a look-up that finds nothing answers null or "".
class ItemSkinCatalogue {
 public:
  using Skins = std::vector<const ItemSkin*>;

  // By required rank, then by price.
  static const Skins& get_All();
  static const std::vector<std::string>& skinItemTags();
  static const ItemSkin* FindById(const std::string& skinId);
  static Skins GetForItem(const std::string& prefabName);
  static Skins GetOwned();
  static Skins GetPurchasable();
  static Skins GetUnlockedAtRank(int rank);

  static bool IsOwned(const std::string& skinId);
  static bool MarkOwned(const std::string& skinId);
  static bool IsRankReached(const ItemSkin* skin);
  static bool IsPurchasable(const ItemSkin* skin);
  static bool IsAvailable(const std::string& skinId);

  static std::string SelectionKey(const std::string& tag);
  static const ItemSkin* GetSelectedSkin(const std::string& prefabName);
  static std::string GetSelectedSkinId(const std::string& prefabName);
  static std::string GetSelectedSkinIdForTag(const std::string& tag);
  static bool SelectForItem(const std::string& skinId, const std::string& prefabName);
  // Raises no event.
  static bool SelectForEquippedWeapon(const std::string& skinId);
  static bool ResetSelection(const std::string& skinId);
  // The base weapon, and its skin's id; empty for its own look.
  static inline Event<const ItemRecord*, const std::string&> SelectionChanged;

  // Rebuilds the weapon wherever it is on show.
  static void RefreshAfterSkinChange(const std::string& tag);
};

}  // namespace quenzo
