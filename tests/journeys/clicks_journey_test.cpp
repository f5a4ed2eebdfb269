// A player's clicks, at a player's pace: each press on a drawn control is taken once, at once, and never by a control
// that came after it.
#include <fmt/ranges.h>

#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_camera.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/friends/friends_window.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_queries.h"
#include "game/online/social_data/dated_entry_store.h"
#include "game/startup/busy_overlay.h"
#include "support/clan_steps.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class ClicksJourney : public Journey {
 protected:
  static void AwaitMenu(Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
  }
};

// A line typed into the chat with a friend goes with one click on Send, the moment it is drawn.
TEST_F(ClicksJourney, OneClickOnSendSendsWhatWasTyped) {
  const auto ann = [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    game.Cue("ann", online.AccountId);
    const std::string bob = game.AwaitCue("bob");
    OnlineFriends::Instance->SendFriendRequest(bob, {});
    PollFriendsUntil(game, "the friendship", [&] { return SocialQueries::IsFriend(bob); });
    game.AwaitCue("sent");
  };
  const auto bob = [](Game& game) {
    const std::string ann = AcceptTheRequestOfAnn(game);
    AwaitMenu(game);
    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.Tap("FriendsTab");
    PollFriendsUntil(game, "Ann's row", [&] { return game.CanTap("AsFriend/Chat"); });
    game.Tap("AsFriend/Chat");
    game.Tap("InputBar/Input");
    game.Type("Hello Ann");
    game.QuickTap("Send");
    game.Wait(Game::kBetweenClicksSeconds);
    EXPECT_TRUE(game.Sees("Hello Ann")) << "the line is in the conversation";
    EXPECT_TRUE(game.Sees("Write a message")) << "the field is empty for the next line";
    game.LookAtScreen("sent by one click");
    game.Cue("sent");
  };
  PlayTogether({{TrainedProfile(), ann}, {TrainedProfile(), bob}});
}

// Back in the menu from the chat with a friend and the friends screen, a player who waits with the pointer where
// Armoury shows and clicks as soon as the menu is drawn opens it: the cover that the menu showed while it got ready
// held nothing that the click could have been meant for.
TEST_F(ClicksJourney, AClickOnArmouryAsTheMenuShowsAfterTheChatAndTheFriendsScreenOpensIt) {
  const auto ann = [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    game.Cue("ann", online.AccountId);
    const std::string bob = game.AwaitCue("bob");
    OnlineFriends::Instance->SendFriendRequest(bob, {});
    PollFriendsUntil(game, "the friendship", [&] { return SocialQueries::IsFriend(bob); });
    game.AwaitCue("done");
  };
  const auto bob = [](Game& game) {
    AcceptTheRequestOfAnn(game);
    AwaitMenu(game);
    game.WaitUntil("the menu drawn", [&] { return game.CanTap("Armoury"); });
    const Vector2 armoury = game.TapPoint("Armoury").value();
    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.Tap("FriendsTab");
    PollFriendsUntil(game, "Ann's row", [&] { return game.CanTap("AsFriend/Chat"); });
    game.Tap("AsFriend/Chat");
    game.Tap("InputBar/Input");
    game.Type("Off to the armoury");
    game.Press(KeyCode::Return);
    game.WaitToSee("Off to the armoury");
    game.Tap("Window/Close");
    game.Wait(1);
    game.QuickTap("FriendsPanel/Window/Frame/Close");
    game.RestPointerAt(armoury);
    game.WaitUntil("the menu drawn again", [&] { return game.CanTap("Armoury"); });
    // Seen at once by a hand that waited over it.
    game.Wait(0.2f);
    game.MouseDown(0);
    game.Wait(Game::kPressSeconds);
    game.MouseUp(0);
    game.Wait(1);
    game.LookAtScreen("after one click on Armoury");
    EXPECT_TRUE(ArmouryVisibility::IsLobbyShown()) << "the click on Armoury was lost";
    game.Cue("done");
  };
  PlayTogether({{TrainedProfile(), ann}, {TrainedProfile(), bob}});
}

// In a window of 960 x 600, where a list's buttons are small, a quick click on a friend's Invite in the clan's
// invitation list invites him at once, though the list's statuses are asked for again meanwhile; and the friend joins
// with one quick click on Join.
TEST_F(ClicksJourney, InASmallWindowOneQuickClickInvitesAFriendFromTheClansListAndOneJoins) {
  constexpr int kWidth = 960;
  constexpr int kHeight = 600;
  const auto ann = [](Game& game) {
    const std::string bob = BefriendAndFoundAClan(game, "Night Owls");
    OnlineServices& online = AwaitSignIn(game);
    game.WaitToSee("Tell your friends about your new clan");
    game.Tap("Later");
    game.Tap("InviteButton");
    game.WaitUntil("the invite card", [&] { return game.CanTap("Invite"); });
    // The list's statuses come again every 20 s: the click falls after one such answer.
    game.Wait(21);
    game.LookAtScreen("the friend to invite");
    game.QuickTap("Invite");
    game.Wait(Game::kBetweenClicksSeconds);
    EXPECT_TRUE(game.Sees("Invited")) << "one quick click on Invite left the friend uninvited";
    EXPECT_TRUE(HasId(online.clanInvitedIds, bob) || HasId(online.pendingClanInviteIds, bob) ||
                HasId(online.invitedIds, bob))
        << "no invitation went to the friend";
    game.Screenshot("clans_invited_in_a_small_window");
    game.Cue("invited");
    game.AwaitCue("member");
  };
  const auto bob = [](Game& game) {
    const std::string ann = AcceptTheRequestOfAnn(game);
    OnlineServices& online = AwaitSignIn(game);
    game.AwaitCue("invited");
    AwaitMenu(game);
    game.Tap("Clans");
    game.WaitToSee("Found a clan");
    game.Tap("InvitationsButton");
    game.WaitToSee("Night Owls");
    game.LookAtScreen("the invitation");
    game.QuickTap("Join");
    game.WaitUntil("the membership", [&] { return online.get_ClanId() != ""; }, 5);
    game.WaitToSee("Your clan", 5);
    game.Screenshot("clans_joined_in_a_small_window");
    game.Cue("member");
  };
  PlayTogether(
      {{TrainedProfile().WithScreen(kWidth, kHeight), ann}, {TrainedProfile().WithScreen(kWidth, kHeight), bob}});
}

// The profile window's close button sits over the menu's Online button. A player who clicks it twice, quickly, closes
// the window and stays in the menu: the second press was made while the window still showed, and takes nothing that
// its closing uncovered.
TEST_F(ClicksJourney, ASecondQuickClickOnAWindowsCloseButtonTakesNothingThatTheWindowUncovers) {
  Play(TrainedProfile(), [](Game& game) {
    AwaitSignIn(game);
    AwaitMenu(game);
    game.Tap("Profile");
    game.WaitUntil("the profile window", [&] { return game.CanTap("Window/Close"); });
    game.Wait(1);
    const Vector2 close = game.TapPoint("Window/Close").value();
    ASSERT_EQ(UICamera::Raycast(close).object, game.Find("Window/Close"));
    game.DoubleClickAt(close);
    game.Wait(1);
    EXPECT_EQ(game.Scene(), "MainMenu") << "the second click went to what the window had covered";
    EXPECT_FALSE(game.CanTap("Window/Close")) << "the window closed";
    game.LookAtScreen("after the double click");
    // What the window uncovered takes the next click, once it has been seen.
    game.Wait(UICamera::kSeeingSeconds);
    const Ref<GameObject> under = UICamera::Raycast(close).object;
    ASSERT_TRUE(under);
    game.QuickTapAt(close);
    game.WaitForScene("Connect");
  });
}

// A screen that takes time to come says so from the click on, and what is on view meanwhile takes no tap and no back
// key meant for what comes: the clans screen through the loading screen, the leaderboards as their window is laid out.
TEST_F(ClicksJourney, AScreenOnItsWaySaysSoFromTheClickAndTheMenuMeanwhileTakesNothing) {
  Play(TrainedProfile(), [](Game& game) {
    AwaitSignIn(game);
    AwaitMenu(game);
    game.Wait(1);
    const auto followUntil = [&](std::string_view what, const std::function<bool()>& arrived, bool askBack) {
      int frames = 0;
      while (!arrived()) {
        ASSERT_TRUE(BusyOverlay::get_IsShown()) << "nothing says that " << what << " comes, " << frames << " frames on";
        // The player, seeing nothing happen, asks to go back.
        if (askBack && frames == 1) game.Press(KeyCode::Escape);
        ASSERT_FALSE(game.Sees("Leave the game?")) << "the back key asked to leave while " << what << " came";
        game.Step();
        ASSERT_LT(++frames, 300) << what << " did not come";
      }
    };
    game.QuickTap("Clans");
    followUntil("the clans screen", [&] { return game.Scene() == "Clans"; }, true);
    game.WaitToSee("Found a clan");
    game.Back();
    AwaitMenu(game);
    game.Wait(1);
    game.QuickTap("Leaders");
    // The back key gives up the window on its way, and asks nothing.
    followUntil("the leaderboards", [] { return !MainMenuController::instance->get_WindowOpening(); }, true);
    game.Wait(1);
    EXPECT_FALSE(game.Sees("Leave the game?"));
    game.QuickTap("Leaders");
    followUntil("the leaderboards", [] { return !MainMenuController::instance->get_WindowOpening(); }, false);
    game.WaitToSee("Leaderboards");
    game.LookAtScreen("the leaderboards open");
  });
}

}  // namespace
}  // namespace quenzo
