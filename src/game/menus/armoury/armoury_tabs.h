#pragma once

#include <optional>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/menus/armoury/hub_tab.h"

namespace quenzo {

class LobbyAnimatedList;
class LobbyHub;
class SelectableListEntry;

// The armoury's strip of tabs: the tab that holds each category, the category each tab opens (the one last opened
// under it), and a tap on a tab, which opens that category.
class ArmouryTabs : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryTabs>& schema);

  // The tab that holds a category.
  static HubTab TabOfCategory(int category);
  // The tab the strip holds; before the armoury was first shown the strip only marks its entries, and then the
  // marked one counts, or else the tab of the category open.
  HubTab GetSelectedTab() const;
  // The tab the strip holds or marks, none while it has neither.
  std::optional<HubTab> GetHeldTab() const;
  int GetCategoryOfTab(HubTab tab) const;
  // The category that a tab opens: the one last opened under it.
  int GetCategoryOfTab(const Ref<SelectableListEntry>& entry) const;
  // A tap on a tab of the strip: the tab's remembered category opens.
  void OnTabSelected(Ref<SelectableListEntry> entry);
  void OnTabButton(Ref<SelectableListEntry> entry);
  // The strip holds the tab of the category.
  void HoldTabOf(int category);
  // The category opened is the one that the tab held reopens.
  void RememberCategory(int category);

 private:
  void Awake() override;

  Ref<LobbyHub> hub;
  Ref<LobbyAnimatedList> tabStrip;
  OrderedMap<int, int> tabCategories;
};

}  // namespace quenzo
