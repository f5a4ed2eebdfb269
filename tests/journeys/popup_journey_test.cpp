#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/texture.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/store_page_prompt.h"
#include "game/core/util/common_utils.h"
#include "game/match/hud/lone_player_notice.h"
#include "game/match/hud/match_hud.h"
#include "game/menus/hints/hint_sequence.h"
#include "game/menus/info/info_panel.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/news/news_panel.h"
#include "game/menus/popups/multiplier_popup.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/widgets/lists/scroll_center_on_child.h"
#include "game/menus/widgets/text/touch_text_input.h"
#include "game/menus/widgets/toggles/toggle_radio_group.h"
#include "game/menus/widgets/ui_widget_mover.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/config/remote_config.h"
#include "game/online/services/online_downloads.h"
#include "game/online/services/online_services.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"
#include "support/test_folders.h"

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

TEST_F(PopupJourney, TheMultiplierAndTheStickerPacksShowAndClose) {
  Play(TrainedProfile().WithCoins(100).WithGems(100).StartingIn("Blank"), [](Game& game) {
    const int64_t now = CommonUtils::UnixNowSeconds();
    game.OnServer([=](TestServer& server) {
      server.Serve("multiplier.json",
                   fmt::format(R"({{"start": {}, "end": {}, "experience": 2, "coins": 3}})", now, now + 600));
    });
    RemoteConfig::Instance.As<ScriptBehaviour>()->OnApplicationPause(false);
    game.WaitUntil("the multiplier", [] { return RemoteConfig::Instance->get_CurrencyMultiplier() == 3; });
    const Ref<PopupQueue> queue = Instantiate(Resources::Load<PopupQueue>("menus/popups/popup_queue"));
    queue->Show(PopupKind::Multiplier);
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("×2"));
    EXPECT_TRUE(game.Sees("×3"));
    game.Screenshot("popup_multiplier");
    game.Tap("Play now");
    EXPECT_FALSE(queue->get_HasCurrent());
    EXPECT_EQ(PlayerPrefs::GetInt(MultiplierPopup::pendingShowsKey, 1), 0);

    queue->Show(PopupKind::ItemOffer);
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("Chat stickers"));
    game.Tap("Animals/Buy");
    game.WaitUntil("the pack", [] { return UnlockKinds::IsUnlocked(UnlockKind::Animals); });
    // The packs are sold for gems.
    EXPECT_EQ(game.Gems(), 70);
    EXPECT_EQ(game.Coins(), 100);
    EXPECT_TRUE(UnlockKinds::AnyUnlocked());
    EXPECT_FALSE(UnlockKinds::AllUnlockedButHeroes());
    game.Wait(0.5f);
    game.Screenshot("popup_stickers");
    EXPECT_TRUE(game.Sees("Owned"));
    game.Back();
    EXPECT_FALSE(queue->get_HasCurrent());
  });
}

// The window is opened from the settings page, and closes back to it.
// The prompt to update nags once a day: put off on the first start, it does not come back when the game is started
// again that day, and it does on a start the next day.
TEST_F(PopupJourney, TheUpdatePromptComesOnceADayHoweverOftenTheGameStarts) {
  server.Serve("versions.json", R"({"stores": {"0": {"newest": "99.0.0"}}})");
  const TestProfile player = TrainedProfile();
  const auto start = [&](bool prompted, const std::string& picture) {
    Play(player, [=](Game& game) {
      AwaitMenu(game);
      game.WaitUntil("the check-in's answer", [] { return StorePagePrompt::get_OffReplySeen(); }, 20);
      if (prompted) {
        game.WaitToSee("New version", 30);
        game.Screenshot(picture);
        game.Tap("Later");
        game.Wait(1);
        EXPECT_FALSE(game.Sees("New version"));
      } else {
        game.Wait(15);
        game.Screenshot(picture);
        EXPECT_FALSE(game.Sees("New version")) << "the prompt came back on the same day";
      }
    });
  };
  start(true, "update_prompt_first_start");
  PassTime(2 * 3600);
  start(false, "update_prompt_second_start_same_day");
  PassTime(24 * 3600);
  start(true, "update_prompt_next_day");
}

TEST_F(PopupJourney, TheInformationWindowSwitchesTabsAndWritesToTheTeamOnlyWhenAsked) {
  Play(TrainedProfile(), [](Game& game) {
    std::vector<std::string> opened;
    Application::UrlOpened().Add([&](std::string url) { opened.push_back(url); });
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    game.Wait(0.5f);
    game.Tap("Settings");
    game.Wait(0.5f);
    game.Screenshot("settings_with_info");
    game.Tap("Info", 5);
    game.Wait(0.5f);
    const Ref<InfoPanel> info = InfoPanel::get_Instance();
    ASSERT_TRUE(info);
    EXPECT_FALSE(MainMenuController::instance->mainPage->activeSelf());
    game.Screenshot("info_how");
    // The keyboard and the mouse come first, then the touch screen.
    EXPECT_TRUE(game.Sees("Keys: W A S D walk, Space jumps"));
    EXPECT_TRUE(game.Sees("Mouse: click the view to take the mouse"));
    EXPECT_TRUE(game.Sees("On a touch screen: drag the left of the screen to walk"));
    game.Tap("AboutTab");
    EXPECT_EQ(info->get_currentTab(), 1);
    EXPECT_TRUE(game.Sees("12.0.0"));
    game.Screenshot("info_about");
    game.Tap("Write to us");
    game.Tap("Not now");
    EXPECT_TRUE(opened.empty());
    game.Tap("Write to us");
    game.Tap("Write");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("mailto:feedback@example.org?subject=Quenzo%20feedback")) << opened[0];
    EXPECT_EQ(opened[0].find(' '), std::string::npos) << opened[0];
    game.Tap("HowTab");
    EXPECT_EQ(info->get_currentTab(), 0);
    game.Back();
    game.Wait(0.5f);
    EXPECT_FALSE(info->gameObject()->activeSelf());
    EXPECT_TRUE(MainMenuController::instance->mainPage->activeSelf());
  });
}

TEST_F(PopupJourney, MenuHintsShowInTurnAndCountTheRunOnce) {
  Play(profile, [](Game& game) {
    const Ref<Transform> screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"))->transform();
    const Ref<GameObject> hints = Instantiate(Resources::Load<GameObject>("tests/menus/menu_hints"), screen);
    const Ref<UIWidget> glow = game.Find("PlayGlow")->GetComponent<UIWidget>();
    EXPECT_EQ(glow->alpha(), 0);
    game.WaitToSee("Tap to play");
    EXPECT_EQ(glow->alpha(), 1);
    game.Screenshot("menu_hints");
    EXPECT_FALSE(game.Sees("Never while the flag is off"));
    hints->GetComponent<HintSequence>()->Skip();
    game.WaitUntil("the end of the hints", [&] { return !hints; }, 10);
    EXPECT_EQ(Storage::GetInt(ProgressKeys::get_MenuHintRunsKey()), 1);
    EXPECT_EQ(Storage::GetString(HintSequence::HintSeenCountersKey), "[1]");
  });
}

TEST_F(PopupJourney, AConfirmationRunsTheChosenActionAndNoticesTakeTurns) {
  Play(profile, [](Game& game) {
    std::string chosen;
    PopupWindow::ShowMessage("Earlier");
    PopupWindow::ShowWithCallback("Leave the match?", [&] { chosen = "yes"; }, [&] { chosen = "no"; });
    PopupWindow::ShowPlainNotice("First notice");
    PopupWindow::ShowPlainNotice("Second notice");
    game.Wait(0.5f);
    game.Screenshot("popup_confirmation");
    game.Tap("No");
    EXPECT_EQ(chosen, "no");
    EXPECT_FALSE(game.Sees("Earlier"));
    EXPECT_FALSE(game.Sees("Second notice"));
    game.WaitToSee("Second notice", 4);

    PopupWindow::ShowBusy();
    game.WaitToSee("Working on it...", 4);
    game.Back();
    EXPECT_TRUE(PopupWindow::IsModal());
    PopupWindow::CloseMessageOrBusy();
    EXPECT_FALSE(PopupWindow::IsModal());
  });
}

// Where the widget of the object and its children are painted, in pixels, by the camera of its own interface root: a
// match's HUD has a root and a camera of its own.
Rect PixelsAsPaintedOf(Game& game, const std::string& path) {
  const std::optional<Bounds> box = ScreenBoxOf(game, path);
  const Ref<GameObject> object = game.Find(path);
  const Ref<UIRoot> interface = object ? object->GetComponentInParent<UIRoot>() : nullptr;
  const Ref<Camera> camera = interface ? interface->GetComponentInChildren<Camera>() : nullptr;
  if (!box || !camera) return {};
  const Ref<Transform> root = object->transform()->root();
  const Vector3 low = camera->WorldToScreenPoint(root->TransformPoint(box->min()));
  const Vector3 high = camera->WorldToScreenPoint(root->TransformPoint(box->max()));
  return Rect::MinMaxRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                          std::max(low.y, high.y));
}

// The quest's sliding notice at the top of a team fight leaves the score plate, with the teams' counts, in sight.
TEST_F(PopupJourney, ASlidingNoticeLeavesTheScorePlateInSight) {
  Play(profile, [](Game& game) {
    HostOnlineMatch(game, GameMode::kTeamFight);
    EnterPlay(game);
    game.WaitUntil("the HUD", [] { return MatchHud::Instance && MatchHud::Instance->player; });
    game.Wait(1);
    PopupWindow::ShowQuestNotice("", "Stage 2 of 3: win a team fight");
    game.Wait(1);
    game.Screenshot("notice_beside_scores");
    EXPECT_TRUE(game.Sees("Stage 2 of 3: win a team fight"));
    const Rect notice = PixelsOf(game, "Notice");
    ASSERT_GT(notice.width, 0);
    const Rect scores = PixelsAsPaintedOf(game, "Main/Status");
    ASSERT_GT(scores.width, 0);
    EXPECT_FALSE(notice.Overlaps(scores)) << "the notice covers the score plate";
  });
}

// The buttons of the screens that a player sees and can press, each with where it stands on the screen, in pixels.
std::vector<std::pair<std::string, Rect>> ButtonsInSight() {
  std::vector<std::pair<std::string, Rect>> shown;
  const Ref<Camera> camera = UICamera::mainCamera();
  for (const Ref<UIButton>& button : FindObjectsOfType<UIButton>()) {
    const Ref<UIWidget> widget = button->GetComponent<UIWidget>();
    if (!button->gameObject()->activeInHierarchy() || !widget || !widget->isVisible() ||
        !UICamera::FindTapPoint(button->gameObject()))
      continue;
    const auto corners = widget->worldCorners();
    const Vector3 low = camera->WorldToScreenPoint(corners[0]);
    const Vector3 high = camera->WorldToScreenPoint(corners[2]);
    shown.emplace_back(button->gameObject()->Path(), Rect::MinMaxRect(low.x, low.y, high.x, high.y));
  }
  return shown;
}

// An achievement's notice slides in where it hides none of the buttons of the menu or of the armoury, whose top bars
// hold buttons where the notice stood, on a wide screen and on a 4:3 one; and it is still read whole.
TEST_F(PopupJourney, AnAchievementsNoticeComesDownClearOfTheButtons) {
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
    TestProfile menu = TrainedProfile().WithLevel(3);
    menu.WithScreen(width, height);
    Play(menu, [&](Game& game) {
      AwaitMenu(game);
      for (const char* screen : {"menu", "armoury"}) {
        if (std::string_view(screen) == "armoury") {
          game.Tap("Armoury");
          game.Wait(1.5f);
        }
        const auto buttons = ButtonsInSight();
        PopupWindow::ShowNoticeWithDetail("Sharpshooter", "Win a match with a sniper rifle", "quest");
        game.WaitUntil("the notice to come to rest", [&] {
          const Ref<GameObject> notice = game.Find("Notice");
          return notice && !notice->GetComponent<UiWidgetMover>()->isMoving();
        });
        game.Screenshot(fmt::format("notice_over_{}_{}x{}", screen, width, height));
        const Rect notice = PixelsOf(game, "Notice");
        ASSERT_GT(notice.width, 0);
        for (const auto& [path, button] : buttons) {
          EXPECT_FALSE(notice.Overlaps(button))
              << screen << " at " << width << "x" << height << ": the notice covers " << path;
        }
        EXPECT_TRUE(OffTheScreen(game, {"Notice"}).empty());
        EXPECT_TRUE(game.Sees("Win a match with a sniper rifle"));
        game.WaitUntil("the notice to go", [&] { return !game.Find("Notice"); }, 8);
      }
    });
  }
}

void AwaitNoticeAtRest(Game& game) {
  game.WaitUntil("the notice to come to rest", [&] {
    const Ref<GameObject> notice = game.Find("Notice");
    return notice && !notice->GetComponent<UiWidgetMover>()->isMoving();
  });
}

// The buttons and the balances that a notice covers: the buttons that it does not cover are found as a player sees
// them, and those that came into sight under it are named with the plates.
std::vector<std::string> WhatTheNoticeCovers(Game& game, const std::vector<std::string>& plates) {
  std::vector<std::string> covered;
  const Ref<GameObject> shown = game.Find("Notice");
  if (!shown) return covered;
  const Rect notice = PixelsOf(game, "Notice");
  for (const auto& [path, button] : ButtonsInSight()) {
    if (notice.Overlaps(button)) covered.push_back(path);
  }
  for (const std::string& plate : plates) {
    if (notice.Overlaps(PixelsOf(game, plate))) covered.push_back(plate);
  }
  return covered;
}

// What comes into sight under a standing notice, as a late offer card, has a moment for the notice to move clear of
// it: what it still covers then, it covers for good.
void ExpectNoticeClear(Game& game, const std::string& where, const std::vector<std::string>& plates) {
  if (WhatTheNoticeCovers(game, plates).empty()) return;
  game.Wait(0.6f);
  if (game.Find("Notice")) AwaitNoticeAtRest(game);
  for (const std::string& covered : WhatTheNoticeCovers(game, plates)) {
    ADD_FAILURE() << where << ": the notice covers " << covered;
  }
}

// A notice keeps clear of the balances as of the buttons where it finds room, and of what comes into sight after it
// came down: the armoury, opened while it stands, has its balances and its buttons elsewhere than the menu's. It moves
// clear of them and then stands its time where the armoury's are all seen; on a wide screen and on a 4:3 one.
TEST_F(PopupJourney, ANoticeKeepsClearOfTheBalancesAndOfAScreenOpenedUnderIt) {
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
    TestProfile menu = TrainedProfile().WithLevel(3);
    menu.WithScreen(width, height);
    Play(menu, [&](Game& game) {
      AwaitMenu(game);
      const std::string size = fmt::format("{}x{}", width, height);
      PopupWindow::ShowNoticeWithDetail("Sharpshooter", "Win a match with a sniper rifle", "quest");
      AwaitNoticeAtRest(game);
      game.Screenshot("notice_over_the_menu_" + size);
      // The menu's top at 4:3 leaves it no room beside the balances: there the buttons come first, and with them the
      // free coins offer, which is pressed as they are.
      ExpectNoticeClear(game, "the menu at " + size,
                        width * 3 == height * 4
                            ? std::vector<std::string>{"Central/VideoOffer"}
                            : std::vector<std::string>{"Balances/Coins", "Balances/Gems", "Central/VideoOffer"});
      game.Tap("Armoury");
      game.Wait(1);
      AwaitNoticeAtRest(game);
      ASSERT_TRUE(game.Find("Notice")) << "the notice went before the armoury was seen with it";
      game.Screenshot("notice_over_the_armoury_opened_under_it_" + size);
      EXPECT_TRUE(game.Sees("Win a match with a sniper rifle"));
      for (int look = 0; look < 4 && game.Find("Notice"); ++look) {
        ExpectNoticeClear(game, "the armoury at " + size, {"Screen/Coins", "Screen/Gems", "Screen/Tabs"});
        game.Wait(0.5f);
      }
    });
  }
}

// A quest's notice as short as "Champion" finds room at the top of the menu and of the armoury beside the balances,
// and there leaves them whole: the coin's picture, which stands out past the left end of its plate, as well as the
// counts; in the armoury it had covered the coin. On a wide screen, a wider one and a 4:3 one.
TEST_F(PopupJourney, AShortNoticeBesideTheBalancesLeavesTheCoinInSight) {
  struct Screen {
    const char* button;  // What opens it from the menu; none for the menu itself.
    std::vector<std::string> parts;
  };
  const std::vector<Screen> screens = {
      {nullptr, {"Balances/Coins/Icon", "Balances/Coins/Label", "Balances/Gems/Icon"}},
      {"Armoury", {"Screen/Coins/Icon", "Screen/Coins/Label", "Screen/Gems/Icon"}},
  };
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(1440, 720)}) {
    for (const Screen& screen : screens) {
      TestProfile menu = TrainedProfile().WithLevel(3);
      menu.WithScreen(width, height);
      Play(menu, [&](Game& game) {
        AwaitMenu(game);
        const std::string where = fmt::format("{} at {}x{}", screen.button ? screen.button : "the menu", width, height);
        if (screen.button) {
          game.Tap(screen.button);
          game.Wait(1.5f);
        }
        PopupWindow::ShowNoticeWithDetail("Champion", "Win online matches", "trophy");
        AwaitNoticeAtRest(game);
        game.LookAtScreen("the champion's notice over " + where);
        const Rect notice = PixelsOf(game, "Notice");
        ASSERT_GT(notice.width, 0);
        for (const std::string& part : screen.parts) {
          const Rect seen = PixelsAsPaintedOf(game, part);
          ASSERT_GT(seen.width, 0) << part;
          EXPECT_FALSE(notice.Overlaps(seen)) << where << ": the notice covers " << part;
        }
      });
    }
  }
}

// The level bar over the screens of the menus is read as a balance is: a notice that comes down over the clans, on a
// 4:3 screen where it is centred over the bar's end, moves along the top clear of it.
TEST_F(PopupJourney, ANoticeKeepsClearOfTheLevelBar) {
  TestProfile player = TrainedProfile().WithLevel(3);
  player.WithScreen(1024, 768);
  Play(player, [&](Game& game) {
    AwaitMenu(game);
    game.Tap("Clans");
    game.WaitToSee("Found a clan", 10);
    game.Wait(1);
    PopupWindow::ShowNoticeWithDetail("Clan Member", "Join or found a clan", "quest");
    AwaitNoticeAtRest(game);
    game.Screenshot("notice_over_the_clans_1024x768");
    EXPECT_TRUE(game.Sees("Join or found a clan"));
    ExpectNoticeClear(game, "the clans at 1024x768", {"LevelBar"});
  });
}

// An achievement's notice in a match comes down where the player still reads the top of his HUD: the score and the
// match's clock, the hearts, and the weapon slots with their ammunition; on a wide screen and a 4:3 one.
TEST_F(PopupJourney, AnAchievementsNoticeInAMatchLeavesTheHudsTopInSight) {
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
    TestProfile host = TrainedProfile().WithLevel(3);
    host.WithScreen(width, height);
    const auto hosting = [&](Game& game) {
      HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.AwaitCue("guest in");
      game.WaitUntil("the other player", [] { return !LonePlayerNotice::IsAloneInRoom(); }, 30);
      game.WaitUntil("the HUD", [] { return MatchHud::Instance && MatchHud::Instance->player; });
      game.Wait(1);
      PopupWindow::ShowNoticeWithDetail("Sharpshooter", "Win a match with a sniper rifle", "quest");
      AwaitNoticeAtRest(game);
      game.Screenshot(fmt::format("achievement_notice_in_a_match_{}x{}", width, height));
      EXPECT_TRUE(game.Sees("Win a match with a sniper rifle"));
      const Rect notice = PixelsOf(game, "Notice");
      ASSERT_GT(notice.width, 0);
      std::vector<std::string> plates = {"Main/Status", "Main/Slots"};
      for (int heart = 0; heart < 9; ++heart) {
        const std::string path = fmt::format("Main/Bars/Health/Heart{}", heart);
        if (const Ref<GameObject> shown = game.Find(path); shown && shown->activeInHierarchy()) plates.push_back(path);
      }
      ASSERT_GT(plates.size(), 2u) << "no heart is shown";
      for (const std::string& plate : plates) {
        const Rect seen = PixelsAsPaintedOf(game, plate);
        ASSERT_GT(seen.width, 0) << plate;
        EXPECT_FALSE(notice.Overlaps(seen)) << width << "x" << height << ": the notice covers " << plate;
      }
      game.Cue("host done");
    };
    const auto joining = [](Game& game) {
      JoinOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.Cue("guest in");
      game.AwaitCue("host done");
    };
    PlayTogether({{host, hosting}, {TrainedProfile(), joining}});
  }
}

// A quest's notice, such as the one that greets a player back after days away, may come as the first menu of a launch
// is still covered while it gets ready: once the cover goes, it moves clear of the buttons of the menu, and stays clear
// while it stands.
TEST_F(PopupJourney, ANoticeOfALaunchComesDownClearOfTheMenusButtons) {
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
    TestProfile profile;
    std::filesystem::copy(TestFolders::Project() / "tests/journeys/saved_profile", profile.folder(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    profile.WithScreen(width, height);
    Play(profile, [&](Game& game) {
      game.WaitForScene("MainMenu");
      game.WaitUntil("the menu's cover", [] {
        return MainMenuController::instance && MainMenuController::instance->IsStartupCoverShown();
      });
      PopupWindow::ShowNoticeWithDetail("Welcome Back", "Come back after a few days away", "calendar");
      game.WaitUntil("the menu", [] { return !MainMenuController::instance->IsStartupCoverShown(); });
      game.WaitUntil("the notice to come to rest", [&] {
        const Ref<GameObject> notice = game.Find("Notice");
        return notice && !notice->GetComponent<UiWidgetMover>()->isMoving();
      });
      game.Screenshot(fmt::format("welcome_back_notice_{}x{}", width, height));
      for (int look = 0; look < 4 && game.Find("Notice"); ++look) {
        const Rect notice = PixelsOf(game, "Notice");
        for (const auto& [path, button] : ButtonsInSight()) {
          EXPECT_FALSE(notice.Overlaps(button)) << width << "x" << height << ": the notice covers " << path;
        }
        game.Wait(0.5f);
      }
      EXPECT_TRUE(game.Sees("Come back after a few days away"));
    });
  }
}

TEST_F(PopupJourney, NewsFromTheServerShowsWithPicturesAndIsUnreadUntilEveryItemHasBeenOpened) {
  Play(profile, [](Game& game) {
    const auto hasUnread = [] { return PlayerPrefs::GetInt(OnlineDownloads::NewsUnreadFlagKey) == 1; };
    game.WaitUntil("the news", hasUnread);
    const Ref<Transform> screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"))->transform();
    const Ref<NewsPanel> news = Instantiate(Resources::Load<NewsPanel>("menus/news/news_panel"), screen);
    const auto texture = [&](std::string_view object) {
      return game.Find(object)->GetComponent<UITexture>()->mainTexture();
    };
    const size_t count = news->get_ItemViews().size();
    ASSERT_EQ(count, 5u);
    // Read once the panel is drawn, in the frame after it came.
    game.WaitToSee("Waves without end", 1);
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

TEST_F(PopupJourney, TheSharedWidgetsSwitchChooseCentreAndTakeText) {
  Play(profile, [](Game& game) {
    Instantiate(Resources::Load<GameObject>("tests/menus/shared_widgets"));
    game.Wait(0.3f);
    const Ref<ToggleWidget> music = game.Find("Music")->GetComponent<ToggleWidget>();
    std::vector<bool> heard;
    music->Changed.Add([&](Ref<ToggleWidget>, ToggleChangedArgs args) { heard.push_back(args.Value); });
    game.Tap("Music/Switch/On");
    EXPECT_FALSE(music->get_IsOn());
    game.Tap("Music/Switch/Off");
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    const Ref<ToggleRadioGroup> quality = game.Find("Quality")->GetComponent<ToggleRadioGroup>();
    std::vector<int> chosen;
    quality->IndexChanged.Add(
        [&](Ref<ToggleRadioGroup>, IndexChangedArgs args) { chosen.push_back(args.get_Index()); });
    game.Tap("High/Off");
    EXPECT_EQ(chosen, std::vector<int>{2});
    const auto isOn = [&](const char* name) { return game.Find(name)->GetComponent<ToggleWidget>()->get_IsOn(); };
    EXPECT_FALSE(isOn("Low") || isOn("Medium"));
    EXPECT_TRUE(isOn("High"));

    game.Tap("Castle");
    game.Wait(1);
    const Ref<ScrollCenterOnChild> maps = game.Find("Maps/View/Grid")->GetComponent<ScrollCenterOnChild>();
    EXPECT_EQ(maps->get_CenteredObject()->name(), "Castle");
    game.Tap("Name");
    game.Type("Rook");
    game.Screenshot("shared_widgets");
    game.Press(KeyCode::Return);
    EXPECT_EQ(game.Find("Name")->GetComponent<TouchTextInput>()->value(), "Rook");

    game.Tap("LookTab");
    EXPECT_TRUE(game.Sees("Skins and capes are in the armoury."));
    EXPECT_FALSE(game.CanTap("Music"));
    game.Wait(0.2f);
    EXPECT_TRUE(game.Find("Difficulty/Normal")->GetComponent<ToggleWidget>()->get_IsOn());
    game.Tap("Hard");
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::get_DifficultyPrefKey()), 2);
    EXPECT_EQ(OfflinePlay::EnemyStrengthChoice, 2);
    game.Screenshot("difficulty_choice");
  });
}

}  // namespace
}  // namespace quenzo
