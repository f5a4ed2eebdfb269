/*
 * Checks which tabs show a marked item, how a number is read from a resource name, and what an
 * export reports when it cannot be sent.
 */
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
  const MarkedItemEntry weapon{"", "rifle", "Weapon12", MarkedItemTab::Weapons, true, false, 0};
  const MarkedItemEntry hat{"", "cap", "cap", MarkedItemTab::Hats, false, true, 3};
  struct Case {
    MarkedItemTab tab;
    bool weapon;
    bool hat;
  };
  using enum MarkedItemTab;
  // Besides its own tab and All, the weapon passes SetA and the hat SetB. Only the hat, whose last
  // field is 3, passes Numbered; the weapon has 0 there. Neither passes Skins.
  for (const Case& c :
       {Case{Weapons, true, false}, Case{Hats, false, true}, Case{All, true, true}, Case{SetB, false, true},
        Case{SetA, true, false}, Case{Numbered, false, true}, Case{Skins, false, false}}) {
    EXPECT_EQ(MarkedItemList::Passes(weapon, c.tab), c.weapon) << EnumName(c.tab);
    EXPECT_EQ(MarkedItemList::Passes(hat, c.tab), c.hat) << EnumName(c.tab);
  }
}

TEST(MarkedItemList, AWeaponsNumberComesFromItsResourceName) {
  EXPECT_EQ(MarkedItemList::ResourceNumber("Weapon12"), 12);
  EXPECT_EQ(MarkedItemList::ResourceNumber("Weapon3"), 3);
  // A name without a number gives 0.
  EXPECT_EQ(MarkedItemList::ResourceNumber("rifle"), 0);
}

// With no server set, as the game ships, the export writes its file but is not reported as done.
TEST(ItemPresetDialog, AnExportThatCannotBeSentIsAFailure) {
  const Ref<ItemPresetDialog> dialog = GameObject::Create("Presets")->AddComponent<ItemPresetDialog>();
  // A file left by an earlier run could make the comparison below pass although Export wrote
  // nothing.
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
