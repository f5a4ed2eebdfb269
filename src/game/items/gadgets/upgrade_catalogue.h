#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "game/items/gadgets/catalogue_record.h"

namespace quenzo {

class GameObject;

// The gadgets: their levels and chains, which levels the player owns, which one is on offer, and which is equipped.
// A look-up with a tag that is no gadget's logs an error and answers null or the empty text.
class UpgradeCatalogue {
 public:
  using Chain = std::vector<std::string>;
  using Records = OrderedMap<std::string, const CatalogueRecord*>;

  // What the tags of a chain's second and third level add to the first's.
  static constexpr char kFirstUpgradeSuffix[] = "_up1";
  static constexpr char kSecondUpgradeSuffix[] = "_up2";
  static constexpr char kModelFolder[] = "items/gadgets/";

  static const Records& get_RecordByTag();
  static const OrderedMap<std::string, const Chain*>& get_ChainByTag();
  static const std::vector<Chain>& get_Chains();
  static const Chain* GetChain(const std::string& tag);
  // Null for a value that is no category.
  static const Records* RecordsOfCategory(GadgetCategory category);
  static OrderedMap<GadgetCategory, std::vector<std::string>> GroupByCategory(const std::vector<std::string>& tags);
  static std::vector<std::string> ChainStartsOfTier(int tier);

  static std::string StripLevelSuffix(const std::string& tag);
  // The model that menus show.
  static Ref<GameObject> LoadBaseAsset(const std::string& tag);

  // Ownership.
  static bool IsOwned(const std::string& tag);
  // The last of the unbroken run of owned levels that begins with the first; empty if that is not owned.
  static std::string HighestOwnedLevel(const std::string& tag);
  // The first level that is not owned, or else the last.
  static std::string NextLevelToBuy(const std::string& tag);
  static void GrantUpTo(const std::string& tag);
  static inline Event<std::string> LevelGranted;

  // A chain's current level is the one sold outright. It is fixed by the player's tier when first asked for.
  static std::string CurrentLevelTag(const std::string& tag);
  static void ClampCurrentLevels();
  // The level on offer: the later of the current one and the next to buy.
  static std::string NextLevelTag(const std::string& tag);
  // The levels on offer that a player of this tier can use.
  static std::vector<std::string> UpgradeCandidates(int tier);

  // The storage key of a category's equipped level, and what it holds.
  static std::string UpgradeSlotKey(GadgetCategory category);
  static std::string GetSlotTag(GadgetCategory category);
  // The slot that the gadget button uses. Not saved.
  static GadgetCategory get_SelectedSlot() { return selectedSlot; }
  static void set_SelectedSlot(GadgetCategory category) { selectedSlot = category; }

  static constexpr char kCurrentLevelsKey[] = "gadgets.currentLevels";

 private:
  static inline GadgetCategory selectedSlot = GadgetCategory::Throwing;
};

}  // namespace quenzo
