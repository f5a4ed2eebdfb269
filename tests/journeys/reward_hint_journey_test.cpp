// The menu's pointer at the reward box.

#include <gtest/gtest.h>

#include "game/menus/armoury/lobby_widgets.h"
#include "game/progression/rewards/reward_box.h"
#include "game/progression/rewards/reward_box_screen.h"
#include "game/storage/records/progress_memento_store.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class RewardHintJourney : public Journey {};

bool HintShown() {
  return LobbyWidgets::Instance && LobbyWidgets::Instance->get_HintShown();
}

// While a trained player's free box waits, the menu points at it; a tap on the pointer opens the box, as a tap on
// the box does, and counts for the quests. Under the box's screen the pointer is gone.
TEST_F(RewardHintJourney, ThePointerShowsWhileABoxWaitsAndATapOnItOpensTheBox) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the free box", [] { return RewardBox::get_Instance() && RewardBox::get_Instance()->CanOpen(); });
    game.WaitUntil("the pointer", HintShown, 10);
    game.WaitUntil("the menu", [&] { return !game.Find("StartupCover"); }, 20);
    game.Wait(0.5f);
    game.Screenshot("menu_reward_box_hint");
    game.Tap("RewardBoxHint/Pointer");
    game.WaitUntil(
        "the box's screen",
        [] {
          const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance();
          return screen && screen->get_IsVisible();
        },
        5);
    EXPECT_TRUE(ProgressMementoStore::get_Instance()->IsFulfilled(std::string(LobbyWidgets::kProgressId)));
    LobbyWidgets::Instance->RefreshRewardBoxHint();
    EXPECT_FALSE(HintShown()) << "the box's own screen is up";
  });
}

}  // namespace
}  // namespace quenzo
