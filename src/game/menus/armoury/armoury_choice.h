#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/menus/armoury/hub_selection.h"

namespace quenzo {

class ItemListCell;
class LobbyHub;

// What the armoury has chosen: the category open and the item chosen in it, and where the next show opens. It knows
// what each category lists, which of its items it opens on when none is asked for, and which categories' items can be
// chosen now, which the chosen item's bar folds. Choosing an item marks its card, dresses the figure in it, fills the
// information panel and the chosen item's bar, turns the figure to its pose and lets the guided first visit move on.
class ArmouryChoice : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryChoice>& schema);

  // ---- The choice.

  HubSelection get_Current() const { return current; }
  // The category open: the chosen item's, or a group view that lists it.
  int get_Category() const { return category; }
  // The armoury moved to another category; its item is chosen next.
  void set_Category(int value) { category = value; }
  // The chosen item, changed without showing it again, as after a purchase to the step now owned.
  void set_Current(const HubSelection& selection) { current = selection; }
  // Where the next show opens. Callers may also write the pending category alone.
  void set_Pending(const HubSelection& selection) { pending = selection; }
  void set_PendingCategory(int value) { pendingCategory = value; }
  // The item is chosen now, and the next show opens on it.
  void ChooseForNextShow(const HubSelection& selection);
  // The next show opens where the armoury stands now.
  void KeepForNextShow();
  // The item and category a show opens on, taken once; nothing when nothing waits.
  struct Opening {
    std::optional<HubSelection> selection;
    int category = 0;
  };
  std::optional<Opening> TakePending();

  // Chooses an item of the list: its card is marked (and scrolled to), the figure and the views show it.
  void Choose(const HubSelection& selection, bool scrollTo = true);
  // Chooses in the list just filled: the item asked for when the list shows it; else the worn or carried one; else
  // the first. An empty list chooses nothing.
  void ChooseInList(std::optional<HubSelection> asked);
  // The card in the carousel's middle chooses its armour.
  void ChooseFromCarousel(const HubSelection& selection);
  // Brings the chosen item's card into sight.
  void ScrollToCurrent();
  // The cards, the information panel, the chosen item's bar and the figure's pose show the choice again.
  void RefreshViews();

  // ---- Which categories' items can be chosen.

  // Whether the items of a category can be chosen now: not in a group view left with no cards, not the pets while
  // there are none, and otherwise as the category's entry says (weapon and character skins, eggs and consumables are
  // not; folding the chosen item's bar takes more away). A category with no entry logs an error and cannot.
  bool IsCategorySelectable(int category) const;
  // A group view with no cards: no category of it can be chosen.
  bool IsGroupCategoryBlocked() const;
  // Folds away, or brings back, the chosen item's category: every weapon category at once for a weapon, every gadget
  // category for a gadget. False, changing nothing, when nothing is chosen.
  bool FoldChosenCategories(bool folded);

  // ---- What the categories list.

  // The items that a category lists, in their order.
  static std::vector<HubSelection> ItemsOf(int category);
  // What a category opens on when no item is asked for.
  std::optional<HubSelection> DefaultOf(int category) const;
  // The weapon of a slot to show when none is carried there; `usedSlot` says the slot it is really of.
  static std::string WeaponTagForSlot(int slot, int& usedSlot);
  static std::string GetDefaultWeaponTag(int category);
  // The sign-in reward's skin is listed once it is earned.
  static bool KeepSpecialSkinEntry();
  static std::vector<std::string> GetWeaponSkinEntries();
  // The player's own skins, oldest first.
  static std::vector<std::string> GetOrderedCustomSkins();

  // A group view lists what is not owned yet; what was bought in it stays listed until the next show or tab, in place
  // of the lower steps of its chain.
  void KeepBoughtInGroup(const HubSelection& bought);
  static inline std::vector<HubSelection> boughtInGroup;

 private:
  void Awake() override;
  void OnCardSelected(Ref<ItemListCell> cell);

  Ref<LobbyHub> hub;
  HubSelection current;
  int category = 0;
  std::optional<HubSelection> pending;
  std::optional<int> pendingCategory;  // None: the selection's own, or else the default weapon slot's.
  OrderedMap<int, bool> categorySelectable = DefaultSelectable();
  static OrderedMap<int, bool> DefaultSelectable();
};

}  // namespace quenzo
