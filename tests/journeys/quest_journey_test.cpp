#include "game/items/inventory/item_manager.h"
#include "game/match/player/player_controller.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/popups/popup_window.h"
#include "game/progression/daily/quest_progress_tracker.h"
#include "game/progression/quests/quest_book.h"
#include "game/storage/records/saved_lists.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class QuestJourney : public Journey {
 protected:
  const TestProfile profile = TrainedProfile().WithCoins(40).WithGems(12);
};

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
  game.Wait(0.5f);
}

QuestProgressTracker* Tracker() {
  return SavedLists::get_Instance()->get_Holder();
}

TEST_F(QuestJourney, TheWindowShowsTheDailyQuestsAndTheAchievements) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the daily quests", [] { return Tracker() && Tracker()->GetShownQuests().size() == 3; }, 30);
    game.Tap("Quests");
    game.WaitToSee("Daily", 5);
    game.Wait(0.5f);
    game.Screenshot("quests_daily");
    game.Tap("Achievements");
    game.Wait(0.5f);
    game.Screenshot("quests_book");
  });
}

Quest* BookQuest(int id) {
  for (const auto& quest : QuestBook::get_Instance()->get_Quests()) {
    if (quest->get_Id() == id) return quest.get();
  }
  return nullptr;
}

constexpr int kJumpQuest = 12;

// Five jumps in the arena complete the first stage; the book keeps them over a restart and the cloud carries them to
// the player's second device, where the achievements list reads them.
TEST_F(QuestJourney, AJumpAchievementPopsUpAtTheFifthJumpAndReachesTheOtherDevice) {
  const TestProfile phone = TrainedProfile();
  const TestProfile tablet = TrainedProfile().WithCloudOf(phone);
  Play(phone, [](Game& game) {
    BeginArena(game);
    for (int jump = 1; jump <= 5; ++jump) {
      game.Press(KeyCode::Space);
      game.WaitUntil("the jump", [jump] { return BookQuest(kJumpQuest)->get_Count() == jump; }, 5);
      game.Wait(1.2f);  // Down again.
    }
    EXPECT_EQ(BookQuest(kJumpQuest)->get_Stage(), 1);
    game.WaitToSee("High Flyer", 5);
    game.Screenshot("quests_jump_stage");
  });
  Play(phone, [](Game& game) {
    AwaitMenu(game);
    EXPECT_EQ(BookQuest(kJumpQuest)->get_Count(), 5);
    game.Tap("Quests");
    game.Tap("Achievements");
    game.Wait(0.3f);
    game.WaitToSee("Sharpshooter", 5);
    game.Scroll(*game.TapPoint("Sharpshooter"), -12);
    game.WaitToSee("5 / 15", 5);
    game.Screenshot("quests_book_jumps");
  });
  Play(tablet, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the cloud's jumps", [] { return BookQuest(kJumpQuest)->get_Count() == 5; }, 5);
    EXPECT_EQ(BookQuest(kJumpQuest)->get_Stage(), 1);
  });
}

}  // namespace
}  // namespace quenzo
