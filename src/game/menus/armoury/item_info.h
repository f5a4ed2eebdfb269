#pragma once

#include <string>
#include <vector>

namespace quenzo {

class ItemInfoView;
class LobbyHub;

// What the information panel shows of an item: one page of controls per kind of item, then one step that shows them on
// an ItemInfoView, the armoury's own or the item info window's.
struct ItemInfo {
  // Fills the view for the armoury's selection. `tag` is the item whose state is shown, `compareTag` the one it is
  // weighed against; both may be empty. `ownPanel` is true for the armoury's own panel and false for the item info
  // window.
  static void Fill(LobbyHub& hub, const std::string& tag, const std::string& compareTag, ItemInfoView& view,
                   bool ownPanel);
  // How many steps of a chain are owned, counted from its start; 0 for none. `chainComplete` says whether that is all.
  static int OwnedUpgradeLevel(const std::string& tag, bool& chainComplete, bool stopAtCounted);
  // The time left of a personal discount on the view's timer label.
  static void RefreshTimerLabel(ItemInfoView& view, const std::string& tag);

  // What every page is given.
  struct Context {
    LobbyHub& hub;
    ItemInfoView& view;
    const std::string& tag;
    std::string compareTag;
    bool ownPanel = false;
    bool trainingPassed = false;
    bool special = false;     // Won, never sold.
    bool restricted = false;  // A tutorial step waits: nothing is sold, only its weapon may be equipped.
  };

  // Which of the panel's controls a page shows, and the texts of its lock and offer: none until a page sets them.
  struct PageControls {
    bool buyOn = false;
    bool nextStepOn = false;
    bool secondaryOn = false;
    bool upgradeOn = false;
    bool lockOn = false;
    std::string lockText;
    bool offerOn = false;
    std::string offerText;
    bool equipOn = false;
    bool equippedOn = false;
    bool lockedOn = false;
    bool countOn = false;
    bool anchorOn = false;
    bool deleteSkinOn = false;
    bool featureMarkOn = false;
    bool recordOn = false;
    bool eggsOn = false;
  };

  static bool TrainingPassed();
  static bool IsSpecial(const std::string& tag);
  // "Needs level N", for the first level of a tier; a tier past the table takes its last.
  static std::string LevelRequiredText(int tier);
  static void ShowDiscountAndPrice(const Context& context, const std::string& priceTag, int category,
                                   PageControls& controls);
  // The value, and its change in colour when the new value differs.
  static std::string FormatValueWithDelta(int value, int newValue);
  static void FillFeatureRow(ItemInfoView& view, const std::vector<int>& features, int zoomMagnification);

  static void FillWeaponPage(Context& context, PageControls& controls);
  static void FillWearPage(Context& context, PageControls& controls);
  // Whether a worn item may be bought, its next step bought, or is locked by the league.
  static void GetWearUnlockState(const Context& context, bool& buyOn, bool& nextStepOn, bool& lockedOn);
  static void FillSkinPage(Context& context, PageControls& controls);
  static void FillItemSkinPage(Context& context, PageControls& controls);
  static void FillGadgetPage(Context& context, PageControls& controls);
  static void FillPetPage(Context& context, PageControls& controls);
  static void FillEggPage(Context& context, PageControls& controls);
  static void ShowPageControls(const Context& context, const PageControls& controls);
};

}  // namespace quenzo
