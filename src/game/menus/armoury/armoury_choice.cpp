/*
 * Decides which item the armoury treats as chosen and what each category's page lists. A choice
 * comes from a tapped card, from the carousel or from ChooseInList when a list is filled; it is
 * stored in current, and the figure, cards, info panel and bar then follow, so current must be set
 * before RefreshViews runs. ItemsOf builds the lists and DefaultOf names the item to open on; a
 * group view calls ItemsOf again for its members. The pending pair carries a choice over to the
 * next showing, and the static boughtInGroup keeps purchases listed in the group views.
 */
#include "game/menus/armoury/armoury_choice.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/ui/ui_label.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/armoury_carousel.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/armoury_figure_turning.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/armoury_tour.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/chosen_item_bar.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/wear_lists.h"
#include "game/menus/armoury/worn_items.h"
#include "game/online/config/remote_config.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// The hat that a hat page opens on when nothing of the player's own is worn.
constexpr char kDefaultHat[] = "timber_cap";

std::optional<HubSelection> MakeSelection(const std::string& tag, int category) {
  // An empty tag becomes no selection, so DefaultOf can pass on a lookup that found nothing
  // without testing it first.
  if (tag.empty()) return std::nullopt;
  return HubSelection{tag, category};
}

bool Contains(const std::vector<std::string>& tags, const std::string& tag) {
  return std::ranges::find(tags, tag) != tags.end();
}

// Whether a card shows the item: the item itself, or the step of its chain on sale.
bool CardShows(const Ref<ItemListCell>& cell, const std::string& tag) {
  // Two tags can lead to one card. A card that holds step 1 of a chain while step 2 is on sale
  // answers to both, so the card is still found when the step on sale was asked for.
  return cell->get_Item().tag == tag || ArmouryItemState::TagOnSale(cell->get_Item()) == tag;
}

std::vector<HubSelection> WearItems(int category) {
  std::vector<HubSelection> items;
  const auto& chains = ItemCategoryTable::chainsByCategory();
  const auto found = chains.find(category);
  // A category that the table does not know gives an empty list, not an error.
  if (found == chains.end()) return items;
  for (const ItemCategoryTable::Tags& chain : found->second) {
    if (chain.empty()) continue;
    // The first visit's armour is given by the stored flag pair, never sold: no list offers it.
    if (chain.front() == ArmouryCarousel::ExcludedArmourTag()) continue;
    // Each chain shows the step that the player has reached, or its first.
    const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(chain.front());
    // With a chain of a, b, c, a player who has reached b sees b; one who owns nothing sees a. The
    // item carries the category passed in, which is the base category and not the view's own code.
    items.push_back({owned.empty() ? chain.front() : owned, category});
  }
  return items;
}

// A gadget page lists, for each chain of its category, the highest level owned; a chain of which nothing is owned shows
// its current level once the player's tier reaches that level's. The chains follow the tier of their first level, and
// keep the catalogue's order within a tier.
std::vector<HubSelection> GadgetItems(int category) {
  std::vector<HubSelection> items;
  const int tier = ExperienceController::GetCurrentTier();
  for (const UpgradeCatalogue::Chain& chain : UpgradeCatalogue::get_Chains()) {
    if (chain.empty()) continue;
    const auto record = UpgradeCatalogue::get_RecordByTag().find(chain.front());
    // The first level's record speaks for the whole chain. The comparison relies on the numbers of
    // GadgetCategory matching the armoury's category codes, as does the cast in DefaultOf.
    if (record == UpgradeCatalogue::get_RecordByTag().end() || !record->second ||
        static_cast<int>(record->second->Category) != category) {
      continue;
    }
    const std::string owned = UpgradeCatalogue::HighestOwnedLevel(chain.front());
    if (!owned.empty()) {
      // An owned level is listed whatever the player's tier is; the tier is checked only for
      // chains of which nothing is owned.
      items.push_back({owned, category});
      continue;
    }
    const std::string current = UpgradeCatalogue::CurrentLevelTag(chain.front());
    const auto level = UpgradeCatalogue::get_RecordByTag().find(current);
    if (level != UpgradeCatalogue::get_RecordByTag().end() && level->second && tier >= level->second->RequiredTier)
      items.push_back({current, category});
  }
  try {
    // The keys are gathered completely before items is touched, so a failure on the way leaves the
    // list whole and in the catalogue's order. Chains whose first levels need tiers 3, 1 and 3
    // come out as 1, 3, 3, and the stable sort keeps the two 3s in their former order.
    std::vector<std::pair<int, HubSelection>> keyed;
    for (const HubSelection& item : items) {
      const UpgradeCatalogue::Chain* chain = UpgradeCatalogue::GetChain(item.tag);
      if (!chain || chain->empty()) throw std::runtime_error("no chain holds " + item.tag);
      keyed.emplace_back(UpgradeCatalogue::get_RecordByTag().at(chain->front())->RequiredTier, item);
    }
    std::ranges::stable_sort(keyed, {}, &std::pair<int, HubSelection>::first);
    for (size_t index = 0; index < keyed.size(); ++index)
      items[index] = keyed[index].second;
  } catch (const std::exception& error) {
    Log::Error("The gadgets could not be ordered by their level: {}", error.what());
  }
  return items;
}

// The first item of the chain that an item stands in, by which the server names the whole chain; the item itself
// outside a chain.
std::string ChainStartOf(const HubSelection& item) {
  // The pointer looks into the table that owns the chain; only a copy of the first tag leaves this
  // function.
  const std::vector<std::string>* chain = nullptr;
  if (ArmouryCategories::IsWeaponCategory(item.category)) {
    chain = UpgradeChains::FindUpgradeChain(item.tag);
  } else if (ArmouryCategories::IsChainCategory(item.category)) {
    chain = ItemCategoryTable::FindChain(item.tag);
  } else if (ArmouryCategories::IsUpgradeChainCategory(item.category)) {
    chain = UpgradeCatalogue::GetChain(item.tag);
  }
  return chain && !chain->empty() ? chain->front() : item.tag;
}

// Whether a list of the server names an item: as it is listed, as the step of its chain on sale, or by its chain.
bool Names(const std::vector<std::string>& tags, const HubSelection& item, const std::string& offered) {
  return Contains(tags, item.tag) || Contains(tags, offered) || Contains(tags, ChainStartOf(item));
}

// A group view lists what its categories offer that the server features and the player has not bought yet: the items
// of the featured list first, then those of the second list, each part in the order of the categories' own lists;
// then what was bought here since the view was opened.
std::vector<HubSelection> GroupItems(int group) {
  std::vector<HubSelection> items;
  std::vector<HubSelection> moreFeatured;
  // Without the remote configuration nothing is known to be featured, and the view shows just what
  // was bought in it.
  if (const Ref<RemoteConfig> config = RemoteConfig::Instance) {
    for (const int member : ArmouryCategories::groupCategories().at(group)) {
      // The members are plain categories and not groups, so this call back into ItemsOf goes no
      // deeper than one level.
      for (const HubSelection& item : ArmouryChoice::ItemsOf(member)) {
        const std::string next = ArmouryItemState::TagOnSale(item);
        // An owned item drops out only when its chain has nothing further to sell. A player who
        // owns step 1 while step 2 is on sale is offered step 2, and the server may have named it
        // by step 1, by step 2 or by the start of the chain.
        if (ArmouryItemState::IsOwned(item) && next.empty()) continue;
        const HubSelection offered{next.empty() ? item.tag : next, item.category};
        if (Names(config->featuredOffers, item, offered.tag)) {
          items.push_back(offered);
        } else if (Names(config->moreFeaturedOffers, item, offered.tag)) {
          moreFeatured.push_back(offered);
        }
      }
    }
  }
  items.insert(items.end(), moreFeatured.begin(), moreFeatured.end());
  for (const HubSelection& bought : ArmouryChoice::boughtInGroup) {
    // A bought item may still be among the offers, so it is added only when it is not listed yet.
    if (std::ranges::find(items, bought) == items.end()) items.push_back(bought);
  }
  return items;
}

}  // namespace

QUENZO_REGISTER(ArmouryChoice);

void ArmouryChoice::Describe(Schema<ArmouryChoice>& schema) {
  schema.Required("hub", &ArmouryChoice::hub);
}

void ArmouryChoice::Awake() {
  // The event belongs to the class and not to a single card, so one subscription also covers cards
  // that the grid fills later.
  ItemListCell::Selected.Add(this, &ArmouryChoice::OnCardSelected);
}

// ---- The choice.

void ArmouryChoice::ChooseForNextShow(const HubSelection& selection) {
  // The choice also becomes current straight away, so code that reads current before the next
  // showing already sees it.
  current = selection;
  pending = selection;
  pendingCategory = selection.category;
}

void ArmouryChoice::KeepForNextShow() {
  pending = current;
  // The page's category is kept and not that of the item. With a primary weapon chosen in the
  // weapons group the two differ, and the armoury has to come back to the group.
  pendingCategory = category;
}

std::optional<ArmouryChoice::Opening> ArmouryChoice::TakePending() {
  if (!pending && !pendingCategory) return std::nullopt;
  // The page comes from the kept category, failing that from the selection. The opening is built
  // before both fields are cleared, so a choice is handed out once and a second call returns
  // nothing.
  Opening opening{pending, pendingCategory.value_or(pending ? pending->category : 0)};
  pending.reset();
  pendingCategory.reset();
  return opening;
}

// Marks every card, not just the new one, so that the former choice loses its mark. The order
// after that matters: current is stored first because RefreshViews reads it, the figure is dressed
// before it is turned to its pose, and the tour checks last, when the new choice is in place.
void ArmouryChoice::Choose(const HubSelection& selection, bool scrollTo) {
  const std::vector<Ref<ItemListCell>> cells = hub->get_CardGrid()->FilledCards();
  for (size_t index = 0; index < cells.size(); ++index) {
    const bool chosen = CardShows(cells[index], selection.tag);
    cells[index]->SetSelected(chosen);
    if (chosen && scrollTo) hub->get_CardGrid()->ScrollToCard(static_cast<int>(index));
  }
  current = selection;
  hub->get_Figure()->ShowSelection(selection);
  RefreshViews();
  if (const Ref<ArmouryTour> tour = hub->get_Tour()) tour->Check();
}

void ArmouryChoice::ChooseInList(std::optional<HubSelection> asked) {
  const std::vector<Ref<ItemListCell>> cells = hub->get_CardGrid()->FilledCards();
  // What was asked for counts only if a card shows it. Otherwise the choice falls to the first
  // equipped card and then to the first card of the list. A tag that matched as the step on sale
  // is kept as asked and not replaced by the card's own item.
  if (asked && std::ranges::none_of(cells, [&](const Ref<ItemListCell>& cell) { return CardShows(cell, asked->tag); }))
    asked.reset();
  if (!asked && !cells.empty()) {
    const auto equipped = std::ranges::find_if(
        cells, [](const Ref<ItemListCell>& cell) { return ArmouryItemState::IsEquipped(cell->get_Item()); });
    asked = (equipped != cells.end() ? *equipped : cells.front())->get_Item();
  }
  if (asked) {
    Choose(*asked, true);
  } else {
    // An empty list chooses nothing: the panel and the bar name nothing, and the bar folds as for no item. The
    // figure takes off what it tried on other pages and wears what the player wears.
    current = {"", category};
    hub->get_Figure()->ShowSelection(current);
    if (const Ref<ItemInfoView> info = hub->get_InfoView()) info->FillItemInfo(current);
    if (const Ref<ChosenItemBar> bar = hub->get_ChosenItemBar()) bar->Refresh(current);
  }
}

// Unlike Choose, this marks no card, scrolls nothing and does not check the tour. The name is
// written after RefreshViews because that call refreshes the bar as well, and the carousel's name
// has to come last.
void ArmouryChoice::ChooseFromCarousel(const HubSelection& selection) {
  current = selection;
  hub->get_Figure()->ShowSelection(selection);
  RefreshViews();
  if (const Ref<ChosenItemBar> bar = hub->get_ChosenItemBar())
    bar->ShowName(ItemRegistry::GetDisplayNameOfTag(current.tag));
}

void ArmouryChoice::ScrollToCurrent() {
  const std::vector<Ref<ItemListCell>> cells = hub->get_CardGrid()->FilledCards();
  for (size_t index = 0; index < cells.size(); ++index) {
    if (CardShows(cells[index], current.tag)) {
      hub->get_CardGrid()->ScrollToCard(static_cast<int>(index));
      // The first card that matches is enough; if none does, the list stays where it is.
      return;
    }
  }
}

void ArmouryChoice::OnCardSelected(Ref<ItemListCell> cell) {
  // The event can arrive while the lobby is hidden, and such taps change nothing.
  if (!cell || !ArmouryVisibility::IsLobbyShown()) return;
  const HubSelection& item = cell->get_Item();
  // Tapping the chosen card again would dress the figure and refill the views for no change. The
  // list is not scrolled for a tap either, as the tapped card is already in view.
  if (item == current) return;
  Choose(item, false);
}

void ArmouryChoice::RefreshViews() {
  // The cards are refreshed along with the panel and the bar because a card's look depends on what
  // is owned and equipped, not only on the choice. The panel and the bar may be absent; the grid
  // and the figure's turning must exist.
  for (const Ref<ItemListCell>& cell : hub->get_CardGrid()->FilledCards())
    cell->Refresh();
  if (const Ref<ItemInfoView> info = hub->get_InfoView()) info->FillItemInfo(current);
  if (const Ref<ChosenItemBar> bar = hub->get_ChosenItemBar()) bar->Refresh(current);
  hub->get_FigureTurning()->TurnToChosenPose();
}

// ---- Which categories' items can be chosen.

OrderedMap<int, bool> ArmouryChoice::DefaultSelectable() {
  // These are starting values, which FoldChosenCategories changes later. A category that is given
  // no entry here counts as not selectable, and IsCategorySelectable logs an error for it, so a
  // new category needs a line in this method.
  OrderedMap<int, bool> selectable;
  for (const int category :
       {ItemCategory::kPrimary, ItemCategory::kBackup, ItemCategory::kMelee, ItemCategory::kSpecial,
        ItemCategory::kSniper, ItemCategory::kHeavy, ItemCategory::kArmour, ItemCategory::kBoots, ItemCategory::kHat,
        ItemCategory::kCape, ItemCategory::kLeagueHat, ItemCategory::kMask})
    selectable[category] = true;
  selectable[ItemCategory::kSkin] = false;
  for (const int section : ItemCategory::kUnlistedSkinSections)
    selectable[section] = false;
  selectable[ItemCategory::kSkinsTabSkin] = false;
  selectable[ItemCategory::kItemSkin] = false;
  for (const int category : {ItemCategory::kThrowingGadget, ItemCategory::kToolGadget, ItemCategory::kSupportGadget})
    selectable[category] = true;
  selectable[ItemCategory::kEgg] = false;
  selectable[ItemCategory::kPet] = true;
  selectable[ItemCategory::kTiered] = false;
  for (const int category :
       {ArmouryCategories::kWeaponsGroup, ArmouryCategories::kWearGroup, ArmouryCategories::kGadgetsGroup})
    selectable[category] = true;
  return selectable;
}

bool ArmouryChoice::IsGroupCategoryBlocked() const {
  // Looks at the page that is open, not at the category someone asks about. While an empty group
  // page is open, IsCategorySelectable therefore answers false for whatever it is asked.
  return ArmouryCategories::IsGroupedCategory(category) && hub->get_CardGrid()->FilledCards().empty();
}

bool ArmouryChoice::IsCategorySelectable(int asked) const {
  if (IsGroupCategoryBlocked()) return false;
  if (asked == ItemCategory::kPet) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    // The stored rule for pets is true from the start, so the empty list has to be caught here
    // before the map is read.
    if (!pets || pets->GetDisplayList().empty()) return false;
  }
  const auto found = categorySelectable.find(asked);
  if (found == categorySelectable.end()) {
    Log::Error("No rule says whether the category {} can be chosen", ArmouryCategories::CategoryName(asked));
    return false;
  }
  return found->second;
}

bool ArmouryChoice::FoldChosenCategories(bool folded) {
  // With nothing chosen there is no category to fold; the map stays as it is and the caller learns
  // so from the result.
  if (current.tag.empty()) return false;
  const bool selectable = !folded;
  // Weapons fold together, and so do gadgets: with a primary weapon chosen, folding sets every
  // weapon code to false. Any other category folds alone. The item's own category decides, even
  // when it was chosen in a group view.
  if (ArmouryCategories::IsWeaponCategory(current.category)) {
    for (int weapon = 0; weapon < ItemCategory::kWeaponSlotCount; ++weapon)
      categorySelectable[weapon] = selectable;
  } else if (ArmouryCategories::IsUpgradeChainCategory(current.category)) {
    for (const int gadget : {ItemCategory::kThrowingGadget, ItemCategory::kToolGadget, ItemCategory::kSupportGadget})
      categorySelectable[gadget] = selectable;
  } else {
    categorySelectable[current.category] = selectable;
  }
  return true;
}

// ---- What the categories list.

bool ArmouryChoice::KeepSpecialSkinEntry() {
  // The special skin counts as earned once it is among the skins that can be selected.
  return std::ranges::count(SkinsStore::ListSelectableSkinIds(), SkinsStore::SpecialSkinId) > 0;
}

std::vector<HubSelection> ArmouryChoice::ItemsOf(int category) {
  std::vector<HubSelection> items;
  if (ArmouryCategories::IsWeaponCategory(category)) {
    // A negative code passes IsWeaponCategory, so it is stopped here, before it could become a
    // huge index through the cast to size_t.
    if (!ItemManager::sharedManager || category < 0) return items;
    // Loading has to be complete before the menu lists are read, otherwise they could lack
    // weapons. GetDefaultWeaponTag does the same.
    ItemManager::sharedManager->CompleteLoading();
    const auto& lists = ItemManager::sharedManager->menuLists.menuPrefabsShown;
    if (static_cast<size_t>(category) >= lists.size()) return items;
    for (const Ref<GameObject>& weapon : lists[category]) {
      // A prefab that the registry does not know has no tag to choose by and is left out.
      if (const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(weapon))) {
        items.push_back({record->Tag, category});
      }
    }
    return items;
  }
  // Groups are handled before BaseCategoryOf is called, because that method logs an error for
  // them. A failure while a group is gathered gives an empty page and not half of one.
  if (ArmouryCategories::IsGroupedCategory(category)) {
    try {
      return GroupItems(category);
    } catch (const std::exception& error) {
      Log::Error("The group could not be listed: {}", error.what());
      return {};
    }
  }
  const int base = ArmouryCategories::BaseCategoryOf(category);
  // The armour's page is the carousel, which makes its own list.
  if (base == ItemCategory::kArmour) return items;
  if (ArmouryCategories::IsChainCategory(base)) return WearItems(base);
  if (ArmouryCategories::IsUpgradeChainCategory(base)) return GadgetItems(base);
  // The view's own code is tested here and not base: BaseCategoryOf has already turned the section
  // into kSkin, and the branch below would list the ordinary skins for it.
  if (ItemCategory::IsUnlistedSkinSection(category)) {
    // A skin base code is served as the skins, but it has no page of its own to list.
    Log::Error("The skins of code {} are not listed on a page of their own", category);
    return items;
  }
  if (base == ItemCategory::kSkin) {
    // The new skin's card and the default skin, the player's own in the order they were first painted, then the
    // other stock skins, the priced ones for sale; the sign-in reward only once it is earned.
    items.push_back({ItemRegistry::kDefaultSkinTag, ItemCategory::kSkin});
    items.push_back({SkinsStore::DefaultSkinId, ItemCategory::kSkin});
    for (const std::string& id : GetOrderedCustomSkins())
      items.push_back({id, ItemCategory::kSkin});
    const bool keepSpecial = KeepSpecialSkinEntry();
    for (const std::string& id : SkinsStore::stockSkinIds) {
      if (id == SkinsStore::DefaultSkinId || (id == SkinsStore::SpecialSkinId && !keepSpecial)) continue;
      items.push_back({id, ItemCategory::kSkin});
    }
  } else if (base == ItemCategory::kItemSkin) {
    for (const ItemSkin* skin : ItemSkinCatalogue::get_All())
      items.push_back({skin->skinId, ItemCategory::kItemSkin});
  } else if (base == ItemCategory::kEgg) {
    // The eggs still waiting, by their serial numbers: one that hatches at once first, then the newest first. A ready
    // egg is hatched by the page's Hatch button and the menu's Eggs button, not chosen from the list.
    if (const Ref<EggsManager> eggs = EggsManager::get_Instance()) {
      const std::vector<std::shared_ptr<Egg>> waiting = eggs->GetEggsMatchingFirstFilter();
      // Positions are sorted, not the eggs, because the position is what tells newer from older.
      // With eggs A, B, C waiting and B hatching at once, the list reads B, C, A.
      std::vector<size_t> order(waiting.size());
      std::iota(order.begin(), order.end(), size_t{0});
      const auto instant = [&](size_t index) { return waiting[index]->get_HatchKind() == EggHatchKind::Instant; };
      std::ranges::stable_sort(order, [&](size_t a, size_t b) {
        // Two instant eggs compare as equal, so the stable sort leaves them in the manager's
        // order; the others run from the last position back to the first.
        if (instant(a) || instant(b)) return instant(a) && !instant(b);
        return a > b;
      });
      for (const size_t index : order)
        items.push_back({std::to_string(waiting[index]->get_Counter()), ItemCategory::kEgg});
    }
  } else if (base == ItemCategory::kPet) {
    if (const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance()) {
      for (const std::string& id : pets->GetDisplayList())
        items.push_back({id, ItemCategory::kPet});
    }
  }
  return items;
}

// A custom skin's id is the time it was first painted: in that order, whatever order saving, editing and the cloud
// left them in. An id that is no number comes first.
std::vector<std::string> ArmouryChoice::GetOrderedCustomSkins() {
  // Works on a copy, so the store keeps its own order. Ids are compared as numbers, which puts 90
  // before 100, where comparing them as text would not.
  std::vector<std::string> ids = SkinsStore::customSkinIds;
  std::ranges::stable_sort(ids, {}, [](const std::string& id) { return TryParse<int64_t>(id).value_or(0); });
  return ids;
}

std::vector<std::string> ArmouryChoice::GetWeaponSkinEntries() {
  std::vector<std::string> ids;
  // Gives the same ids in the same order as the kItemSkin page of ItemsOf, so the first entry here
  // is that page's first card.
  for (const ItemSkin* skin : ItemSkinCatalogue::get_All())
    ids.push_back(skin->skinId);
  return ids;
}

std::string ArmouryChoice::WeaponTagForSlot(int slot, int& usedSlot) {
  // The caller learns here which slot the tag belongs to. It stays the slot asked for unless the
  // fallback below gets as far as finding the first carried weapon's category.
  usedSlot = slot;
  const std::string tag = GetDefaultWeaponTag(slot);
  if (!tag.empty()) return tag;
  if (!ItemManager::sharedManager || ItemManager::sharedManager->get_WeaponSlots().empty()) return "";
  const ItemManager::Entry& first = ItemManager::sharedManager->get_WeaponSlots().front();
  if (!first || !first->weapon) return "";
  const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(first->weapon));
  if (!record) return "";
  // The fallback returns the default weapon of that category, not the carried weapon itself. If
  // slot 4 lists nothing and the first carried weapon is of category 1, usedSlot becomes 1 and the
  // tag is the first one listed there.
  usedSlot = ItemRegistry::GetCategory(record->Tag);
  return GetDefaultWeaponTag(usedSlot);
}

std::string ArmouryChoice::GetDefaultWeaponTag(int category) {
  if (!ItemManager::sharedManager || category < 0) return "";
  ItemManager::sharedManager->CompleteLoading();
  const auto& lists = ItemManager::sharedManager->menuLists.menuPrefabsShown;
  // An empty answer covers a category beyond the lists and one that lists nothing;
  // WeaponTagForSlot takes it as the sign to fall back.
  if (static_cast<size_t>(category) >= lists.size() || lists[category].empty()) return "";
  const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(lists[category].front()));
  return record ? record->Tag : "";
}

std::optional<HubSelection> ArmouryChoice::DefaultOf(int category) const {
  const auto stored = [](int c) { return WornItems::GetStoredChainSelection(c); };
  // The stored item counts when it is neither empty nor the category's default value and is the
  // furthest step owned in its chain. If b is stored while c of the same chain is owned, the test
  // fails and the page opens on its usual first item.
  const auto ownedAsStored = [&](int c) {
    const std::string worn = stored(c);
    return worn != WornItems::DefaultItemForCategory(c) && !worn.empty() &&
           ChainOwnership::LastOwnedInChainOrSpecial(worn) == worn;
  };
  switch (category) {
    case ItemCategory::kHat: {
      const std::vector<std::string> owned = ItemCategoryTable::BuildLeagueHatGroups()[ItemCategoryTable::kOwnedHats];
      // League hats that are owned have a view of their own, so a worn one does not open the hat
      // page. The literals 6, 7 and 8 in this method stand beside the hat, armour and skin cases
      // and must follow if those codes are renumbered.
      if (ownedAsStored(6) && !Contains(owned, stored(6))) return MakeSelection(stored(6), 6);
      return Contains(WearLists::Of(ItemCategory::kHat), kDefaultHat) ? MakeSelection(kDefaultHat, ItemCategory::kHat)
                                                                      : std::nullopt;
    }
    case ItemCategory::kArmour: {
      const bool guided =
          !TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit;
      // During the guided visit, or while the hub has training pending, the page opens on the
      // starter vest's chain whatever is worn, at the step already reached or else at the vest
      // itself.
      if (guided || hub->get_TrainingPending()) {
        const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(ItemGrants::kStarterVest);
        return HubSelection{owned.empty() ? ItemGrants::kStarterVest : owned, 7};
      }
      if (ownedAsStored(7)) return MakeSelection(stored(7), 7);
      const std::vector<std::string>& list = WearLists::Of(ItemCategory::kArmour);
      if (list.empty()) return std::nullopt;
      // When nothing suitable is worn, the first chain of the list is opened at the step the
      // player has reached, or at its first item.
      const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(list.front());
      return MakeSelection(owned.empty() ? list.front() : owned, 7);
    }
    case ItemCategory::kSkin:
      return HubSelection{SkinsStore::DefaultSkinId, 8};
    case ItemCategory::kCape:
    case ItemCategory::kBoots:
    case ItemCategory::kMask: {
      // A cape page always opens on the first cape: the worn one is seen from behind anyway.
      if (category != ItemCategory::kCape && ownedAsStored(category)) return MakeSelection(stored(category), category);
      const std::vector<std::string>& list = WearLists::Of(category);
      if (list.empty()) return std::nullopt;
      const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(list.front());
      return MakeSelection(owned.empty() ? list.front() : owned, category);
    }
    case ItemCategory::kItemSkin: {
      const std::vector<std::string> skins = GetWeaponSkinEntries();
      return skins.empty() ? std::nullopt : MakeSelection(skins.front(), category);
    }
    case ItemCategory::kThrowingGadget:
    case ItemCategory::kToolGadget:
    case ItemCategory::kSupportGadget: {
      // The gadget in the slot comes first; an empty slot falls back to the first gadget that the
      // page lists, and an empty page gives no selection.
      const std::string slot = UpgradeCatalogue::GetSlotTag(static_cast<GadgetCategory>(category));
      if (!slot.empty()) return HubSelection{slot, category};
      const std::vector<HubSelection> items = ItemsOf(category);
      return items.empty() ? std::nullopt : std::optional(items.front());
    }
    case ItemCategory::kPet: {
      // The saved pet is taken without checking that it is still listed. ChooseInList does that
      // check and falls back if no card shows it.
      std::string saved = DefinitionCollection::GetSavedSelection();
      if (saved.empty()) {
        const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
        const std::vector<std::string> listed = pets ? pets->GetDisplayList() : std::vector<std::string>{};
        if (!listed.empty()) saved = listed.front();
      }
      return MakeSelection(saved, category);
    }
    case ItemCategory::kEgg:
      try {
        // Reading the eggs may throw. The error is logged and the page then opens without a
        // selection.
        const Ref<EggsManager> eggs = EggsManager::get_Instance();
        const std::vector<std::shared_ptr<Egg>> waiting =
            eggs ? eggs->GetEggsMatchingFirstFilter() : std::vector<std::shared_ptr<Egg>>{};
        if (!waiting.empty() && waiting.front())
          return HubSelection{std::to_string(waiting.front()->get_Counter()), category};
      } catch (const std::exception& error) {
        Log::Error("The first egg could not be chosen: {}", error.what());
      }
      return std::nullopt;
    case ArmouryCategories::kWeaponsGroup:
    case ArmouryCategories::kWearGroup:
    case ArmouryCategories::kGadgetsGroup: {
      // The selection keeps the category of the item, not that of the group, so later checks by
      // category treat it as the weapon, wear or gadget it is.
      const std::vector<HubSelection> items = ItemsOf(category);
      return items.empty() ? std::nullopt : std::optional(items.front());
    }
    default:
      // Weapon categories end here too; their default tag comes from GetDefaultWeaponTag and
      // WeaponTagForSlot.
      return std::nullopt;
  }
}

void ArmouryChoice::KeepBoughtInGroup(const HubSelection& bought) {
  // Added before the lower steps are looked up, so the purchase stays listed even if that lookup
  // fails.
  boughtInGroup.push_back(bought);
  std::vector<std::string> lower;
  try {
    // Collects the steps before the bought one and tells whether the chain holds it at all, which
    // ends the search through the wear chains. The first step of a chain has nothing before it, so
    // lower stays empty.
    auto below = [&](const std::vector<std::string>& chain) {
      const auto position = std::ranges::find(chain, bought.tag);
      if (position != chain.end()) lower.assign(chain.begin(), position);
      return position != chain.end();
    };
    // The open page selects the table to search. On a page that is not a group view none of the
    // branches runs and nothing is removed.
    if (category == ArmouryCategories::kWeaponsGroup) {
      if (const auto* chain = UpgradeChains::FindUpgradeChain(bought.tag)) below(*chain);
    } else if (category == ArmouryCategories::kWearGroup) {
      const auto& chains = ItemCategoryTable::chainsByCategory();
      if (const auto found = chains.find(bought.category); found != chains.end()) {
        for (const auto& chain : found->second) {
          if (below(chain)) break;
        }
      }
    } else if (category == ArmouryCategories::kGadgetsGroup) {
      const auto& chains = UpgradeCatalogue::get_ChainByTag();
      if (const auto found = chains.find(bought.tag); found != chains.end() && found->second) {
        below(*found->second);
      }
    }
  } catch (const std::exception& error) {
    Log::Error("The lower steps of a group could not be found: {}", error.what());
  }
  if (lower.empty()) return;
  // Replaces earlier steps by the new one. For a chain of a, b, c, buying a and then b leaves only
  // b; the bought step survives because lower stops just short of it.
  std::erase_if(boughtInGroup,
                [&](const HubSelection& entry) { return std::ranges::find(lower, entry.tag) != lower.end(); });
}

}  // namespace quenzo
