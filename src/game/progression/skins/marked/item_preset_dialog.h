#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UIPanel;
class UIToggle;
class MarkedItemList;

// Exports the marked item list to one of five preset slots, or opens the import of one.
class ItemPresetDialog : public ScriptBehaviour {
 public:
  // What the dialog is shown for; a call from content gives its number.
  enum class Purpose { Export = 0, Import = 1 };

  static void Describe(Schema<ItemPresetDialog>& schema);

  // Of the settings, empty unless a developer sets them.
  static constexpr char kFtpAddressSetting[] = "developer.markedItems.ftpAddress";
  static constexpr char kFtpUserSetting[] = "developer.markedItems.ftpUser";
  static constexpr char kFtpPasswordSetting[] = "developer.markedItems.ftpPassword";
  static constexpr char kDownloadSetting[] = "developer.markedItems.address";

  void Show(Purpose shownFor);
  void Hide();
  void OnSlotToggle();
  void Confirm();
  std::string BuildExportText() const;
  std::string FileOfSlot() const;
  std::string AddressOfSlot() const;
  // Empty when the file could not be written.
  std::string WriteExport(const std::string& text) const;
  // Whether the server took the file.
  static bool SendFtpRequest(const std::string& text);
  bool Export();

  void set_List(Ref<MarkedItemList> list) { owner = std::move(list); }
  int get_Slot() const { return slot; }

 private:
  Ref<UIPanel> panel;
  Ref<UIToggle> defaultSlotToggle;
  Ref<UIToggle> importToggle;
  Ref<UILabel> caption;
  std::vector<Ref<GameObject>> importObjects;
  Ref<MarkedItemList> owner;  // Whose entries are exported.
  int slot = 1;
  Purpose purpose = Purpose::Export;
};

}  // namespace quenzo
