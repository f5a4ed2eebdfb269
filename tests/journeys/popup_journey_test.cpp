#include "engine/device/player_prefs.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_texture.h"
#include "game/menus/news/news_panel.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/popup_window.h"
#include "game/online/services/online_services.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class PopupJourney : public Journey {
 protected:
  const TestProfile profile = TrainedProfile().StartingIn("Blank");
};

TEST_F(PopupJourney, QueuedPopupsComeOneAtATimeAndBackClosesOnlyTheNewest) {
  Play(profile, [](Game& game) {
    const Ref<PopupQueue> queue = Instantiate(Resources::Load<PopupQueue>("menus/popups/popup_queue"));
    queue->ShowIndex(PopupKind::StorePrompt);
    queue->ShowIndex(PopupKind::TopLeague);
    game.Wait(0.5f);
    game.Screenshot("popup_prompt");
    EXPECT_FALSE(game.Sees("Top league"));

    PopupWindow::ShowMessage("Hello");
    game.Back();
    EXPECT_FALSE(game.Sees("Hello"));
    EXPECT_TRUE(queue->IsCurrent(PopupKind::StorePrompt));
    game.Back();
    EXPECT_TRUE(queue->IsCurrent(PopupKind::TopLeague));
    game.Tap("OK");
    EXPECT_FALSE(queue->get_HasCurrent());
  });
}

TEST_F(PopupJourney, AConfirmationRunsTheChosenActionAndNoticesTakeTurns) {
  Play(profile, [](Game& game) {
    std::string chosen;
    PopupWindow::ShowMessage("Earlier");
    PopupWindow::ShowWithCallback("Leave the match?", [&] { chosen = "yes"; }, [&] { chosen = "no"; });
    PopupWindow::ShowNoticeC("First notice");
    PopupWindow::ShowNoticeC("Second notice");
    game.Wait(0.5f);
    game.Screenshot("popup_confirmation");
    game.Tap("No");
    EXPECT_EQ(chosen, "no");
    EXPECT_FALSE(game.Sees("Earlier"));
    EXPECT_FALSE(game.Sees("Second notice"));
    game.WaitToSee("Second notice", 4);
  });
}

TEST_F(PopupJourney, NewsFromTheServerShowsWithPicturesAndIsUnreadUntilEveryItemHasBeenOpened) {
  Play(profile, [](Game& game) {
    const auto hasUnread = [] { return PlayerPrefs::GetInt(OnlineServices::NewsUnreadFlagKey) == 1; };
    game.WaitUntil("the news", hasUnread);
    const Ref<Transform> screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"))->transform();
    const Ref<NewsPanel> news = Instantiate(Resources::Load<NewsPanel>("menus/news/news_panel"), screen);
    const auto texture = [&](std::string_view object) {
      return game.Find(object)->GetComponent<UITexture>()->mainTexture();
    };
    const size_t count = news->get_ItemViews().size();
    ASSERT_EQ(count, 5u);
    EXPECT_TRUE(game.Sees("Waves without end"));
    game.WaitUntil("the previews and the picture", [&]() -> bool {
      return texture("Item0/Preview") && texture("Item4/Preview") && texture("Picture");
    });
    EXPECT_EQ(texture("Picture")->width(), 160);
    game.Screenshot("news");

    game.Drag(*game.TapPoint("Item2"), *game.TapPoint("Item0"));
    game.Wait(1);
    game.Tap("Item3");
    EXPECT_TRUE(game.Sees("A shot to the head does double damage."));
    game.WaitUntil("the target", [&]() -> bool { return texture("Picture") && texture("Picture")->width() == 160; });
    game.Screenshot("news_scrolled");
    EXPECT_TRUE(hasUnread());
    for (const char* row : {"Item4", "Item2", "Item1"}) {
      game.Tap(row);
    }
    EXPECT_FALSE(hasUnread());
  });
}

}  // namespace
}  // namespace quenzo
