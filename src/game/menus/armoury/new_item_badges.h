#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/menus/armoury/hub_tab.h"

namespace quenzo {

class LobbyHub;
class UILabel;

// The badges that count the items the server calls new: on the weapons and gadgets tabs, on their categories' cells,
// and, through GetMenuCount, on the menu's armoury button. Only items that a category's list shows are counted. The
// new items are the configuration's; those seen are cleared from it as the player moves between tabs and categories.
class NewItemBadges : public ScriptBehaviour {
 public:
  static void Describe(Schema<NewItemBadges>& schema);

  // New items by tab, then by category.
  using Groups = OrderedMap<HubTab, OrderedMap<int, std::vector<std::string>>>;
  // None without a configuration.
  std::optional<Groups> BuildGroups() const;
  int CountNewItems() const;
  // The count of new items that the menu's badge shows; 0 while there is no armoury or no configuration yet.
  static int GetMenuCount();
  // Shows each badge with its count, or hides it at none; only while the armoury is shown.
  void Refresh();
  // Whether the cards of the list in sight show a new item.
  bool ListShowsNewItems() const;
  // Forgets which of the server's new items were seen.
  static void ClearSeenNewItems();

 private:
  Ref<LobbyHub> hub;
  // The labels of a badge; the first one's parent is the badge, hidden at a count of none.
  OrderedMap<HubTab, std::vector<Ref<UILabel>>> tabBadges;
  OrderedMap<int, std::vector<Ref<UILabel>>> categoryBadges;  // By category.
};

}  // namespace quenzo
