#include <algorithm>

#include "engine/base/files.h"
#include "engine/device/analytics_log.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/camera.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/interface_constants.h"
#include "game/core/definitions/online_tuning.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/social/player_details_window.h"
#include "game/menus/social/profile_dialog_mode.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/chat/private_chat_window.h"
#include "game/online/friends/friends_window.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/friend_statuses.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_dialogs.h"
#include "game/online/services/social_queries.h"
#include "game/online/social_data/dated_entry_store.h"
#include "game/online/social_data/nearby_player_discovery.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/quests/quest.h"
#include "game/progression/quests/quest_book.h"
#include "game/progression/skins/editor/skin_editor.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "protocol/backend/wire_names.h"
#include "protocol/game_modes.h"
#include "server/backend/backend.h"
#include "server/backend/database.h"
#include "support/clan_steps.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"
#include "support/training_lessons.h"

namespace quenzo {
namespace {

class SocialJourney : public Journey {
 protected:
  static void AwaitMenu(Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    game.Wait(0.5f);
  }

  static void FetchClan(Game& game) {
    const Coroutine fetch = OnlineClan::Instance->StartCoroutine(&OnlineClan::FetchClanData);
    game.WaitUntil("the clan's data", [&] { return fetch.isDone(); });
  }

  // From the menu, a signed-in player founds "Night Owls" on the clans' screen and waits for the offer to tell his
  // friends of it.
  static void FoundAClanAndAwaitTheOffer(Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    AwaitMenu(game);
    game.Tap("Clans");
    game.WaitForScene("Clans");
    game.WaitToSee("Found a clan");
    game.Tap("ClanNameInput");
    game.Type("Night Owls");
    game.Tap("CreateButton");
    game.WaitUntil("the clan", [&] { return !online.get_ClanId().empty(); });
    game.WaitToSee("Tell your friends about your new clan");
    game.Wait(0.5f);
  }

  // The rows of the friends screen's lists that are drawn for this player.
  static int RowsShowing(const std::string& id) {
    return static_cast<int>(std::ranges::count_if(FindObjectsOfType<PlayerDetailsWindow>(), [&](const auto& row) {
      return row->gameObject()->activeInHierarchy() && row->playerId == id;
    }));
  }

  static void OpenFriends(Game& game) {
    AwaitMenu(game);
    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.WaitUntil("the window", [] { return static_cast<bool>(FriendsWindow::Instance); });
    game.Wait(1);
  }

  // On the friends screen, looks the player with this id up on the Find players tab.
  static void SearchFor(Game& game, const std::string& id) {
    game.Tap("Find players");
    game.Tap("SearchBlock/Search");
    game.Type(id);
    game.Tap("SearchButton");
  }

  // From the menu, asks the player with this id to be friends, as found on the friends screen.
  static void AskToBeFriends(Game& game, const std::string& id) {
    OpenFriends(game);
    SearchFor(game, id);
    game.WaitUntil("the search", [&] { return game.CanTap("Add friend"); });
    game.Tap("Add friend");
    game.WaitToSee("Request sent");
  }
};

TEST_F(SocialJourney, TheFriendsScreenOpensEmptyAndLeadsBackToTheMenu) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    OpenFriends(game);
    game.WaitToSee("No friends yet");
    game.Screenshot("friends_empty");
    game.Tap("Find players");
    game.Wait(0.5f);
    game.Screenshot("friends_find_empty");
    game.Tap("Requests");
    game.WaitToSee("Nobody has asked");
    game.Tap("Conversations");
    game.WaitToSee("Chat with friends");
    game.Screenshot("chat_empty");
    game.Back();
    // The player's own profile comes over the friends, and closing it gives them back without the level bar.
    game.Tap("OwnProfile");
    game.WaitToSee(ProfileWindow::GetNickname());
    EXPECT_FALSE(game.Sees("Find players")) << "the friends stayed under the profile";
    game.Screenshot("friends_own_profile");
    game.Back();
    game.WaitToSee("Find players");
    EXPECT_FALSE(PlayerExperience::Instance && PlayerExperience::Instance->get_ShowLevelBar());
    game.Back();
    game.WaitForScene("MainMenu");
    game.Wait(0.5f);
    game.Tap("Clans");
    game.WaitToSee("Found a clan");
    game.Tap("InvitationsButton");
    game.WaitToSee("No clan has invited you yet");
    game.Screenshot("clans_invitations_empty");
    game.Back();
    game.WaitToSee("Found a clan");
  });
}

// Before his first level gained in matches a newcomer's friends and the requests sent to him are not asked for, so the
// lists say when they will come instead of claiming that nobody has asked.
TEST_F(SocialJourney, BeforeTheFirstLevelUpTheFriendsScreenSaysWhenFriendsArrive) {
  const TestProfile newcomer = FreshProfile().Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
  });
  Play(newcomer, [](Game& game) {
    AwaitSignIn(game);
    OpenFriends(game);
    game.WaitToSee("Friends and requests arrive at your next level");
    EXPECT_FALSE(game.Sees("No friends yet"));
    game.Screenshot("friends_before_level_up");
    game.Tap("Requests");
    game.WaitToSee("Friends and requests arrive at your next level");
    EXPECT_FALSE(game.Sees("Nobody has asked"));
    game.Screenshot("friends_requests_before_level_up");
    game.Tap("Find players");
    game.WaitToSee("Nobody to suggest");
    game.Back();
    game.WaitForScene("MainMenu");
  });
}

// Two players find each other, become friends, talk, and one follows the other into his match.
TEST_F(SocialJourney, TwoPlayersBefriendEachOtherChatAndOneJoinsTheOthersMatch) {
  const auto ann = [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    game.Cue("ann", online.AccountId);
    OpenFriends(game);
    game.Tap("Requests");
    PollFriendsUntil(game, "Bob's request", [&] { return game.CanTap("Accept"); });
    // Bob is online, but nobody is told a stranger's state: his request says none rather than a wrong one.
    EXPECT_FALSE(game.Sees("Offline"));
    game.Screenshot("friends_requests_full");
    game.AwaitCue("asked");
    game.Tap("Accept");
    game.WaitUntil("the friendship", [&] { return !online.friendIds.empty(); });
    // The only request answered, the tab says that none is left and offers no clearing of them.
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("Nobody has asked to be your friend."));
    EXPECT_FALSE(game.CanTap("Clear requests"));
    game.Screenshot("friends_requests_all_answered");
    game.Cue("friends");

    PollFriendsUntil(game, "Bob's message", [] { return DatedEntryStore::unreadCount >= 1; });
    game.Tap("Conversations");
    game.WaitToSee("Hello Ann");
    game.Wait(1);
    PollFriendsUntil(game, "the sticker", [] { return DatedEntryStore::entries.Values().at(0).size() == 3; });
    game.Wait(1);
    EXPECT_EQ(DatedEntryStore::unreadCount, 0);
    game.Screenshot("chat_received");
    game.Back();
    game.AwaitCue("read");

    HostOnlineMatch(game, GameMode::kFreeForAll);
    game.Cue("hosting", RoomNetwork::room()->name());
    game.WaitUntil("Bob", [] { return RoomNetwork::otherPlayers().size() == 1; }, 90);
    game.AwaitCue("joined");
  };
  const auto bob = [](Game& game) {
    AwaitSignIn(game);
    UnlockKinds::Unlock(UnlockKind::Smiles);  // A sticker pack, as bought in the shop.
    const std::string other = game.AwaitCue("ann");
    OpenFriends(game);
    SearchFor(game, other);
    game.WaitUntil("the search", [&] { return game.CanTap("Add friend"); });
    game.Screenshot("friends_search_result");
    game.Tap("Add friend");
    game.WaitToSee("Request sent");
    // Found again after the friends screen was left, she shows as asked: the server keeps the request.
    game.Back();
    OpenFriends(game);
    SearchFor(game, other);
    game.WaitToSee("Request sent");
    EXPECT_FALSE(game.CanTap("Add friend"));
    game.Screenshot("friends_request_pending");
    // Her profile, as a player card opens it, says so in place of offering her as a friend.
    SocialDialogs::ShowProfileDialog(other, ProfileDialogMode::PlayerCard, nullptr);
    game.WaitToSee("Friend request sent");
    EXPECT_FALSE(game.CanTap("Buttons/AddFriend"));
    game.Wait(1);  // The window has grown to its size.
    game.Screenshot("profile_request_sent");
    game.Back();
    game.WaitUntil("the profile closed", [] { return !SocialDialogs::IsProfileDialogOpen(); });
    game.Cue("asked");
    game.AwaitCue("friends");

    game.Tap("FriendsTab");
    PollFriendsUntil(game, "Ann's row", [&] { return game.CanTap("AsFriend/Chat"); });
    game.Screenshot("friends_full");
    game.Tap("AsFriend/Invite");
    game.WaitUntil("the invitation's cooldown", [&] { return game.Find("Invite/Sent") != nullptr; });
    game.Tap("AsFriend/Chat");
    game.Tap("InputBar/Input");
    game.Type("Hello Ann");
    game.Press(KeyCode::Return);
    game.WaitToSee("Hello Ann");
    game.Screenshot("chat_sending");
    // Typed and sent by its button, the press on Send being what ends the typing: one quick click sends it.
    game.Tap("InputBar/Input");
    game.Wait(1);
    game.Type("See you there");
    game.QuickTap("SendHolder/Send");
    game.WaitUntil(
        "the message sent by its button",
        [] {
          return DatedEntryStore::outbox.Values().at(0).size() + DatedEntryStore::entries.Values().at(0).size() == 2;
        },
        1);
    game.WaitToSee("See you there");
    game.Tap("OpenStickers");
    game.Wait(1);
    game.Tap("StickerPanel/Row1/crown");
    game.WaitUntil("the sticker", [] {
      return DatedEntryStore::outbox.Values().at(0).size() + DatedEntryStore::entries.Values().at(0).size() == 3;
    });
    game.WaitUntil("the delivery", [] { return DatedEntryStore::GetStoredOutboxText() == "[]"; });
    game.Wait(1);  // the stickers slide away
    game.Screenshot("chat_sent");
    game.Tap("Window/Close");
    game.Cue("read");

    const std::string room = game.AwaitCue("hosting");
    PollFriendsUntil(game, "Ann's match", [&] { return game.CanTap("Join"); }, 90);
    game.Screenshot("friends_joinable");
    game.Tap("Join");
    game.WaitUntil("the match", [] { return RoomNetwork::inRoom(); }, 90);
    EXPECT_EQ(RoomNetwork::room()->name(), room);
    game.Cue("joined");
  };
  PlayTogether({{TrainedProfile(), ann}, {TrainedProfile(), bob}});
}

// A stranger asks a newcomer who has not yet gained a level: the request waits on the server while his lists say when
// it will come, and the level that his first campaign win brings after the training shows it, so that he accepts it
// and each sees the other among his friends.
// The friends screen asks for the lists as it opens: a request that came while the player was in the menu is on the
// Requests tab within moments, with no Refresh tapped (the periodic poll would wait its whole interval).
TEST_F(SocialJourney, ARequestSentWhileThePlayerWasInTheMenuIsOnTheRequestsTabAsTheScreenOpens) {
  const auto ann = [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    AwaitMenu(game);
    game.Wait(3);  // The poll at start-up has come back.
    game.Cue("ann", online.AccountId);
    game.AwaitCue("asked");
    OpenFriends(game);
    game.Tap("Requests");
    // Well short of the periodic poll's interval, counted in the game's time.
    const float tapped = Time::unscaledTime();
    game.WaitUntil("Bob's request", [&] { return game.CanTap("Accept") || Time::unscaledTime() > tapped + 8; });
    EXPECT_TRUE(game.CanTap("Accept"));
    EXPECT_FALSE(game.Sees("Nobody has asked to be your friend."));
    game.Screenshot("friends_request_on_opening");
  };
  const auto bob = [](Game& game) {
    AwaitSignIn(game);
    const std::string other = game.AwaitCue("ann");
    AskToBeFriends(game, other);
    EXPECT_TRUE(SocialQueries::HasSentFriendRequestTo(other));
    game.Cue("asked");
  };
  PlayTogether({{TrainedProfile(), ann}, {TrainedProfile(), bob}});
}

// A player who sits in the menu hears of a request by the next poll: the friends button's badge lights, and the
// Requests tab lists it, without his asking for anything.
TEST_F(SocialJourney, ARequestReachesAPlayerWhoSitsInTheMenuByTheNextPollWithItsBadge) {
  const auto ann = [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    AwaitMenu(game);
    game.Wait(3);  // The poll at start-up has come back.
    ASSERT_FALSE(game.Find("FriendsBadge"));
    game.Cue("ann", online.AccountId);
    game.AwaitCue("asked");
    game.WaitUntil(
        "the friends button's badge", [&] { return static_cast<bool>(game.Find("FriendsBadge")); },
        OnlineTuning::friendsRefreshInterval + 3);
    EXPECT_EQ(game.TextOf("FriendsBadge"), "1");
    game.Screenshot("friends_badge_in_the_menu");
    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.Tap("Requests");
    game.WaitUntil("Bob's request", [&] { return game.CanTap("Accept"); }, 3);
    EXPECT_FALSE(game.Sees("Nobody has asked to be your friend."));
  };
  const auto bob = [](Game& game) {
    AwaitSignIn(game);
    const std::string other = game.AwaitCue("ann");
    AskToBeFriends(game, other);
    game.Cue("asked");
    // A quest's notice, as the one that a request completes, comes down whole, beside the friends window's title and
    // not over it.
    Quest* quest = nullptr;
    for (const std::unique_ptr<Quest>& each : QuestBook::get_Instance()->get_Quests()) {
      if (!each->get_IsCompleted() && each->get_LeftInStage() > 0) {
        quest = each.get();
        break;
      }
    }
    ASSERT_NE(quest, nullptr);
    quest->AddProgress(quest->get_LeftInStage());
    game.WaitToSee(Localizer::Get(quest->get_Definition().TitleTerm), 5);
    game.Wait(1.5f);
    game.Screenshot("friends_request_notice");
    const Ref<UILabel> title = game.Find("Frame/Header/Title")->GetComponent<UILabel>();
    const std::optional<Rect> text = title->paintedRect();
    ASSERT_TRUE(text);
    const Ref<Camera> camera = UICamera::mainCamera();
    const Vector3 low = camera->WorldToScreenPoint(title->transform()->TransformPoint({text->xMin(), text->yMin(), 0}));
    const Vector3 high =
        camera->WorldToScreenPoint(title->transform()->TransformPoint({text->xMax(), text->yMax(), 0}));
    const Rect titleText = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    EXPECT_FALSE(PixelsOf(game, "Notice").Overlaps(titleText)) << "the notice covers the window's title";
    EXPECT_TRUE(OffTheScreen(game, {"Notice"}).empty()) << "the notice is cut at the screen's edge";
  };
  PlayTogether({{TrainedProfile(), ann}, {TrainedProfile(), bob}});
}

// A friend's messages reach a player wherever he is in the menus, each by the next poll: in the menu the friends
// button's badge counts them; on another tab of the friends screen its Chat button counts them and the Friends tab
// carries its dot; the friend's row counts his. Once read, every mark goes.
TEST_F(SocialJourney, AFriendsMessageIsMarkedOnTheWayToItAndTheMarksGoOnceItIsRead) {
  const auto ann = [](Game& game) {
    BefriendBob(game);
    AwaitMenu(game);
    game.Wait(3);  // The poll at start-up has come back.
    ASSERT_FALSE(game.Find("FriendsBadge"));
    game.Cue("waiting");
    game.AwaitCue("sent");
    const float within = OnlineTuning::friendsRefreshInterval + 3;
    game.WaitUntil("the friends button's badge", [&] { return static_cast<bool>(game.Find("FriendsBadge")); }, within);
    EXPECT_EQ(game.TextOf("FriendsBadge"), "1");
    game.Screenshot("message_badge_in_the_menu");

    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.Tap("Find players");
    game.Wait(1);
    EXPECT_TRUE(game.Find("ChatBadge")) << "the Chat button does not say that a message waits";
    EXPECT_EQ(game.TextOf("ChatBadge"), "1");
    EXPECT_TRUE(game.Find("MessagesDot/Dot")) << "the Friends tab does not say that a message waits";
    game.Screenshot("message_marks_on_another_tab");
    game.Cue("looking");
    // Another comes while the tab stays open.
    game.WaitUntil("the second message on the Chat button", [&] { return game.TextOf("ChatBadge") == "2"; }, within);

    game.Tap("FriendsTab");
    game.WaitUntil("Bob's row", [&] { return game.CanTap("AsFriend/Chat"); });
    EXPECT_EQ(game.TextOf("AsFriend/Chat/Unread"), "2") << "the friend's row does not count his messages";
    game.Screenshot("message_marks_on_the_friends_row");
    game.Tap("AsFriend/Chat");
    game.WaitToSee("Are you there?");
    game.WaitToSee("Over here!");
    game.WaitUntil("the messages read", [] { return DatedEntryStore::unreadCount == 0; });
    game.Tap("Window/Close");
    game.Wait(1);
    EXPECT_FALSE(game.Find("ChatBadge")) << "the Chat button still counts messages that were read";
    EXPECT_FALSE(game.Find("MessagesDot/Dot")) << "the Friends tab still marks messages that were read";
    EXPECT_FALSE(game.Find("AsFriend/Chat/Unread")) << "the friend's row still counts messages that were read";
    game.Screenshot("message_marks_gone_once_read");
    game.Back();
    AwaitMenu(game);
    EXPECT_FALSE(game.Find("FriendsBadge")) << "the friends button still counts messages that were read";
  };
  const auto bob = [](Game& game) {
    AcceptTheRequestOfAnn(game);
    game.AwaitCue("waiting");
    OpenFriends(game);
    game.Tap("FriendsTab");
    PollFriendsUntil(game, "Ann's row", [&] { return game.CanTap("AsFriend/Chat"); });
    game.Tap("AsFriend/Chat");
    const auto send = [&](const std::string& text) {
      game.Tap("InputBar/Input");
      game.Type(text);
      game.Press(KeyCode::Return);
      game.WaitUntil("the delivery", [] { return DatedEntryStore::GetStoredOutboxText() == "[]"; });
    };
    send("Are you there?");
    game.Cue("sent");
    game.AwaitCue("looking");
    send("Over here!");
  };
  PlayTogether({{TrainedProfile(), ann}, {TrainedProfile(), bob}});
}

// A clan's invitation reaches a friend who sits in the menu by the next poll: the clans button's badge lights, the
// clans screen's Invitations button carries it too, and the invitation is listed there.
TEST_F(SocialJourney, AClansInvitationReachesAFriendWhoSitsInTheMenuByTheNextPollWithItsBadges) {
  const auto ann = [](Game& game) {
    const std::string bob = BefriendBob(game);
    game.AwaitCue("waiting");
    AwaitMenu(game);
    game.Tap("Clans");
    game.WaitToSee("Found a clan");
    game.Tap("ClanNameInput");
    game.Type("Night Owls");
    game.Tap("CreateButton");
    game.WaitToSee("Your clan is founded!");
    game.Tap("Later");
    game.WaitToSee("Invite your friends");
    game.Tap("InviteButton");
    game.WaitUntil("the invite card", [&] { return game.CanTap("Invite"); });
    game.Tap("Invite");
    game.WaitToSee("Invited");
    game.Cue("invited");
    game.AwaitCue("seen");
  };
  const auto bob = [](Game& game) {
    const std::string ann = AcceptTheRequestOfAnn(game);
    AwaitMenu(game);
    game.Wait(3);  // The menu's first look at the invitations has come back, empty.
    ASSERT_FALSE(game.Find("InviteBadge"));
    game.Cue("waiting");
    game.AwaitCue("invited");
    game.WaitUntil(
        "the clans button's badge", [&] { return static_cast<bool>(game.Find("InviteBadge")); },
        OnlineTuning::friendsRefreshInterval + 3);
    game.Screenshot("clans_badge_in_the_menu");
    game.Tap("Clans");
    game.WaitForScene("Clans");
    game.WaitToSee("Found a clan");
    game.WaitUntil(
        "the Invitations button's badge", [&] { return static_cast<bool>(game.Find("InvitationsBadge")); }, 3);
    game.Tap("InvitationsButton");
    game.WaitToSee("Night Owls", 5);
    game.Screenshot("clans_invitation_by_the_poll");
    game.Cue("seen");
  };
  PlayTogether({{TrainedProfile(), ann}, {TrainedProfile(), bob}});
}

// A player who has asked to be friends is on the Requests tab alone: heard nearby, he is not also suggested as a
// player one may know, with an Add friend of his own, on the other tabs.
TEST_F(SocialJourney, APlayerWhoAskedIsAnsweredOnTheRequestsTabAndNotSuggestedBesides) {
  const auto ann = [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    game.Cue("ann", online.AccountId);
    const std::string other = game.AwaitCue("asked");
    OpenFriends(game);
    game.Tap("Requests");
    PollFriendsUntil(game, "Bob's request", [&] { return game.CanTap("Accept"); });
    // She hears him at his next announcement, which may be half a minute away.
    game.WaitUntil(
        "Bob heard nearby", [&] { return SocialQueries::GetSuggestionMark(other) != SuggestionMark::None; }, 60);
    game.Tap("FriendsTab");
    game.Wait(1);
    EXPECT_FALSE(game.Sees("You may know this player"));
    EXPECT_FALSE(game.CanTap("Add friend"));
    game.Screenshot("friends_asker_not_suggested");
    game.Tap("Find players");
    game.Wait(1);
    EXPECT_FALSE(game.CanTap("Add friend"));
    game.Tap("Requests");
    game.WaitUntil("the request", [&] { return game.CanTap("Accept"); });
    // The records she holds of him are marked, so that his friend's record can be told from them.
    for (PlayerRecords* held : {&online.profileCache, &online.requestRecords, &online.otherRecords}) {
      if (held->contains(other)) (*held)[other]["heldBefore"] = JsonValue(true);
    }
    game.Tap("Accept");
    game.WaitUntil("the friendship", [&] { return SocialQueries::IsFriend(other); });
    EXPECT_TRUE(online.friendRecords.contains(other) && online.friendRecords[other].Has("heldBefore"))
        << "the new friend is not listed with what was held of him";
    // Back on the friends' tab, the player she may know is the friend he has become at once, before any poll, and
    // listed once whatever the polls bring.
    game.Tap("FriendsTab");
    game.Wait(1);
    game.Screenshot("friends_asker_just_accepted");
    EXPECT_FALSE(game.Sees("You may know this player")) << "the new friend is still suggested";
    EXPECT_TRUE(game.CanTap("AsFriend/Chat")) << "the new friend has no friend's row";
    EXPECT_EQ(RowsShowing(other), 1) << "Bob is listed " << RowsShowing(other) << " times";
    // A poll, not only the full refresh, brings his own record in place of the one held.
    PollFriendsUntil(game, "Bob's friend's record", [&] {
      return online.friendRecords.contains(other) && !online.friendRecords[other].Has("heldBefore");
    });
    EXPECT_EQ(RowsShowing(other), 1) << "Bob is listed " << RowsShowing(other) << " times";
    game.Tap("Refresh");
    game.Wait(2);
    game.Screenshot("friends_asker_befriended");
    EXPECT_EQ(RowsShowing(other), 1) << "Bob is listed " << RowsShowing(other) << " times";
    game.Cue("done");
  };
  const auto bob = [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    const std::string other = game.AwaitCue("ann");
    AskToBeFriends(game, other);
    // He stays on the friends screen, which tells the players nearby that he is here.
    game.Cue("asked", online.AccountId);
    game.WaitUntil("Ann's answer", [&] { return game.IsCued("done"); }, 300);
  };
  PlayTogether({{TrainedProfile(), ann}, {TrainedProfile(), bob}});
}

// Another game on the network that announces a player while a search is under way brings that player's record; the
// lists refresh with it, and the search's finds still come to the screen.
TEST_F(SocialJourney, APlayerHeardNearbyWhileASearchIsUnderWayLeavesItsFindsToShow) {
  const auto ann = [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    game.Cue("ann", online.AccountId);
    game.AwaitCue("done");
  };
  const auto bob = [](Game& game) {
    AwaitSignIn(game);
    const std::string other = game.AwaitCue("ann");
    OpenFriends(game);
    SearchFor(game, other);
    game.WaitUntil("the search", [&] { return game.CanTap("Add friend"); });
    EXPECT_TRUE(HasId(NearbyPlayerDiscovery::seenIds, other));
    EXPECT_FALSE(game.Sees("Nobody to suggest"));
    game.Screenshot("friends_search_beside_a_neighbour");
    game.Cue("done");
  };
  // The moment the search reaches the server, a game nearby announces the player looked for.
  const auto port = static_cast<uint16_t>(server.nearbyPort());
  server.backend().Intercept([port](const server::Request& request) -> std::optional<server::Reply> {
    if (request.Field(protocol::kActionField, "") == protocol::action::kSearch) {
      const std::string sought = request.Field(protocol::key::kQuery, "");
      DatagramSocket(port).Broadcast(ToBytes(SerializeIds({sought})));
    }
    return std::nullopt;
  });
  PlayTogether({{TrainedProfile(), ann}, {TrainedProfile(), bob}});
}

// A player heard nearby while the Find players tab is open comes onto it as one the player may know.
TEST_F(SocialJourney, APlayerHeardNearbyWhileTheFindTabIsOpenIsSuggestedThere) {
  const auto ann = [](Game& game) {
    AwaitSignIn(game);
    OpenFriends(game);
    game.Tap("Find players");
    game.WaitToSee("Nobody to suggest");
    game.Cue("looking");
    game.WaitUntil("Bob on the tab", [&] { return game.CanTap("Add friend"); }, 60);
    EXPECT_TRUE(game.Sees("You may know this player"));
    EXPECT_FALSE(game.Sees("Nobody to suggest"));
    game.Screenshot("friends_find_neighbour");
    game.Cue("done");
  };
  const auto bob = [](Game& game) {
    AwaitSignIn(game);
    game.AwaitCue("looking");
    // The friends screen tells the players nearby that he is here.
    OpenFriends(game);
    game.WaitUntil("Ann's turn", [&] { return game.IsCued("done"); }, 90);
  };
  PlayTogether({{TrainedProfile(), ann}, {TrainedProfile(), bob}});
}

TEST_F(SocialJourney, ANewcomersFirstLevelBringsTheRequestThatWaitedAndHeAcceptsIt) {
  const auto dan = [](Game& game) {
    game.WaitForScene("Training");
    PlayEveryLessonOfTheTraining(game);
    game.Wait(2.5f);
    game.Tap("Continue");
    quenzo::AwaitMenu(game);
    GoThroughTheArmourysFirstVisit(game);
    AnswerTheNickname(game, "Dan");
    OnlineServices& online = AwaitSignIn(game);
    game.Cue("dan", online.AccountId);
    OpenFriends(game);
    game.Tap("Requests");
    game.AwaitCue("asked");
    OnlineFriends::Instance->ForceRefresh(false);
    game.Wait(2);
    game.WaitToSee("Friends and requests arrive at your next level");
    game.Screenshot("friends_request_waits_for_level");
    game.Back();
    game.WaitForScene("MainMenu");
    WinTheFirstLevelFromTheMenu(game);
    ASSERT_GE(PlayerExperience::Instance->get_CurrentLevel(), 2);
    EXPECT_TRUE(TrainingState::get_IsTrainingFinished());
    OpenFriends(game);
    game.Tap("Requests");
    PollFriendsUntil(game, "Eve's request", [&] { return game.CanTap("Accept"); });
    EXPECT_FALSE(game.Sees("Friends and requests arrive at your next level"));
    game.Screenshot("friends_request_after_level");
    game.Tap("Accept");
    game.WaitUntil("the friendship", [&] { return !online.friendIds.empty(); });
    game.Tap("FriendsTab");
    PollFriendsUntil(game, "Eve's row", [&] { return game.CanTap("AsFriend/Chat"); });
    game.Screenshot("friends_newcomer_befriended");
    game.Cue("friends");
  };
  const auto eve = [](Game& game) {
    AwaitSignIn(game);
    const std::string other = game.AwaitCue("dan");
    AskToBeFriends(game, other);
    EXPECT_TRUE(SocialQueries::HasSentFriendRequestTo(other));
    game.Cue("asked");
    game.WaitUntil("Dan's answer", [&] { return game.IsCued("friends"); }, 600);
    game.Tap("FriendsTab");
    PollFriendsUntil(game, "Dan's row", [&] { return game.CanTap("AsFriend/Chat"); });
    EXPECT_TRUE(SocialQueries::IsFriend(other));
    EXPECT_FALSE(SocialQueries::HasSentFriendRequestTo(other));
  };
  PlayTogether({{FreshProfile(), dan}, {TrainedProfile(), eve}});
}

TEST_F(SocialJourney, APlayerFoundsAClanWithAPresetLogoAndItsPanelShows) {
  Play(TrainedProfile(), [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    AwaitMenu(game);
    game.Tap("Clans");
    game.WaitForScene("Clans");
    game.WaitToSee("Found a clan");
    game.Screenshot("clans_create_empty");
    EXPECT_EQ(Overlapping(game, {"ClanNameInput", "InvitationsButton", "LogoWell", "PreviousLogo", "NextLogo",
                                 "PaintButton", "CreateButton"}),
              std::vector<std::string>{});
    game.Tap("NextLogo");
    game.Tap("ClanNameInput");
    game.Type("Night Owls");
    game.Tap("CreateButton");
    game.WaitUntil("the clan", [&] { return !online.get_ClanId().empty(); });
    game.WaitToSee("Your clan is founded!");
    game.Tap("Later");
    game.WaitToSee("Night Owls");
    game.WaitToSee("Invite your friends");
    game.Screenshot("clans_panel_alone");
    EXPECT_EQ(online.clanName, "Night Owls");
    EXPECT_NE(online.clanLogo, "");
    // Invitations not yet answered fill a clan as members do: the leader and 19 invited players make it full.
    for (int i = 0; i < OnlineClan::get_ClanMemberLimit() - 1; ++i)
      online.clanInvitedIds.push_back("invited" + std::to_string(i));
    game.Tap("InviteButton");
    game.WaitToSee("The clan is full.");
    // A player without friends is told where they are found, over the empty list.
    EXPECT_TRUE(game.Sees("No friends to invite yet")) << "the empty list says nothing";
    game.Screenshot("clans_full_of_invitations");
    online.clanInvitedIds.clear();
    game.WaitUntil("room again", [&] { return !game.Sees("The clan is full."); });
    game.Back();
    game.WaitToSee("Night Owls");
    // The leader repaints the logo in the skin editor, and comes back to the clan.
    game.Tap("RepaintButton");
    game.WaitUntil("the logo editor", [] { return static_cast<bool>(SkinEditor::EditorRoot); });
    game.Screenshot("clans_logo_editor");
    game.Back();
    game.Wait(1);
    if (SkinEditor::EditorRoot) game.Back();
    game.WaitUntil("the clan again", [] { return !SkinEditor::EditorRoot; });
    game.WaitToSee("Night Owls");
    // The clan's panel has one way back, the screen's arrow, as the founding form has.
    EXPECT_FALSE(game.Sees("Back")) << "the clan's panel has a back button of its own beside the screen's";
    game.Tap("Content/Back");
    game.WaitForScene("MainMenu");
  });
}

// The offer to tell friends of a new clan dims the clan's panel under it, and the back key closes the offer alone.
// The offer asks the player to tell his friends, and its Share button does: after the social network's sign-in, the
// new clan's story is posted.
TEST_F(SocialJourney, TheOfferAfterAFoundingDimsThePanelAndTheBackKeyClosesIt) {
  Play(TrainedProfile(), [](Game& game) {
    FoundAClanAndAwaitTheOffer(game);
    EXPECT_FALSE(game.CanTap("InviteButton")) << "the clan's panel answers taps beside the offer";
    game.Screenshot("clans_share_offer");
    EXPECT_TRUE(game.CanTap("Share")) << "the offer asks the player to tell his friends and has no way to";
    game.Back();
    game.WaitUntil("the offer closed", [&] { return !game.Sees("Tell your friends about your new clan"); });
    EXPECT_EQ(game.Scene(), "Clans") << "the back key left the clans with the offer";
    game.WaitUntil("the clan's panel", [&] { return game.CanTap("InviteButton"); });
    game.Back();
    game.WaitForScene("MainMenu");
  });
}

TEST_F(SocialJourney, TheOfferAfterAFoundingSharesTheNewClan) {
  Play(TrainedProfile(), [](Game& game) {
    FoundAClanAndAwaitTheOffer(game);
    game.Tap("Share");
    game.WaitToSee("local stand-in of the social network", 5);
    EXPECT_FALSE(game.Sees("Tell your friends about your new clan")) << "the offer stays after its Share";
    game.Screenshot("clans_share_sign_in");
    game.Tap("Sign in");
    // The sign-in asks to read first, then to post.
    game.WaitToSee("publish_actions", 5);
    game.Tap("Sign in");
    game.WaitUntil(
        "the clan's story",
        [] {
          const std::optional<std::string> log = Files::TryReadText(AnalyticsLog::path());
          return log && log->find(R"("path":"me/quenzo:found")") != std::string::npos &&
                 log->find("objects/clan?clan=found") != std::string::npos;
        },
        5);
    game.WaitUntil("the clan's panel", [&] { return game.CanTap("InviteButton"); });
    game.Screenshot("clans_after_share");
  });
}

// A friend is invited into a clan from its panel, and joins it from his invitations.
TEST_F(SocialJourney, AFriendIsInvitedIntoAClanAndJoinsIt) {
  const auto ann = [](Game& game) {
    const std::string bob = BefriendAndFoundAClan(game, "Night Owls");
    OnlineServices& online = AwaitSignIn(game);
    game.WaitToSee("Your clan is founded!");
    game.Tap("Later");
    game.WaitToSee("Invite your friends");
    game.Tap("InviteButton");
    game.WaitUntil("the invite card", [&] { return game.CanTap("Invite"); });
    EXPECT_FALSE(game.Sees("No friends to invite yet")) << "a friend is listed";
    game.Screenshot("clans_invite_friends");
    game.Tap("Invite");
    game.WaitToSee("Invited");
    game.Cue("invited");
    game.Back();
    game.AwaitCue("member");
    // The clans screen asks for its clan every 20 s: the new member shows by the next answer.
    game.WaitToSee("Members: 2", 21);
    EXPECT_EQ(std::ssize(online.clanMembers), 2);
    game.Wait(2);
    game.Screenshot("clans_panel_full");
    // A short list stands in the middle of its view.
    const Ref<GameObject> card = game.Find("Members/View/Grid/0000");
    const Ref<GameObject> view = game.Find("ClanPanel/Body/Members");
    ASSERT_TRUE(card && view);
    EXPECT_NEAR(card->transform()->position().x, view->transform()->position().x, 0.01f);
    game.Cue("counted");
  };
  const auto bob = [](Game& game) {
    const std::string ann = AcceptTheRequestOfAnn(game);
    OnlineServices& online = AwaitSignIn(game);
    game.AwaitCue("invited");
    AwaitMenu(game);
    // The friends screen's inbox lists the invitation, and leads to the clans screen to answer it.
    OpenFriends(game);
    game.WaitUntil("the inbox", [&] { return game.CanTap("InboxButton"); }, 30);
    game.Tap("InboxButton");
    game.WaitToSee("Clan invitations");
    game.WaitToSee("Night Owls");
    game.Screenshot("friends_inbox");
    game.Back();
    game.WaitUntil("the inbox closed", [&] { return !game.Sees("Clan invitations"); });
    game.Tap("InboxButton");
    game.Tap("ToClans");
    game.WaitForScene("Clans");
    game.WaitToSee("Found a clan");
    game.Tap("InvitationsButton");
    game.WaitToSee("Night Owls");
    game.Screenshot("clans_invitations_full");
    game.Tap("Join");
    game.WaitUntil("the membership", [&] { return online.get_ClanId() != ""; });
    game.Cue("member");
    // Joined, the invitations give way to the clan's panel.
    game.WaitToSee("Leave clan");
    EXPECT_FALSE(game.Sees("Leave your clan before you join another."));
    // A member may leave; the clan's name, its logo and its end are the leader's.
    EXPECT_FALSE(game.Sees("Disband clan"));
    EXPECT_FALSE(game.CanTap("RenameButton"));
    game.AwaitCue("counted");
    game.WaitToSee("Members: 2", 21);
    game.Wait(2);
    game.Screenshot("clans_panel_member");
  };
  PlayTogether({{TrainedProfile(), ann}, {TrainedProfile(), bob}});
}

// Another player's name, skin, logo and messages may be anything at all; no screen breaks on them.
// None of these matches can be followed (their map is not one the game has): Join stays, dimmed, and a tap on it
// says why, which for a friend in the menus or away is that there is no match to follow him into.
TEST_F(SocialJourney, AFriendsProfileMarksWhetherHeIsAwayInTheMenusOrInAMatchOfAnyCircle) {
  struct Case {
    const char* where;
    std::optional<TextMap> record;  // None: the server has sent nothing of him.
    const char* mark;
    const char* whyNoJoin;
    // Told by the server's reply, as the statuses are, in place of set in the cache.
    bool replied = false;
  };
  const auto record = [](const char* code, const char* idle) {
    return TextMap{{"status", code}, {"idleSeconds", idle}, {"map", ""}, {"appVersion", "1"}};
  };
  constexpr char kInMenus[] = "Your friend is in the menus: there is no match to join yet.";
  constexpr char kAway[] = "Your friend is away: there is no match to join now.";
  constexpr char kAmongFriends[] = "This match is only for the host's friends.";
  constexpr char kNoLateJoin[] = "Your friend is in a match that nobody joins once it has begun.";
  const std::vector<Case> cases{
      {"in the menus", record("-1", "5"), "Online", kInMenus},
      {"in an open match", record("111", "5"), "InMatch", nullptr},
      {"in a match among friends", record("116", "5"), "InMatch", nullptr},
      {"in a clan's match", record("117", "5"), "InMatch", nullptr},
      {"away in a match", record("116", "900"), "Offline", kAway},
      {"away in the menus", record("-1", "900"), "Offline", kAway},
      {"in a match for the host's friends", record("6", "5"), "InMatch", kAmongFriends},
      {"without a record", std::nullopt, "Unknown", "Where this player is is not known: there is no match to join."},
      // The server answers where he is; the game lists no match to follow him into, and says he plays one.
      {"in a duel", record("118", "5"), "InMatch", kNoLateJoin, true},
      {"last one standing", record("113", "5"), "InMatch", kNoLateJoin, true},
      {"away after a duel", record("118", "900"), "Offline", kAway, true},
  };
  Play(TrainedProfile().Offline(), [&](Game& game) {
    OnlineServices& online = *OnlineServices::Instance;
    const JsonObject profile{{"nickname", "Mira"}, {"level", "12"}};
    online.friendIds.push_back("77");
    online.friendRecords["77"] = JsonObject{{"profile", profile}};
    online.profileCache["77"] = JsonObject{{"profile", profile}};
    OpenFriends(game);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.where);
      if (c.replied) {
        JsonObject status;
        for (const auto& [member, value] : *c.record)
          status[member] = value;
        FriendStatuses::Instance->ApplyFriendStatuses(JsonObject{{"77", status}});
      } else if (c.record) {
        online.friendStatuses["77"] = *c.record;
      } else {
        online.friendStatuses.erase("77");
      }
      game.Tap("AsFriend/Profile");
      game.WaitUntil("the profile", [] { return SocialDialogs::IsProfileDialogOpen(); });
      game.Wait(0.5f);
      for (const char* mark : {"Online", "Offline", "InMatch", "Unknown"}) {
        EXPECT_EQ(!game.TextOf(std::string("Window/Body/") + mark).empty(), std::string_view(mark) == c.mark) << mark;
      }
      game.Screenshot(std::string("profile_friend_") + c.mark + "_" + std::to_string(&c - cases.data()));
      EXPECT_EQ(game.Find("Buttons/Join/NotJoinable")->GetComponent<UIWidget>()->alpha(), 1.f)
          << "Join is offered as if his match could be followed";
      if (c.whyNoJoin) {
        game.Tap("Buttons/Join");
        game.WaitToSee(c.whyNoJoin, 3);
        game.Back();
        game.WaitUntil("the message to close", [&] { return !game.Sees(c.whyNoJoin); }, 3);
      }
      game.Tap("Window/Close");
      game.WaitUntil("the friends list", [&] { return game.CanTap("AsFriend/Profile"); });
    }
  });
}

TEST_F(SocialJourney, MalformedRecordsAndMessagesOfAFriendBreakNoScreen) {
  Play(TrainedProfile().Offline(), [](Game& game) {
    OnlineServices& online = *OnlineServices::Instance;
    std::string longName(10'000, 'W');
    longName += "[ff0000]\n\t\xff\xfe end";
    const JsonObject profile{{"nickname", longName},
                             {"level", "[b]99999999999999999999"},
                             {"skin", "not base64 at all!"},
                             {"clanName", std::string(20'000, 'C')},
                             {"clanLogo", "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAA"},
                             {"leader", "\n"}};
    for (const char* id : {"77", "x-not-a-number", ""}) {
      online.friendIds.push_back(id);
      online.friendRecords[id] = JsonObject{{"profile", profile}};
      online.profileCache[id] = JsonObject{{"profile", profile}};
      online.friendStatuses[id] = {
          {"status", "9999999999999"}, {"idleSeconds", "-x"}, {"map", "../../x"}, {"appVersion", ""}};
    }
    online.otherRecords["88"] = JsonObject{{"profile", "just a text"}};
    online.newPlayerMarks["88"] = SuggestionMark::Known;
    DatedEntryStore::entries["77"] = {
        {.authorId = "77", .text = std::string(5'000, 'M') + " [sub]\n", .time = 1e300},
        {.authorId = "77",
         .text = std::string(InterfaceConstants::StickerLinePrefix) + "../../no_such_sticker",
         .time = -1},
        {.authorId = "77", .text = "", .time = 12}};
    OpenFriends(game);
    game.Wait(1);
    game.Screenshot("friends_malformed");
    game.Tap("Conversations");
    game.Wait(1);
    game.Screenshot("chat_malformed");
    game.Back();
    SocialDialogs::ShowProfileDialog("77", ProfileDialogMode::PlayerCard, nullptr);
    game.Wait(1);
    game.Screenshot("profile_dialog_malformed");
    EXPECT_TRUE(SocialDialogs::IsProfileDialogOpen());
    game.Back();
    game.Wait(0.5f);
    EXPECT_FALSE(SocialDialogs::IsProfileDialogOpen());
    game.Tap("Find players");
    game.Wait(0.5f);
    game.Tap("Requests");
    game.Wait(0.5f);
  });
}

// Clans that nobody would found: names far too long, markup, broken letters, and logos that are no pictures.
TEST_F(SocialJourney, MalformedClansBreakNeitherTheInvitationsNorTheClanPanel) {
  Play(TrainedProfile(), [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    const std::int64_t own = std::stoll(online.AccountId);
    game.OnServer([own](TestServer& server) {
      server.backend().With([&](server::Call& call) {
        const char* names[] = {"[ff0000]Red[-] [b]bold\n\tline", "\xff\xfe broken \xc3", "WWWW"};
        const std::string logos[] = {"not base64 at all!", "AAAA", std::string(20'000, 'Q')};
        for (int i = 0; i < 3; ++i) {
          const std::int64_t leader = 8'100'000 + i;
          const std::string name = i == 2 ? std::string(400, 'W') : names[i];
          call.database.Execute("INSERT INTO accounts (id, device, last_gift) VALUES (?, 'seed', 0)", leader);
          call.database.Execute("INSERT INTO profiles (account, nickname) VALUES (?, ?)", leader,
                                i == 0 ? std::string(300, 'M') + "\n[00ff00]" : name);
          call.database.Execute("INSERT INTO clans (id, name, folded_name, logo, leader) VALUES (?, ?, ?, ?, ?)",
                                900 + i, name, "folded " + std::to_string(i), logos[i], leader);
          call.database.Execute("INSERT INTO clan_members (account, clan) VALUES (?, ?)", leader, 900 + i);
          call.database.Execute("INSERT INTO clan_invitations (account, clan) VALUES (?, ?)", own, 900 + i);
        }
      });
    });
    AwaitMenu(game);
    game.Tap("Clans");
    game.WaitToSee("Found a clan");
    game.Tap("InvitationsButton");
    game.WaitUntil("the invitations", [&] { return game.CanTap("Join"); });
    game.Wait(1);
    game.Screenshot("clans_invitations_malformed");
    game.Tap("Join");
    game.WaitUntil("the membership", [&] { return online.get_ClanId() != ""; });
    game.WaitToSee("Leave clan");
    game.WaitUntil("the leader's card", [&] {
      FetchClan(game);
      return std::ssize(online.clanMembers) == 2;
    });
    game.Wait(2);
    game.Screenshot("clans_panel_malformed");
    game.Back();
    game.WaitForScene("MainMenu");
  });
}

// Too few coins to found a clan open the shop on its coins; a pack bought there founds the clan after all, charged
// once the server has given it an id.
TEST_F(SocialJourney, TooFewCoinsOpenTheShopAndAPackBoughtThereFoundsTheClan) {
  Play(TrainedProfile().WithCoins(10), [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    AwaitMenu(game);
    game.Tap("Clans");
    game.WaitToSee("Found a clan");
    OnlineTuning::ClanFoundingPrice = 20;
    game.Tap("ClanNameInput");
    game.Type("Night Owls");
    game.Tap("CreateButton");
    game.Wait(0.5f);
    const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->IsWindowOpen()) << "too few coins opened no shop";
    EXPECT_EQ(game.Find("CoinList")->GetComponent<UIWidget>()->alpha(), 1.f);
    game.Screenshot("clans_short_of_coins_shop");
    // Closed without buying, the form is back as it was.
    game.Back();
    game.Wait(0.5f);
    EXPECT_FALSE(shop->IsWindowOpen());
    EXPECT_TRUE(game.CanTap("CreateButton"));
    EXPECT_EQ(game.Coins(), 10);
    game.Tap("CreateButton");
    game.Wait(0.5f);
    ASSERT_TRUE(shop->IsWindowOpen());
    game.Tap("CoinList/View/Grid/00");
    game.WaitToSee("Test store");
    game.Tap("Buttons/MainButton");  // The stand-in store asks before it sells: 15 coins make 25.
    game.WaitUntil("the clan", [&] { return !online.get_ClanId().empty(); });
    game.WaitToSee("Your clan is founded!");
    game.Tap("Later");
    game.WaitToSee("Night Owls");
    EXPECT_FALSE(shop->IsWindowOpen());
    EXPECT_EQ(game.Coins(), 5);
    game.Screenshot("clans_founded_after_the_shop");
  });
}

// A founding that fails before its request goes out leaves the form usable at once, not locked.
TEST_F(SocialJourney, AFoundingThatFailsAtOnceLeavesTheFormUsable) {
  Play(TrainedProfile(), [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    AwaitMenu(game);
    game.Tap("Clans");
    game.WaitToSee("Found a clan");
    game.Tap("ClanNameInput");
    game.Type("Night Owls");
    const std::string own = online.AccountId;
    online.AccountId.clear();  // No account to found it for: the request cannot go.
    game.Tap("CreateButton");
    game.Step();
    online.AccountId = own;
    game.Back();
    game.Step();
    const Ref<GameObject> create = game.Find("CreateButton");
    ASSERT_TRUE(create);
    EXPECT_TRUE(create->activeInHierarchy());
    EXPECT_TRUE(create->GetComponent<UIButton>()->isEnabled());
    EXPECT_TRUE(online.get_ClanId().empty());
  });
}

TEST_F(SocialJourney, WithTheServerDownTheClansScreenSaysSoAndCanBeLeft) {
  server.Stop();
  Play(TrainedProfile(), [](Game& game) {
    AwaitMenu(game);
    game.Tap("Clans");
    game.WaitForScene("Clans");
    game.WaitToSee("The server cannot be reached");
    EXPECT_FALSE(game.Sees("Found a clan"));
    EXPECT_FALSE(game.Sees("Working on it"));  // nothing is on its way
    game.Screenshot("clans_offline");
    game.Back();
    game.WaitForScene("MainMenu");
  });
}

// A player copies his ID on his profile and pastes it into the friends' search with Ctrl+V, as he would another's.
TEST_F(SocialJourney, TheIdCopiedOnTheProfileIsPastedIntoTheFriendsSearch) {
  Play(TrainedProfile(), [](Game& game) {
    const std::string id = AwaitSignIn(game).AccountId;
    AwaitMenu(game);
    game.Tap("Profile");
    game.WaitToSee("ID: " + id);
    game.Tap("IdRow/Copy");
    game.WaitToSee("Copied to the clipboard");
    game.Screenshot("profile_id_copied");
    game.Tap("OK");
    game.Back();
    OpenFriends(game);
    game.Tap("Find players");
    game.Tap("SearchBlock/Search");
    game.Hold(KeyCode::LeftControl);
    game.Press(KeyCode::V);
    game.Release(KeyCode::LeftControl);
    game.Wait(0.2f);
    EXPECT_EQ(game.TextOf("SearchBlock/Search"), id);
    game.Screenshot("friends_search_pasted");
    // His own ID finds his own row, which says that it is him and offers nothing.
    game.Tap("SearchButton");
    game.WaitToSee("That's you");
    EXPECT_FALSE(game.Sees("Nobody goes by that name or ID."));
    EXPECT_FALSE(game.CanTap("Add friend"));
    game.Screenshot("friends_search_self");
  });
}

TEST_F(SocialJourney, WithTheServerDownTheFriendsScreenSaysSoAndCanBeLeft) {
  server.Stop();
  Play(TrainedProfile(), [](Game& game) {
    OpenFriends(game);
    game.WaitToSee("The server cannot be reached");
    game.Screenshot("friends_offline");
    game.Tap("Frame/Close");
    game.WaitForScene("MainMenu");
  });
}

}  // namespace
}  // namespace quenzo
