#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

class ItemPresetDialog;
class UIGrid;
class UIInput;
class UILabel;
class UIScrollView;
class UIToggle;
class UIRect;

// The tabs of the marked item list, by the names of their toggles: the first six list one kind of item each, and the
// rest filter the whole list.
QUENZO_ENUM(MarkedItemTab, Weapons = 0, Skins = 1, Hats = 2, Capes = 3, Armour = 4, Masks = 5, All = 6, SetB = 7,
            SetA = 8, Numbered = 9);

// One row of the marked item list: an item with two marks and a number.
struct MarkedItemEntry {
  std::string displayTerm;
  std::string key;
  std::string resourceName;
  MarkedItemTab tab = MarkedItemTab::Weapons;  // That of its kind.
  bool inSetA = false;
  bool inSetB = false;
  int number = 0;
};

// A developer's list of every weapon, stock skin and worn item, each with two marks and a number, filtered by ten tabs.
// The marks come from a server document, and the preset dialog exports them.
class MarkedItemList : public ScriptBehaviour {
 public:
  static void Describe(Schema<MarkedItemList>& schema);

  static void CopyToClipboard(const std::string& text);
  // Entries that tab `filter` shows.
  static bool Passes(const MarkedItemEntry& entry, MarkedItemTab filter);
  // The weapons' order: the larger number in the resource name first.
  static int ResourceNumber(const std::string& resourceName);

  void OnTab();
  void Rebuild();
  void ClearMarks();
  void SetAllInSetA();
  void SetAllInSetB();
  void SetAllNumbers();
  void ShowList();
  void ShowExport();
  void OpenExportDialog();
  void OpenImportDialog();
  void CopyExportText();
  Routine DownloadMarks();
  // Fills the marks from a downloaded document: three lists of keys, and pairs of key and number.
  void ApplyMarks(const std::string& document);

  std::vector<MarkedItemEntry>& get_Entries() { return entries; }
  MarkedItemTab get_Filter() const { return filter; }

 private:
  void Awake() override;

  std::vector<MarkedItemEntry> BuildEntries(MarkedItemTab tab);
  MarkedItemEntry MakeEntry(const std::string& key) const;
  void BuildWeapons(std::vector<MarkedItemEntry>& into) const;
  void BuildSkins(std::vector<MarkedItemEntry>& into) const;
  void BuildFolder(MarkedItemTab tab, std::vector<MarkedItemEntry>& into) const;
  void ClearRows();

  Ref<GameObject> rowPrefab;
  Ref<UIScrollView> scrollView;
  Ref<UIGrid> grid;
  Ref<ItemPresetDialog> presetDialog;
  Ref<UIRect> listWidget;
  Ref<UIRect> exportWidget;
  Ref<UIInput> exportInput;
  OrderedMap<std::string, int> numbers;
  std::set<std::string> setA;
  std::set<std::string> setB;
  MarkedItemTab filter = MarkedItemTab::All;
  bool downloadOnShow = true;
  std::vector<MarkedItemEntry> entries;
  bool built = false;
};

// The row of one entry.
class MarkedItemRow : public ScriptBehaviour {
 public:
  static void Describe(Schema<MarkedItemRow>& schema);

  void Show(Ref<MarkedItemList> list, int index);
  void OnSetAToggled();
  void OnSetBToggled();
  void OnNumber();

  Ref<UIToggle> setAToggle;
  Ref<UIToggle> setBToggle;
  Ref<UIInput> numberInput;

 private:
  MarkedItemEntry* Entry() const;

  Ref<UILabel> description;
  Ref<MarkedItemList> owner;
  int entryIndex = -1;
  std::string resourceName;
};

}  // namespace quenzo
