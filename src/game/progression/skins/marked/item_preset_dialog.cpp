/*
 * Lets a developer pick one of five slots, then either exports the marks of a MarkedItemList or
 * starts an import. Show sets the purpose and default slot, OnSlotToggle changes the slot, and
 * Confirm acts on both and hides the panel. An export turns the list's entries into text, writes
 * it to the slot's file and stores the same text by FTP. An import only switches objects on and
 * sets a toggle here; the list does the download, asking this dialog for the address. Without an
 * earlier set_List, the exported mark lists are empty.
 */
#include "game/progression/skins/marked/item_preset_dialog.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/net/http/ftp_upload.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "game/core/json/json.h"
#include "game/localization/localizer.h"
#include "game/progression/skins/marked/marked_item_list.h"

namespace quenzo {
namespace {

constexpr int kSlotCount = 5;
constexpr int kDefaultSlot = 1;
constexpr std::array<const char*, kSlotCount> kSlotNames{"Slot0", "Slot1", "Slot2", "Slot3", "Slot4"};
// Tags that every export lists, whatever is marked.
constexpr std::array<const char*, 4> kFeaturedFixedTags{"pistol", "rifle", "shotgun", "knife"};
constexpr std::array<const char*, 3> kNewFixedTags{"grenade", "medkit", "jetpack"};
constexpr char kExportPrefix[] = "// Marked items\n";
// The one pair of braces is where the JSON goes, so a literal brace added here would have to be
// doubled.
constexpr char kExportFormat[] = "var markedItems = {};";
constexpr char kExportSuffix[] = "\n";

JsonList Tags(const auto& tags) {
  JsonList list;
  for (const char* tag : tags) {
    list.push_back(std::string(tag));
  }
  return list;
}

}  // namespace

QUENZO_REGISTER(ItemPresetDialog);

void ItemPresetDialog::Describe(Schema<ItemPresetDialog>& schema) {
  schema.Required("panel", &ItemPresetDialog::panel)
      .Required("defaultSlotToggle", &ItemPresetDialog::defaultSlotToggle)
      .Required("importToggle", &ItemPresetDialog::importToggle)
      .Required("caption", &ItemPresetDialog::caption)
      .Field("importObjects", &ItemPresetDialog::importObjects)
      .Method("Show", &ItemPresetDialog::Show)
      .Method("Hide", &ItemPresetDialog::Hide)
      .Method("OnSlotToggle", &ItemPresetDialog::OnSlotToggle)
      .Method("Confirm", &ItemPresetDialog::Confirm);
}

void ItemPresetDialog::Show(Purpose shownFor) {
  panel->set_alpha(1);
  // Each opening starts again at slot 1, whatever was chosen before, and the toggle is set with it
  // so that the two agree.
  slot = kDefaultSlot;
  defaultSlotToggle->Set(true, false);
  purpose = shownFor;
  caption->set_term(purpose == Purpose::Import ? "markedItems.import" : "markedItems.export");
}

void ItemPresetDialog::Hide() {
  panel->set_alpha(0);
}

void ItemPresetDialog::OnSlotToggle() {
  const Ref<UIToggle> toggle = UIToggle::current;
  // A toggle that goes off is ignored, so the slot follows the one that goes on.
  if (!toggle || !toggle->value()) return;
  for (int index = 0; index < kSlotCount; ++index) {
    // The position in the table is the slot: "Slot3" gives 3, and so marked_items_3.json. Any
    // other name leaves the slot as it was.
    if (toggle->gameObject()->name() == kSlotNames[static_cast<size_t>(index)]) slot = index;
  }
}

void ItemPresetDialog::Confirm() {
  if (purpose == Purpose::Import) {
    for (const Ref<GameObject>& object : importObjects) {
      if (object) object->SetActive(true);
    }
    importToggle->Set(true, true);
  } else {
    // The result is not used: the dialog closes after a failed export too, and only the log tells
    // of it.
    Export();
  }
  Hide();
}

std::string ItemPresetDialog::BuildExportText() const {
  JsonList setBKeys;
  JsonList setAKeys;
  JsonList numbered;
  if (owner) {
    for (const MarkedItemEntry& entry : owner->get_Entries()) {
      if (entry.inSetB) setBKeys.push_back(entry.key);
      if (entry.inSetA) setAKeys.push_back(entry.key);
      // Zero and negative numbers are left out. The others become pairs such as ["knife",3], the
      // shape that MarkedItemList::ApplyMarks reads.
      if (entry.number > 0) numbered.push_back(JsonList{entry.key, JsonValue(static_cast<std::int64_t>(entry.number))});
    }
  }
  JsonObject document;
  document["hidden"] = JsonList();
  document["featuredFixed"] = Tags(kFeaturedFixedTags);
  document["setB"] = setBKeys;
  document["newFixed"] = Tags(kNewFixedTags);
  document["setA"] = setAKeys;
  document["numbers"] = numbered;
  // Adds a space between neighbouring strings: ["a","b"] becomes ["a", "b"], while ["a",3] stays
  // as it is.
  const std::string json = Text::Replace(Json::Serialize(document), "\",\"", "\", \"");
  return kExportPrefix + fmt::format(fmt::runtime(kExportFormat), json) + kExportSuffix;
}

std::string ItemPresetDialog::FileOfSlot() const {
  const int shown = slot >= 0 && slot < kSlotCount ? slot : kDefaultSlot;
  return (std::filesystem::path(Application::persistentDataPath()) / fmt::format("marked_items_{}.json", shown))
      .string();
}

// The slot's server document; empty until a developer sets the address.
std::string ItemPresetDialog::AddressOfSlot() const {
  const std::string address = Settings::GetString(kDownloadSetting, "");
  if (address.empty()) return "";
  const int shown = slot >= 0 && slot < kSlotCount ? slot : kDefaultSlot;
  // The number is appended with nothing between, so a setting ending in "slot=" gives "slot=2";
  // any separator belongs in the setting.
  return address + std::to_string(shown);
}

std::string ItemPresetDialog::WriteExport(const std::string& text) const {
  const std::string path = FileOfSlot();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes what is still buffered, so the check below also catches an error in the last
  // write.
  file.close();
  if (!file) {
    Log::Warning("The marked items could not be written to {}", path);
    return "";
  }
  return path;
}

bool ItemPresetDialog::SendFtpRequest(const std::string& text) {
  const std::string address = Settings::GetString(kFtpAddressSetting, "");
  if (address.empty()) {
    Log::Warning("The marked items were not sent: no FTP address is set");
    return false;
  }
  const FtpResult result = FtpUpload::Store(address, Settings::GetString(kFtpUserSetting, ""),
                                            Settings::GetString(kFtpPasswordSetting, ""), text);
  if (!result.ok) {
    Log::Warning("The marked items could not be sent: {}", result.status);
    return false;
  }
  Log::Info("The marked items were sent: {}", result.status);
  return true;
}

// Writes the slot's file and sends it; only both together are reported as an export.
bool ItemPresetDialog::Export() {
  const std::string text = BuildExportText();
  const std::string path = WriteExport(text);
  // Sent even when the file could not be written, since it needs only the text.
  const bool sent = SendFtpRequest(text);
  if (path.empty() || !sent) {
    Log::Warning("The export of the marked items failed");
    return false;
  }
  Log::Info("The marked items were exported to {}", path);
  return true;
}

}  // namespace quenzo
