/*
 * Marks the first row of the item list, narrows the list to that mark and back, then exports to a
 * slot and compares the written file and the clipboard with the list's and dialog's own data.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/device/clipboard.h"
#include "game/progression/skins/marked/item_preset_dialog.h"
#include "game/progression/skins/marked/marked_item_list.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class MarkedItemsJourney : public Journey {};

Ref<MarkedItemList> List(Game& game) {
  return game.Find("Screen")->GetComponent<MarkedItemList>();
}

int Rows(Game& game) {
  return game.Find("Screen/List/Rows")->transform()->childCount();
}

TEST_F(MarkedItemsJourney, AMarkedItemIsFilteredAndExportedWithoutAServer) {
  Play(TrainedProfile().StartingIn("MarkedItems"), [](Game& game) {
    game.WaitUntil("the rows", [&] { return Rows(game) > 10; });
    game.Screenshot("marked_items/all");
    // The full list must come back to this count after the filter.
    const int all = Rows(game);
    const std::string first = game.Find("Screen/List/Rows")->transform()->GetChild(0)->gameObject()->name();
    game.Tap(first + "/MarkA");
    game.Tap("Set A");
    game.WaitUntil("the marked row alone", [&] { return Rows(game) == 1; });
    game.Screenshot("marked_items/set_a");
    game.Tap("All");
    game.WaitUntil("every row again", [&] { return Rows(game) == all; });

    game.Tap("Export");
    game.Tap("Slot3");
    game.Tap("Confirm");
    const Ref<ItemPresetDialog> dialog = game.Find("Screen/PresetDialog")->GetComponent<ItemPresetDialog>();
    // A file that cannot be opened leaves the text empty, so the search below fails.
    std::ifstream file(dialog->FileOfSlot());
    std::stringstream text;
    text << file.rdbuf();
    // Relies on the entries and the rows sharing one order, so that the front entry is the row
    // marked above.
    const MarkedItemEntry& marked = List(game)->get_Entries().front();
    EXPECT_TRUE(marked.inSetA);
    // The closing bracket matters: a second key in the set would fail the match.
    EXPECT_NE(text.str().find("\"setA\":[\"" + marked.key + "\"]"), std::string::npos) << text.str();

    game.Tap("Copy");
    EXPECT_EQ(Clipboard::text(), dialog->BuildExportText());
  });
}

}  // namespace
}  // namespace quenzo
