// The menus' wide windows opened on a 4:3 screen, its smaller size, and the smallest window the options offer: each
// window stands whole on the screen with its way out, and what shows in it keeps apart. And every screen and window
// of the menus and of a match's pause on the four shapes of screen that players have most: 4:3, 5:4 and two of 16:9.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/progress_keys.h"
#include "game/match/player/player_controller.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_info_window.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/chat/private_chat_window.h"
#include "game/online/friends/friends_window.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/social_data/dated_entry_store.h"
#include "game/storage/storage.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"
#include "support/training_lessons.h"

namespace quenzo {
namespace {

using ScreenShapeJourney = Journey;

struct Shape {
  int width;
  int height;
};

constexpr Shape kShapes[] = {{1024, 768}, {800, 600}, {1024, 576}};

std::string NameOf(const Shape& shape) {
  return fmt::format("{}x{}", shape.width, shape.height);
}

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
  game.Wait(0.5f);
}

// The window and its parts stand on the screen, and its way out can be tapped; the picture is looked at, which fails
// on texts over one another.
void ExpectWhole(Game& game, const Shape& shape, const std::string& step, const std::vector<std::string>& parts,
                 const std::string& wayOut) {
  game.Wait(0.5f);
  game.LookAtScreen(fmt::format("{}_{}", step, NameOf(shape)));
  const std::vector<std::string> off = OffTheScreen(game, parts);
  EXPECT_TRUE(off.empty()) << step << " at " << NameOf(shape) << ": " << fmt::format("{}", fmt::join(off, ", "));
  EXPECT_TRUE(game.CanTap(wayOut)) << step << " at " << NameOf(shape) << ": " << game.WhyNotTappable(wayOut);
}

// The training's hints stand beside the weapon slots, each lesson through, on a 4:3 screen.
TEST_F(ScreenShapeJourney, TheTrainingsHintsKeepBesideTheWeaponSlots) {
  Play(FreshProfile().WithScreen(1024, 768), [](Game& game) {
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    game.Wait(0.5f);
    game.LookAtScreen("training_1024x768");
    PlayEveryLessonOfTheTraining(game);
    game.Wait(2.5f);
    game.LookAtScreen("training_complete_1024x768");
  });
}

// The window of a weapon's upgrades, over the armoury.
TEST_F(ScreenShapeJourney, TheArmourysItemWindowFitsEveryScreen) {
  for (const Shape& shape : kShapes) {
    Play(TrainedProfile().WithCoins(40).WithScreen(shape.width, shape.height), [shape](Game& game) {
      AwaitMenu(game);
      game.Tap("Armoury");
      game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); }, 5);
      game.Wait(0.5f);
      game.Tap("Copper Carbine");
      game.Tap("Copper Carbine");
      game.WaitUntil("the window of upgrades", [] { return static_cast<bool>(ItemInfoWindow::Instance); }, 5);
      ExpectWhole(game, shape, "item_window",
                  {"Screen/Window", "Screen/Window/Close", "Body/Steps", "Body/Info", "Info/Try"},
                  "Screen/Window/Close");
      game.Tap("Screen/Window/Close");
      game.WaitUntil("the window to close", [] { return !ItemInfoWindow::Instance; }, 3);
    });
  }
}

// The daily ladder's window, which the menu brings once a day's reward is due.
TEST_F(ScreenShapeJourney, TheDailyLaddersWindowFitsEveryScreen) {
  for (const Shape& shape : kShapes) {
    const TestProfile profile = TrainedProfile().WithScreen(shape.width, shape.height).Prepared([] {
      Storage::SetInt(ProgressKeys::get_DailyRewardAvailableKey(), 1);
      Storage::SetInt(ProgressKeys::get_DailyRewardDayKey(), 2);
    });
    Play(profile, [shape](Game& game) {
      game.WaitUntil(
          "the ladder's popup",
          [] {
            const Ref<PopupQueue> queue = PopupQueue::get_Instance();
            return queue && queue->IsCurrent(PopupKind::DailyLadder);
          },
          20);
      game.Wait(1);
      ExpectWhole(game, shape, "daily_ladder", {"DailyLadderPopup/Window", "Days/Grid/Day00"},
                  "DailyLadderPopup/Window/Body/Claim");
      EXPECT_EQ(Outside(game, "DailyLadderPopup/Window", {"Days/Grid/Day00", "Days/Grid/Day02"}),
                std::vector<std::string>{})
          << NameOf(shape) << ": the first days show whole from the row's start";
    });
  }
}

// A clan founded alone: its panel, and the window that invites friends into it.
TEST_F(ScreenShapeJourney, TheClanPanelAndItsInvitationsFitEveryScreen) {
  for (const Shape& shape : kShapes) {
    Play(TrainedProfile().WithScreen(shape.width, shape.height), [shape](Game& game) {
      game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
      AwaitMenu(game);
      game.Tap("Clans");
      game.WaitToSee("Found a clan");
      game.Tap("ClanNameInput");
      game.Type(fmt::format("Owls {}", NameOf(shape)));
      game.Tap("CreateButton");
      game.WaitToSee("Your clan is founded!");
      game.Tap("Later");
      game.WaitToSee("Invite your friends");
      game.WaitUntil("the clan's panel", [&] { return game.CanTap("InviteButton"); });
      ExpectWhole(game, shape, "clan_panel",
                  {"ClanPanel", "ClanPanel/Body/Members", "ClanPanel/Body/InviteButton", "Content/Back"},
                  "Content/Back");
      game.Tap("InviteButton");
      game.WaitUntil("the invitations", [&] { return game.CanTap("InvitePanel/Close"); });
      ExpectWhole(game, shape, "clan_invite", {"InvitePanel", "InvitePanel/Close"}, "InvitePanel/Close");
      game.Tap("InvitePanel/Close");
      game.WaitUntil("the invitations to close", [&] { return !game.CanTap("InvitePanel/Close"); });
    });
  }
}

// The conversations with friends, over the friends screen, with their stickers.
TEST_F(ScreenShapeJourney, TheConversationsFitEveryScreen) {
  for (const Shape& shape : kShapes) {
    Play(TrainedProfile().WithScreen(shape.width, shape.height), [shape](Game& game) {
      game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
      AwaitMenu(game);
      game.Tap("Friends");
      game.WaitForScene("Friends");
      game.WaitUntil("the window", [] { return static_cast<bool>(FriendsWindow::Instance); });
      game.Wait(1);
      game.Tap("Conversations");
      game.WaitToSee("Chat with friends");
      ExpectWhole(game, shape, "conversations",
                  {"Chat/Window", "Chat/Window/Close", "Window/Body/FriendColumn", "Window/Body/Conversation",
                   "Window/Body/InputBar"},
                  "Chat/Window/Close");
      game.Tap("Chat/Window/Close");
      game.WaitUntil("the conversations to close", [] {
        return !PrivateChatWindow::Instance || !PrivateChatWindow::Instance->gameObject()->activeInHierarchy();
      });
    });
  }
}

// Two friends talk on a 4:3 screen: the field, the stickers' button and Send keep apart under the conversation, the
// messages stand in it, and the stickers slide up inside the window.
TEST_F(ScreenShapeJourney, AConversationBetweenFriendsFitsA4x3Screen) {
  constexpr Shape kShape{1024, 768};
  const auto pollUntil = [](Game& game, std::string_view what, const std::function<bool()>& condition) {
    game.WaitUntil(what, [&] {
      OnlineFriends::Instance->ForceRefresh(false);
      return condition();
    });
  };
  const auto openFriends = [](Game& game) {
    AwaitMenu(game);
    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.WaitUntil("the window", [] { return static_cast<bool>(FriendsWindow::Instance); });
    game.Wait(1);
  };
  const auto ann = [&](Game& game) {
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    game.Cue("ann", OnlineServices::Instance->AccountId);
    openFriends(game);
    game.Tap("Requests");
    pollUntil(game, "Bob's request", [&] { return game.CanTap("Accept"); });
    game.Tap("Accept");
    game.WaitUntil("the friendship", [] { return !OnlineServices::Instance->friendIds.empty(); });
    game.Cue("friends");
    pollUntil(game, "Bob's message", [] { return DatedEntryStore::unreadCount >= 1; });
    game.Tap("Conversations");
    game.WaitToSee("Hello Ann, from a square screen");
    ExpectWhole(game, kShape, "conversation_received", {"Chat/Window", "Window/Body/Conversation"},
                "Chat/Window/Close");
    EXPECT_EQ(Outside(game, "Window/Body/Conversation", {"Other/OtherText", "Other/OtherTime"}),
              std::vector<std::string>{});
    game.AwaitCue("sent");
  };
  const auto bob = [&](Game& game) {
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    UnlockKinds::Unlock(UnlockKind::Smiles);
    const std::string other = game.AwaitCue("ann");
    openFriends(game);
    game.Tap("Find players");
    game.Tap("SearchBlock/Search");
    game.Type(other);
    game.Tap("SearchButton");
    game.WaitUntil("the search", [&] { return game.CanTap("Add friend"); });
    game.Tap("Add friend");
    game.AwaitCue("friends");
    game.Tap("FriendsTab");
    pollUntil(game, "Ann's row", [&] { return game.CanTap("AsFriend/Chat"); });
    game.Tap("AsFriend/Chat");
    game.Tap("InputBar/Input");
    game.Type("Hello Ann, from a square screen");
    game.Press(KeyCode::Return);
    game.WaitToSee("Hello Ann, from a square screen");
    ExpectWhole(game, kShape, "conversation_sent",
                {"Chat/Window", "Window/Body/FriendColumn", "Window/Body/InputBar", "InputBar/Input",
                 "StickerButtons/OpenStickers", "SendHolder/Send"},
                "Chat/Window/Close");
    const std::vector<std::string> overlaps =
        Overlapping(game, {"InputBar/Input", "StickerButtons/OpenStickers", "SendHolder/Send"});
    EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    EXPECT_EQ(Outside(game, "Window/Body/Conversation", {"Own/OwnText", "Own/OwnTime"}), std::vector<std::string>{});
    game.Tap("OpenStickers");
    game.Wait(1);
    ExpectWhole(game, kShape, "conversation_stickers", {"Chat/StickerPanel"}, "StickerPanel/Row1/crown");
    EXPECT_EQ(Outside(game, "Chat/Window", {"Chat/StickerPanel"}), std::vector<std::string>{});
    game.Cue("sent");
  };
  PlayTogether({{TrainedProfile().WithScreen(kShape.width, kShape.height), ann},
                {TrainedProfile().WithScreen(kShape.width, kShape.height), bob}});
}

// The four shapes: a window stands whole on each (the layout checks of every look at the screen fail on a window
// that runs off it, on texts over one another and on the level bar over a window's header).
constexpr Shape kCommonShapes[] = {{1024, 768}, {1280, 1024}, {1280, 720}, {1920, 1080}};

class EveryShapeJourney : public Journey, public testing::WithParamInterface<Shape> {};

// Where the capitals of a text on one line stand on the screen, up the screen, in pixels.
float CapitalsMiddle(const Ref<UILabel>& label) {
  const std::optional<Rect> capitals = label ? label->capitalsRect() : std::nullopt;
  if (!capitals) return -1;
  const Ref<Camera> camera = UICamera::mainCamera();
  return camera->WorldToScreenPoint(label->transform()->TransformPoint(Vector3(capitals->center()))).y;
}

// Each key on its button reads on one line with the action it does, not above it: the caption stands over the
// button's lower bevel by a hair.
void ExpectKeysLevelWithTheirActions(Game& game, const Shape& shape) {
  constexpr float kSlack = 3;
  for (const char* action : {"fire", "forward", "jump", "weapon1", "refill"}) {
    const Ref<GameObject> row = game.Find(fmt::format("Keys/{}", action));
    ASSERT_TRUE(row) << action;
    const float name = CapitalsMiddle(row->transform()->Find("Caption")->GetComponent<UILabel>());
    const float key = CapitalsMiddle(row->transform()->Find("Key/Label")->GetComponent<UILabel>());
    EXPECT_NEAR(key, name, kSlack) << "the key of " << action << " sits off its line at " << NameOf(shape);
  }
}

// The touch controls that a finger brings into a match stand apart, and clear of the HUD's other buttons and panels.
void ExpectTouchControlsApart(Game& game, const Shape& shape) {
  Game::TouchDown(1, Game::OpenViewPoint());
  game.Step();
  InputFeed::TouchUp(1);
  game.Wait(1);
  game.LookAtScreen(fmt::format("touch_play_{}", NameOf(shape)));
  ASSERT_TRUE(game.Find("RightCorner/Fire")->activeInHierarchy()) << "a finger does not bring the controls";
  std::vector<std::string> shown;
  for (const char* part :
       {"RightCorner/Fire", "RightCorner/Jump", "RightCorner/Reload", "RightCorner/Zoom", "RightCorner/Gadget",
        "LeftCorner/Joystick", "LeftCorner/Aim/Picture", "Main/AmmoInHand", "Main/Refill", "Items/Toggle"}) {
    const Ref<GameObject> object = game.Find(part);
    if (object && object->activeInHierarchy()) shown.emplace_back(part);
  }
  const std::vector<std::string> overlaps = Overlapping(game, shown);
  EXPECT_TRUE(overlaps.empty()) << NameOf(shape) << ": " << fmt::format("{}", fmt::join(overlaps, ", "));
}

// Looks at the screen that the tap opened, then leaves it by the back key for the main menu.
void LookAndLeave(Game& game, const Shape& shape, std::string_view button) {
  game.Tap(button);
  game.Wait(0.5f);
  game.WaitUntil("the screen to load", [] { return !SceneManager::IsLoading(); });
  game.Wait(1);
  game.LookAtScreen(fmt::format("{}_{}", button, NameOf(shape)));
  game.LeaveByBack();
  game.WaitUntil("the menu", [&] { return game.Scene() == "MainMenu" && game.CanTap("Online"); }, 10);
  game.Wait(0.5f);
}

TEST_P(EveryShapeJourney, EveryScreenOfTheMenusStandsWhole) {
  const Shape shape = GetParam();
  // From the third level, so that the premium button is offered.
  Play(TrainedProfile().WithCoins(40).WithLevel(3).WithScreen(shape.width, shape.height), [shape](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the premium button", [&] { return game.CanTap("Premium"); }, 5);
    game.LookAtScreen(fmt::format("menu_{}", NameOf(shape)));
    for (const std::string_view button :
         {"Dock/Quests", "Dock/Friends", "Dock/Clans", "Dock/Leaders", "Dock/Profile", "Dock/News", "Dock/Stats",
          "Premium", "Balances/Shop", "More", "Campaign", "Online", "Lan", "Armoury", "Eggs"}) {
      LookAndLeave(game, shape, button);
    }
    // The settings, and the two windows of options that they open.
    game.Tap("Dock/Settings");
    game.WaitToSee("Game options", 5);
    game.Wait(0.5f);
    game.LookAtScreen(fmt::format("settings_{}", NameOf(shape)));
    game.Tap("SettingsWindow/Body/GameOptions");
    game.WaitToSee("Field of view", 5);
    game.Wait(0.5f);
    game.LookAtScreen(fmt::format("game_options_{}", NameOf(shape)));
    ExpectWhole(game, shape, "game_options", {"Root/Window", "General/Hint"}, "Root/Window/Close");
    game.Tap("KeysTab");
    game.WaitToSee("Walk forward", 5);
    ExpectWhole(game, shape, "game_options_keys", {"Root/Window", "Keys/Defaults", "Keys/refill"}, "Root/Window/Close");
    ExpectKeysLevelWithTheirActions(game, shape);
    game.LeaveByBack();
    game.Tap("SettingsWindow/Body/Controls");
    game.Wait(1);
    game.LookAtScreen(fmt::format("touch_controls_{}", NameOf(shape)));
    game.LeaveByBack();
    game.LeaveByBack();
  });
}

// The pause of a match, its touch controls and its game options.
TEST_P(EveryShapeJourney, ThePauseAndItsWindowsStandWhole) {
  const Shape shape = GetParam();
  Play(TrainedProfile().StartingIn("Blank").WithScreen(shape.width, shape.height), [shape](Game& game) {
    BeginArena(game);
    game.WaitUntil("the HUD", [] { return static_cast<bool>(PlayerController::Local()); });
    game.Wait(1);
    ExpectTouchControlsApart(game, shape);
    game.Back();
    game.WaitToSee("Paused");
    game.Wait(0.5f);
    ExpectWhole(game, shape, "pause", {"Window", "Window/Body/Keys"}, "Buttons/Leave");
    game.Tap("Buttons/Settings");
    game.WaitToSee("Move the controls", 5);
    ExpectWhole(game, shape, "touch_controls", {"Main/Window", "Body/About", "Body/GameOptions"}, "Main/Window/Close");
    game.Tap("Body/GameOptions");
    game.WaitToSee("Field of view", 5);
    ExpectWhole(game, shape, "game_options_in_a_match", {"Root/Window", "General/Hint"}, "Root/Window/Close");
    game.LeaveByBack();
    game.LeaveByBack();
    game.WaitToSee("Paused");
  });
}

INSTANTIATE_TEST_SUITE_P(Common, EveryShapeJourney, testing::ValuesIn(kCommonShapes),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace quenzo
