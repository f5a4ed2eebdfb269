#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/scene.h"
#include "game/progression/skins/marked/item_preset_dialog.h"
#include "game/progression/skins/marked/marked_item_list.h"

namespace quenzo {
namespace {

TEST(MarkedItemList, EachTabShowsItsEntries) {
  const MarkedItemEntry weapon{"", "rifle", "Weapon12", 0, true, false, 0};
  const MarkedItemEntry hat{"", "cap", "cap", 2, false, true, 3};
  struct Case {
    int tab;
    bool weapon;
    bool hat;
  };
  for (const Case& c : {Case{0, true, false}, Case{2, false, true}, Case{6, true, true}, Case{7, false, true},
                        Case{8, true, false}, Case{9, false, true}, Case{1, false, false}}) {
    EXPECT_EQ(MarkedItemList::Passes(weapon, c.tab), c.weapon) << c.tab;
    EXPECT_EQ(MarkedItemList::Passes(hat, c.tab), c.hat) << c.tab;
  }
}

TEST(MarkedItemList, AWeaponsNumberComesFromItsResourceName) {
  EXPECT_EQ(MarkedItemList::ResourceNumber("Weapon12"), 12);
  EXPECT_EQ(MarkedItemList::ResourceNumber("Weapon3"), 3);
  EXPECT_EQ(MarkedItemList::ResourceNumber("rifle"), 0);
}

// With no server set, as the game ships, the export writes its file but is not reported as done.
TEST(ItemPresetDialog, AnExportThatCannotBeSentIsAFailure) {
  const Ref<ItemPresetDialog> dialog = GameObject::Create("Presets")->AddComponent<ItemPresetDialog>();
  std::filesystem::remove(dialog->FileOfSlot());
  EXPECT_FALSE(ItemPresetDialog::SendFtpRequest("{}"));
  EXPECT_FALSE(dialog->Export());
  std::ifstream file(dialog->FileOfSlot());
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), dialog->BuildExportText());
  EXPECT_EQ(dialog->AddressOfSlot(), "");
}

}  // namespace
}  // namespace quenzo
