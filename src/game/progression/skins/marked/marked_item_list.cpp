/*
 * Builds a filterable list of weapons, skins and worn items, and lets each row edit two marks and
 * a number. A tab sets the filter, and the marks are downloaded first if `downloadOnShow` is set.
 * ApplyMarks puts them into `setA`, `setB` and `numbers`, and Rebuild copies them into `entries`
 * and makes a row for each entry that passes the filter. Rows hold an index into `entries` and
 * write their edits there, not into the sets, so building the entries anew drops those edits.
 * ItemPresetDialog chooses the slot to download and exports from the same `entries`.
 */
#include "game/progression/skins/marked/marked_item_list.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/clipboard.h"
#include "engine/net/http/www.h"
#include "engine/net/http/www_form.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/json/json.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wardrobe.h"
#include "game/localization/localizer.h"
#include "game/online/web/web_requests.h"
#include "game/online/web/www_helpers.h"
#include "game/progression/skins/marked/item_preset_dialog.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {
namespace {

// The tabs of the worn items, each a folder of one wear category.
constexpr MarkedItemTab kFolderTabs[] = {MarkedItemTab::Hats, MarkedItemTab::Capes, MarkedItemTab::Armour,
                                         MarkedItemTab::Masks};
// Padded so that sorting by name equals sorting by index: Row0009 comes before Row0010, while Row9
// would come after Row10. This holds up to index 9999.
constexpr char kRowNameFormat[] = "Row{:04}";
constexpr char kWeaponNamePrefix[] = "Weapon";

int FolderCategory(MarkedItemTab tab) {
  switch (tab) {
    case MarkedItemTab::Hats:
      return ItemCategory::kHat;
    case MarkedItemTab::Capes:
      return ItemCategory::kCape;
    case MarkedItemTab::Armour:
      return ItemCategory::kArmour;
    // Masks, and also any tab that is no folder, so callers pass only tabs from kFolderTabs.
    default:
      return ItemCategory::kMask;
  }
}

bool IsFolder(MarkedItemTab tab) {
  return std::ranges::find(kFolderTabs, tab) != std::end(kFolderTabs);
}

}  // namespace

QUENZO_REGISTER(MarkedItemList);
QUENZO_REGISTER(MarkedItemRow);

void MarkedItemList::Describe(Schema<MarkedItemList>& schema) {
  schema.Required("rowPrefab", &MarkedItemList::rowPrefab)
      .Required("scrollView", &MarkedItemList::scrollView)
      .Required("grid", &MarkedItemList::grid)
      .Required("presetDialog", &MarkedItemList::presetDialog)
      .Required("listWidget", &MarkedItemList::listWidget)
      .Required("exportWidget", &MarkedItemList::exportWidget)
      .Required("exportInput", &MarkedItemList::exportInput)
      .Method("OnTab", &MarkedItemList::OnTab)
      .Method("SetAllInSetA", &MarkedItemList::SetAllInSetA)
      .Method("SetAllInSetB", &MarkedItemList::SetAllInSetB)
      .Method("SetAllNumbers", &MarkedItemList::SetAllNumbers)
      .Method("ShowList", &MarkedItemList::ShowList)
      .Method("ShowExport", &MarkedItemList::ShowExport)
      .Method("OpenExportDialog", &MarkedItemList::OpenExportDialog)
      .Method("OpenImportDialog", &MarkedItemList::OpenImportDialog)
      .Method("CopyExportText", &MarkedItemList::CopyExportText);
}

void MarkedItemList::Awake() {
  filter = MarkedItemTab::All;
  downloadOnShow = true;
  // The dialog exports through this reference, so it has to be set before BuildExportText can list
  // any marks.
  presetDialog->set_List(this);
}

void MarkedItemList::CopyToClipboard(const std::string& text) {
  Clipboard::set_text(text);
}

bool MarkedItemList::Passes(const MarkedItemEntry& entry, MarkedItemTab tab) {
  switch (tab) {
    case MarkedItemTab::All:
      return true;
    case MarkedItemTab::SetB:
      return entry.inSetB;
    case MarkedItemTab::SetA:
      return entry.inSetA;
    case MarkedItemTab::Numbered:
      return entry.number > 0;
    // The remaining tabs stand for one kind of item each, so the entry's own tab decides.
    default:
      return entry.tab == tab;
  }
}

int MarkedItemList::ResourceNumber(const std::string& resourceName) {
  const std::string_view name(resourceName);
  const std::string_view digits =
      name.starts_with(kWeaponNamePrefix) ? name.substr(std::size(kWeaponNamePrefix) - 1) : name;
  return TryParse<int>(std::string(digits)).value_or(0);
}

MarkedItemEntry MarkedItemList::MakeEntry(const std::string& key) const {
  MarkedItemEntry entry;
  entry.key = key;
  // Looked up with `find`, so that asking for an unmarked key does not add it to `numbers`.
  const auto found = numbers.find(key);
  entry.number = found == numbers.end() ? 0 : found->second;
  entry.inSetA = setA.contains(key);
  entry.inSetB = setB.contains(key);
  return entry;
}

// A weapon that the registry does not know has no key, and is left out.
void MarkedItemList::BuildWeapons(std::vector<MarkedItemEntry>& into) const {
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    // The lookup has to lead back to this very record. A record without a prefab name, or one
    // whose prefab name the registry resolves to another record, is skipped, so a prefab is not
    // listed twice.
    if (record.PrefabName.empty() || ItemRegistry::GetByPrefabName(record.PrefabName) != &record) continue;
    MarkedItemEntry entry = MakeEntry(record.Tag);
    entry.displayTerm = ItemRegistry::GetDisplayNameOfTag(record.Tag);
    entry.tab = MarkedItemTab::Weapons;
    entry.resourceName = record.PrefabName;
    into.push_back(std::move(entry));
  }
}

void MarkedItemList::BuildFolder(MarkedItemTab tab, std::vector<MarkedItemEntry>& into) const {
  const int wearCategory = FolderCategory(tab);
  for (const WearDesign& design : Wardrobe::Items()) {
    if (design.category != wearCategory) continue;
    MarkedItemEntry entry = MakeEntry(design.tag);
    entry.displayTerm = "wear." + design.tag;
    entry.tab = tab;
    entry.resourceName = design.tag;
    into.push_back(std::move(entry));
  }
}

void MarkedItemList::BuildSkins(std::vector<MarkedItemEntry>& into) const {
  for (const std::string& id : SkinsStore::pricedSkinIds) {
    MarkedItemEntry entry = MakeEntry(id);
    const auto term = SkinsStore::titleTerms.find(id);
    // A skin without a title term shows its id instead. `resourceName` stays empty for skins, and
    // the row then leaves that part out.
    entry.displayTerm = term == SkinsStore::titleTerms.end() ? id : term->second;
    entry.tab = MarkedItemTab::Skins;
    into.push_back(std::move(entry));
  }
}

std::vector<MarkedItemEntry> MarkedItemList::BuildEntries(MarkedItemTab tab) {
  std::vector<MarkedItemEntry> built;
  if (tab == MarkedItemTab::Weapons) BuildWeapons(built);
  if (tab == MarkedItemTab::Skins) BuildSkins(built);
  if (IsFolder(tab)) BuildFolder(tab, built);
  if (tab == MarkedItemTab::All) {
    for (const MarkedItemTab folder : kFolderTabs) {
      BuildFolder(folder, built);
    }
    BuildWeapons(built);
    BuildSkins(built);
  }
  return built;
}

void MarkedItemList::ClearRows() {
  for (const Ref<Transform>& row : grid->transform()->liveChildren()) {
    Destroy(row->gameObject());
  }
}

// The tabs that only filter keep the list that was built before; built at all, it holds every entry.
void MarkedItemList::Rebuild() {
  if (!built || downloadOnShow) {
    // Depends on the order of the enum: the values above All (SetB, SetA and Numbered) are no kind
    // of item and build the same entries as All.
    entries = BuildEntries(filter > MarkedItemTab::All ? MarkedItemTab::All : filter);
    built = true;
  }
  ClearRows();
  // Indices are collected, not copies, because a row needs the entry's place in `entries` to write
  // its edits back.
  std::vector<int> shown;
  for (int index = 0; index < static_cast<int>(entries.size()); ++index) {
    if (Passes(entries[static_cast<size_t>(index)], filter)) shown.push_back(index);
  }
  // Rows are named by their index, so their own order is the names'; the weapons go by their number.
  if (filter == MarkedItemTab::Weapons) {
    // Larger numbers come first and equal ones keep the order they were built in: Weapon9,
    // Weapon120, Weapon34 are shown as 120, 34, 9.
    std::ranges::stable_sort(shown, std::greater<>(), [this](int index) {
      return ResourceNumber(entries[static_cast<size_t>(index)].resourceName);
    });
  }
  for (const int index : shown) {
    const Ref<GameObject> row = Instantiate(rowPrefab, grid->transform());
    row->set_name(fmt::format(kRowNameFormat, index));
    // The row is filled before it is switched on, and the grid is laid out only once all rows are
    // there.
    row->GetComponent<MarkedItemRow>()->Show(this, index);
    row->SetActive(true);
  }
  grid->Reposition();
  scrollView->ResetPosition();
}

void MarkedItemList::ClearMarks() {
  numbers.clear();
  setA.clear();
  setB.clear();
}

void MarkedItemList::OnTab() {
  const Ref<UIToggle> toggle = UIToggle::current;
  // Switching tabs can also report the toggle that went off; only the one that is on counts.
  if (!toggle || !toggle->value()) return;
  // The old rows go at once, so they are neither seen nor edited while a download is running.
  ClearRows();
  // A toggle whose name is no MarkedItemTab value leaves the filter as it was.
  if (const auto tab = TryParseEnum<MarkedItemTab>(toggle->gameObject()->name())) filter = *tab;
  if (downloadOnShow) {
    StartCoroutine(DownloadMarks());
  } else {
    Rebuild();
  }
}

void MarkedItemList::SetAllInSetA() {
  // Read once before the loop, so that every row gets the same value. Only rows on show are
  // reached; entries hidden by the filter keep their marks, and a shown entry changes through its
  // row's OnSetAToggled.
  const bool on = UIToggle::current && UIToggle::current->value();
  for (const Ref<MarkedItemRow>& row : grid->GetComponentsInChildren<MarkedItemRow>()) {
    row->setAToggle->Set(on, true);
  }
}

void MarkedItemList::SetAllInSetB() {
  const bool on = UIToggle::current && UIToggle::current->value();
  for (const Ref<MarkedItemRow>& row : grid->GetComponentsInChildren<MarkedItemRow>()) {
    row->setBToggle->Set(on, true);
  }
}

void MarkedItemList::SetAllNumbers() {
  if (!UIInput::current) return;
  const std::string text = UIInput::current->value();
  for (const Ref<MarkedItemRow>& row : grid->GetComponentsInChildren<MarkedItemRow>()) {
    row->numberInput->set_value(text);
    // Called directly so that the entry takes the number as well as the field. Text that is no
    // number stores 0, which takes the entry out of the Numbered tab.
    row->OnNumber();
  }
}

void MarkedItemList::ShowList() {
  listWidget->set_alpha(1);
  exportWidget->set_alpha(0);
}

void MarkedItemList::ShowExport() {
  listWidget->set_alpha(0);
  exportWidget->set_alpha(1);
}

void MarkedItemList::OpenExportDialog() {
  presetDialog->Show(ItemPresetDialog::Purpose::Export);
}

void MarkedItemList::OpenImportDialog() {
  // Makes the next tab switch download again, for the slot that is chosen by then.
  downloadOnShow = true;
  presetDialog->Show(ItemPresetDialog::Purpose::Import);
}

void MarkedItemList::CopyExportText() {
  // The dialog builds the text from this list's current entries, so edits that were never sent are
  // included.
  exportInput->set_value(presetDialog->BuildExportText());
  CopyToClipboard(exportInput->value());
}

void MarkedItemList::ApplyMarks(const std::string& document) {
  const JsonValue reply = Json::ParseOrNull(document);
  if (!reply.IsObject()) {
    Log::Warning("The marks could not be read");
    return;
  }
  // Cleared only after the document has proved readable. After an unreadable reply the earlier
  // marks stay, because DownloadMarks counts that reply as fetched and does not clear them either.
  ClearMarks();
  for (const auto& [list, into] : {std::pair{"setB", &setB}, std::pair{"setA", &setA}}) {
    if (!reply[list].IsList()) continue;
    for (const JsonValue& key : reply[list].AsList()) {
      if (key.IsString()) into->insert(key.AsString());
    }
  }
  if (reply["numbers"].IsList()) {
    for (const JsonValue& pair : reply["numbers"].AsList()) {
      // Malformed pairs are skipped one by one, and the rest still count. ["knife", 2.9] stores 2,
      // since the cast drops the fraction, and a repeated key keeps its last number.
      if (pair.IsList() && pair.AsList().size() == 2 && pair.AsList()[0].IsString() && pair.AsList()[1].IsNumber())
        numbers[pair.AsList()[0].AsString()] = static_cast<int>(pair.AsList()[1].AsDouble());
    }
  }
}

// A list without marks is still shown when they cannot be had.
Routine MarkedItemList::DownloadMarks() {
  const std::string address = presetDialog->AddressOfSlot();
  bool fetched = false;
  if (address.empty()) {
    Log::Warning("The marks were not downloaded: no address is set");
  } else {
    WWWForm form;
    form.AddField("slot", presetDialog->get_Slot());
    const WWW request = WebRequests::Post(address, form);
    while (!request.isDone()) {
      // Gives up the frame while waiting, so the game goes on running during the download.
      co_await NextFrame();
    }
    if (request.error().empty()) {
      ApplyMarks(WwwHelpers::GetResponseText(request));
      fetched = true;
    } else {
      Log::Warning("The marks could not be downloaded: {}", request.error());
    }
    // Comes after the reply and the error have been read from the request.
    request.Dispose();
  }
  if (!fetched) ClearMarks();
  downloadOnShow = false;
  // Entries copy their marks when they are built, so they must be built again for the new marks to
  // show. Clearing `downloadOnShow` first keeps later tab switches from downloading again.
  built = false;
  Rebuild();
}

// ---- A row.

void MarkedItemRow::Describe(Schema<MarkedItemRow>& schema) {
  schema.Required("description", &MarkedItemRow::description)
      .Required("setAToggle", &MarkedItemRow::setAToggle)
      .Required("setBToggle", &MarkedItemRow::setBToggle)
      .Required("numberInput", &MarkedItemRow::numberInput)
      .Method("OnSetAToggled", &MarkedItemRow::OnSetAToggled)
      .Method("OnSetBToggled", &MarkedItemRow::OnSetBToggled)
      .Method("OnNumber", &MarkedItemRow::OnNumber);
}

MarkedItemEntry* MarkedItemRow::Entry() const {
  // The pointer leads into the list's vector and is valid only until the entries are built again,
  // so it is fetched anew for each use and not stored. A row that was never shown has index -1 and
  // gets null.
  if (!owner || entryIndex < 0 || entryIndex >= static_cast<int>(owner->get_Entries().size())) return nullptr;
  return &owner->get_Entries()[static_cast<size_t>(entryIndex)];
}

void MarkedItemRow::Show(Ref<MarkedItemList> list, int index) {
  // Both fields have to be set before Entry is called, as it reads them.
  owner = std::move(list);
  entryIndex = index;
  const MarkedItemEntry* entry = Entry();
  if (!entry) return;
  resourceName = entry->resourceName;
  std::string text = Localizer::GetWithFallback(entry->displayTerm);
  if (!entry->resourceName.empty()) text += fmt::format("\n[9ab8ff]{}[-]", entry->resourceName);
  text += fmt::format("\n[a6f07a]{}[-]", entry->key);
  description->set_text(text);
  setAToggle->Set(entry->inSetA, false);
  setBToggle->Set(entry->inSetB, false);
  numberInput->set_value(std::to_string(entry->number));
}

void MarkedItemRow::OnSetAToggled() {
  if (MarkedItemEntry* entry = Entry()) entry->inSetA = setAToggle->value();
}

void MarkedItemRow::OnSetBToggled() {
  if (MarkedItemEntry* entry = Entry()) entry->inSetB = setBToggle->value();
}

void MarkedItemRow::OnNumber() {
  // Anything that does not parse as a whole number counts as 0, which means unnumbered.
  if (MarkedItemEntry* entry = Entry()) entry->number = TryParse<int>(numberInput->value()).value_or(0);
}

}  // namespace quenzo
