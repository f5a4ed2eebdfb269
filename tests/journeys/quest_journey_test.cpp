#include "game/menus/main/main_menu_controller.h"
#include "game/progression/daily/quest_progress_tracker.h"
#include "game/progression/quests/quest_book.h"
#include "game/storage/records/saved_lists.h"
#include "support/journey.h"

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

}  // namespace
}  // namespace quenzo
