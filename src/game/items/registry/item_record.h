#pragma once

#include <string>

#include "game/items/registry/item_price.h"

namespace quenzo {

// One weapon of the registry. No two records share a text, and an absent text is empty.
struct ItemRecord {
  int Id = 0;
  std::string Tag;
  std::string StorageKey;  // Of its owned flag.
  std::string PrefabName;
  std::string AltKey;            // What the shop sells and grants it by.
  bool InCatalogue = false;      // It is in the catalogue.
  bool Withheld = false;         // It is withheld from menus.
  bool SharesChainIcon = false;  // It shares the icon of its chain's first member.

  int get_Id() const { return Id; }
  const std::string& get_Tag() const { return Tag; }
  const std::string& get_StorageKey() const { return StorageKey; }
  const std::string& get_PrefabName() const { return PrefabName; }
  const std::string& get_AltKey() const { return AltKey; }
  bool get_InCatalogue() const { return InCatalogue; }
  bool get_Withheld() const { return Withheld; }
  bool get_SharesChainIcon() const { return SharesChainIcon; }

  // Can be rented, but never owned.
  bool IsAltOnly() const { return !AltKey.empty() && StorageKey.empty(); }

  // From the server's lists: outright for the chain member on offer, as an upgrade for the others.
  ItemPrice GetPrice() const;
};

}  // namespace quenzo
