/*
 * Sorts the configuration's new item tags by tab and category and turns the list sizes into badge
 * numbers. BuildGroups does the sorting, and both CountNewItems and Refresh add up its result, so
 * the menu's number and the tabs' numbers follow the same rule. Nothing is cached: each call reads
 * the configuration again, and a change to it is seen at the next Refresh. Failures while counting
 * or refreshing are logged and kept from the caller.
 */
#include "game/menus/armoury/new_item_badges.h"

#include <algorithm>
#include <exception>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/ui/ui_label.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/trial_offer_groups.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/online/config/remote_config.h"

namespace quenzo {

QUENZO_REGISTER(NewItemBadges);

void NewItemBadges::Describe(Schema<NewItemBadges>& schema) {
  schema.Required("hub", &NewItemBadges::hub)
      .Field("tabBadges", &NewItemBadges::tabBadges)
      .Field("categoryBadges", &NewItemBadges::categoryBadges);
}

namespace {

// The count goes into all labels of the badge, while the first label's parent is what gets
// switched. A count of 3 shows the holder and writes "3" everywhere; a count of 0 hides it and
// leaves the old text, which is rewritten before it is next seen. Without a first label the whole
// badge is skipped.
void ShowBadge(const std::vector<Ref<UILabel>>& labels, int count) {
  if (labels.empty() || !labels.front()) return;
  const Ref<Transform> holder = labels.front()->transform()->parent();
  if (holder && holder->gameObject()->activeSelf() != (count > 0)) holder->gameObject()->SetActive(count > 0);
  if (count <= 0) return;
  for (const Ref<UILabel>& label : labels) {
    if (label) label->set_text(std::to_string(count));
  }
}

}  // namespace

std::optional<NewItemBadges::Groups> NewItemBadges::BuildGroups() const {
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  if (!config) {
    Log::Error("No configuration to tell of new items");
    return std::nullopt;
  }
  const std::vector<std::string>& tags = config->get_NewItems();
  // Of each group, only what the category's list shows.
  auto listed = [](int category, const std::vector<std::string>& grouped) {
    std::vector<std::string> shown;
    const std::vector<HubSelection> items = ArmouryChoice::ItemsOf(category);
    for (const std::string& tag : grouped) {
      const bool inList = std::ranges::any_of(items, [&](const HubSelection& item) { return item.tag == tag; });
      // Keeps the order of the grouped tags and drops repeats, so no item counts twice. Tags a, b,
      // a against a list that shows a and c leave just a.
      if (inList && std::ranges::find(shown, tag) == shown.end()) shown.push_back(tag);
    }
    return shown;
  };
  Groups groups;
  // Indexing creates the tab's entry even when it has no new items. Refresh depends on that: it
  // walks these entries, and a tab left out would keep its old badge instead of being hidden at 0.
  OrderedMap<int, std::vector<std::string>>& weapons = groups[HubTab::Weapons];
  for (const auto& [category, grouped] : TrialOfferGroups::GroupTagsByCategory(tags))
    weapons[category] = listed(category, grouped);
  OrderedMap<int, std::vector<std::string>>& gadgets = groups[HubTab::Gadgets];
  for (const auto& [category, grouped] : UpgradeCatalogue::GroupByCategory(tags)) {
    gadgets[static_cast<int>(category)] = listed(static_cast<int>(category), grouped);
  }
  return groups;
}

int NewItemBadges::CountNewItems() const {
  try {
    const std::optional<Groups> groups = BuildGroups();
    // A missing configuration is made an exception so that it ends in the same log and the same 0
    // as any other failure.
    if (!groups) throw NullReference("no groups of new items");
    int count = 0;
    for (const auto& entry : *groups) {
      for (const auto& list : entry.second)
        count += static_cast<int>(list.second.size());
    }
    return count;
  } catch (const std::exception& error) {
    Log::Error("The new items could not be counted: {}", error.what());
  }
  return 0;
}

int NewItemBadges::GetMenuCount() {
  const Ref<LobbyHub> hub = LobbyHub::Instance;
  // Checked before counting, because CountNewItems would log errors if the menu asked before the
  // configuration is there.
  if (!hub || !hub->get_NewItemBadges() || !RemoteConfig::Instance) return 0;
  return hub->get_NewItemBadges()->CountNewItems();
}

void NewItemBadges::Refresh() {
  if (!ArmouryVisibility::IsLobbyShown() || !RemoteConfig::Instance) return;
  try {
    const std::optional<Groups> groups = BuildGroups();
    if (!groups) return;
    // Both tabs are merged under plain category numbers, so these must differ between weapons and
    // gadgets: a later list replaces an earlier one with the same number.
    OrderedMap<int, std::vector<std::string>> byCategory;
    for (const auto& entry : *groups) {
      for (const auto& list : entry.second)
        byCategory[list.first] = list.second;
    }
    for (const auto& [category, labels] : categoryBadges) {
      const auto found = byCategory.find(category);
      // Walks the badges and not the groups, so a category with nothing new gets 0 and its badge
      // is hidden.
      ShowBadge(labels, found == byCategory.end() ? 0 : static_cast<int>(found->second.size()));
    }
    for (const auto& [tab, lists] : *groups) {
      int count = 0;
      for (const auto& list : lists)
        count += static_cast<int>(list.second.size());
      if (const auto badge = tabBadges.find(tab); badge != tabBadges.end()) ShowBadge(badge->second, count);
    }
  } catch (const std::exception& error) {
    Log::Error("The armoury's badges could not be refreshed: {}", error.what());
  }
}

bool NewItemBadges::ListShowsNewItems() const {
  if (!RemoteConfig::Instance) {
    Log::Error("No configuration to tell of new items");
    return false;
  }
  const std::vector<std::string>& fresh = RemoteConfig::Instance->get_NewItems();
  // Compares the cards with the raw list of new tags, without the grouping that the badges use.
  return std::ranges::any_of(hub->get_CardGrid()->FilledCards(), [&](const Ref<ItemListCell>& cell) {
    return std::ranges::find(fresh, cell->get_Item().tag) != fresh.end();
  });
}

void NewItemBadges::ClearSeenNewItems() {
  try {
    // Repaints no badge itself; the numbers change when Refresh next runs.
    if (RemoteConfig::Instance) RemoteConfig::Instance->ClearStaleNewItems();
  } catch (const std::exception& error) {
    Log::Error("The seen new items could not be cleared: {}", error.what());
  }
}

}  // namespace quenzo
