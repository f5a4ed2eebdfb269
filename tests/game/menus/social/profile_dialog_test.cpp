/*
 * Runs the profile dialog inside a played game that is offline, so what it shows comes from
 * records the tests put in the service caches. Each test goes through Check, which starts the game
 * and hands over the services. The test files a record under an id, shows that id in some mode,
 * and reads the panel or the element paths of the loaded window. Friend and clan lists have to be
 * filled before Show, because the buttons and the title follow from them. Hide keeps the window
 * for the next player, while Close ends the dialog.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/base/json.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/menus/social/player_profile_panel.h"
#include "game/menus/social/ui_loader.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/character_preview.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

// The profile dialog over a running game without a server, with the player's record put in the caches by hand.
class ProfileDialog : public Journey {
 protected:
  // The steps run inside Play's callback, as the game and the services they use belong to that
  // run. Assertions in them return from the lambda only.
  void Check(const std::function<void(OnlineServices&)>& steps) {
    Play(TrainedProfile().Offline().StartingIn("Blank"), [&](Game& game) {
      this->game = &game;
      steps(*OnlineServices::Instance);
    });
  }

  // Set by Check just before the steps run and meant for use within them; it points at a game that
  // the fixture does not own.
  Game* game = nullptr;

  // Wraps the details under "profile", the shape the dialog reads, and replaces any record already
  // held for that id.
  static void File(OnlineServices& online, const std::string& id, JsonObject details) {
    JsonObject record;
    record["profile"] = JsonValue(std::move(details));
    online.friendRecords[id] = JsonValue(std::move(record));
  }

  // Reads the element's own flag and not those of its parents; a path that finds nothing counts as
  // not shown. The dialog must still have its loaded object, which is gone after Close.
  static bool Shown(UiLoader& dialog, const char* path) {
    const Ref<Transform> element = dialog.get_LoadedObject()->transform()->Find(path);
    return element && element->gameObject()->activeSelf();
  }
};

TEST_F(ProfileDialog, AFriendsProfileFillsFromTheCachesAndOffersRemoval) {
  Check([this](OnlineServices& online) {
    // Being in this list is what makes "77" a friend; the record alone does not, as the player
    // "88" further down has one too.
    online.friendIds = {"77"};
    JsonObject details;
    details["nickname"] = "Rook";
    details["level"] = "12";
    details["rating"] = "1500";
    details["friendCount"] = "many";  // no number: logged, the value stays
    details["clanName"] = std::string(10001, 'c');
    // Broken and empty values stand among good ones on purpose: the name, level and rating must
    // still arrive.
    details["clanLogo"] = "not base64 at all!";
    details["skin"] = "";
    JsonList bests;
    // The entry of kind 0 comes second, so the arena's best of 42 has to be found by its kind and
    // not by its place in the list.
    bests.push_back(JsonValue(JsonObject{{"kind", "1"}, {"value", "3"}}));
    bests.push_back(JsonValue(JsonObject{{"kind", "0"}, {"value", "42"}}));
    details["bests"] = JsonValue(std::move(bests));
    JsonList worn;
    worn.push_back(JsonValue(JsonObject{{"kind", "5"}, {"name", "hat_nothing"}}));
    worn.push_back(JsonValue(JsonObject{{"kind", "x"}, {"name", "hat_nothing"}}));
    worn.push_back(JsonValue(JsonObject{{"kind", "0"}, {"name", PlayerProfilePanel::kCustomCapeTag}}));
    details["worn"] = JsonValue(std::move(worn));
    File(online, "77", std::move(details));

    UiLoader dialog([](bool) {});
    ASSERT_FALSE(dialog.get_IsClosed());
    dialog.Show("77", ProfileDialogMode::FriendsList, nullptr);
    const Ref<PlayerProfilePanel> panel = dialog.get_Panel();
    ASSERT_TRUE(dialog.get_LoadedObject()->activeSelf());
    EXPECT_EQ(panel->get_PlayerName(), "Rook");
    EXPECT_EQ(panel->get_Level(), 12);
    EXPECT_EQ(panel->get_Rating(), 1500);
    EXPECT_EQ(panel->get_ArenaBest(), 42);
    // The record has no total of wins, and a number that is absent reads as -1, which tells it
    // from a true 0.
    EXPECT_EQ(panel->get_TotalWins(), -1);
    EXPECT_EQ(panel->get_FriendCount(), 0);
    const Ref<Transform> clan = dialog.get_LoadedObject()->transform()->Find("Window/Body/Clan/Name");
    ASSERT_TRUE(clan);
    EXPECT_EQ(clan->GetComponent<UILabel>()->text().size(), 4999u * 2 + 3);  // both ends and the ellipsis
    EXPECT_TRUE(Shown(dialog, "Window/Body/Buttons/RemoveFriend"));
    EXPECT_TRUE(Shown(dialog, "Window/Body/Buttons/FriendPage"));
    EXPECT_FALSE(Shown(dialog, "Window/Body/Buttons/AddFriend"));
    game->Wait(0.5f);
    game->Screenshot("profile_dialog_friend");
    dialog.Hide();
    // Hiding only switches the window off and leaves it loaded. After Close there is no object,
    // and a later Show does not load one.
    EXPECT_FALSE(dialog.get_LoadedObject()->activeSelf());
    dialog.Close();
    dialog.Show("77", ProfileDialogMode::FriendsList, nullptr);  // closed for good
    EXPECT_FALSE(dialog.get_LoadedObject());
  });
}

// Each number of the record stands under the caption that says what it is.
TEST_F(ProfileDialog, EachNumberStandsUnderTheCaptionThatNamesIt) {
  Check([this](OnlineServices& online) {
    JsonList bests;
    bests.push_back(JsonValue(JsonObject{{"kind", "0"}, {"value", "42"}}));
    File(online, "77",
         JsonObject{{"nickname", "Rook"},
                    {"rating", "1500"},
                    {"totalWins", 31},
                    {"friendCount", "9"},
                    {"bests", JsonValue(std::move(bests))}});
    UiLoader dialog([](bool) {});
    dialog.Show("77", ProfileDialogMode::PlayerCard, nullptr);
    game->Wait(0.2f);
    const Ref<Transform> numbers = dialog.get_LoadedObject()->transform()->Find("Window/Body/Numbers");
    ASSERT_TRUE(numbers);
    // Values are keyed by the caption beside them, so two swapped captions fail while the order of
    // the rows is free. Comparing the whole map also catches a row too many or one missing. The
    // wins are filed as a number and the rest as text, and both forms must show.
    std::map<std::string, std::string> shown;
    for (int row = 0; row < numbers->childCount(); ++row) {
      const Ref<Transform> line = numbers->GetChild(row);
      shown[line->Find("Caption")->GetComponent<UILabel>()->text()] =
          line->Find("Value")->GetComponent<UILabel>()->text();
    }
    const std::map<std::string, std::string> expected = {
        {"Rating", "1500"}, {"Best arena run", "42"}, {"Wins", "31"}, {"Friends", "9"}};
    EXPECT_EQ(shown, expected);
    dialog.Close();
  });
}

TEST_F(ProfileDialog, OnlyARemovalThatWentThroughCounts) {
  Check([](OnlineServices& online) {
    online.friendIds = {"77"};
    File(online, "77", JsonObject{{"nickname", "Rook"}});
    // Starts empty, so the first check after Hide also proves that the callback was called and not
    // merely that nothing changed.
    std::optional<bool> told;
    UiLoader dialog([](bool) {});
    const auto remember = [&](bool changed) { told = changed; };

    // Without a server the request cannot go: it fails at once, and the player stays a friend.
    dialog.Show("77", ProfileDialogMode::PlayerCard, remember);
    // Raising the panel's event takes the same path as a press of its button, down to the request
    // that fails.
    dialog.get_Panel()->RemoveFriendClicked.Raise();
    EXPECT_FALSE(dialog.get_Changed());
    EXPECT_TRUE(dialog.get_IsFriend());
    EXPECT_TRUE(Shown(dialog, "Window/Body/Buttons/RemoveFriend"));
    dialog.Hide();
    EXPECT_EQ(told, false);

    // A refusal from the server says the same.
    dialog.Show("77", ProfileDialogMode::PlayerCard, remember);
    dialog.OnRemoveFriendResult(false);
    EXPECT_FALSE(dialog.get_Changed());
    dialog.Hide();
    EXPECT_EQ(told, false);

    // A success, after the services dropped him from the list.
    dialog.Show("77", ProfileDialogMode::PlayerCard, remember);
    online.friendIds.clear();
    // The answer is handed straight to the dialog. The friends list is emptied before it, because
    // the dialog's answer on friendship and its choice of button must agree with the list by then.
    dialog.OnRemoveFriendResult(true);
    EXPECT_TRUE(dialog.get_Changed());
    EXPECT_FALSE(dialog.get_IsFriend());
    EXPECT_TRUE(Shown(dialog, "Window/Body/Buttons/AddFriend"));
    EXPECT_FALSE(Shown(dialog, "Window/Body/Buttons/RemoveFriend"));
    dialog.Hide();
    // The callback hears of the change when the dialog is hidden, not when the removal succeeds.
    EXPECT_EQ(told, true);
    dialog.Close();
  });
}

// One dialog shows player after player: nothing of the one before may stay on the next.
TEST_F(ProfileDialog, TheNextPlayerShowsNothingOfTheOneBefore) {
  Check([](OnlineServices& online) {
    online.friendIds = {"77"};
    File(online, "77", JsonObject{{"nickname", "Rook"}, {"clanName", "Night Owls"}, {"friendCount", "9"}});
    online.friendStatuses["77"] = {{"status", "104"}, {"idleSeconds", "5"}, {"map", "1"}, {"appVersion", "1"}};
    // The second player has a nickname only and is no friend, so whatever else appears for him
    // would be left over from the first.
    File(online, "88", JsonObject{{"nickname", "Pawn"}});
    UiLoader dialog([](bool) {});
    dialog.Show("77", ProfileDialogMode::PlayerCard, nullptr);
    // The panel is fetched once and used for both players: Hide and the next Show keep the same
    // one, which is why leftovers are possible at all.
    const Ref<PlayerProfilePanel> panel = dialog.get_Panel();
    EXPECT_TRUE(Shown(dialog, "Window/Body/Clan/Name"));
    // The first player's status must not be empty here, or the empty one expected later would
    // prove nothing.
    EXPECT_NE(panel->get_StatusText(), "");
    EXPECT_EQ(panel->get_FriendCount(), 9);
    dialog.Hide();

    dialog.Show("88", ProfileDialogMode::PlayerCard, nullptr);
    EXPECT_EQ(panel->get_PlayerName(), "Pawn");
    EXPECT_FALSE(Shown(dialog, "Window/Body/Clan/Name"));
    EXPECT_EQ(panel->get_StatusText(), "");
    EXPECT_EQ(panel->get_MapName(), "");
    EXPECT_FALSE(panel->get_Joinable());
    // Join says why for this player, of whom nothing is known, not what it said of the one before.
    EXPECT_EQ(panel->get_NotJoinableText(), "Where this player is is not known: there is no match to join.");
    EXPECT_EQ(panel->get_OnlineState(), PlayerProfilePanel::OnlineState::Unknown);
    // A count of -1 means it is not known; the 9 of the player before must not stay.
    EXPECT_EQ(panel->get_FriendCount(), -1);
    dialog.Close();
  });
}

// A drag across the figure turns it; left alone for five seconds it turns back to face the player.
TEST_F(ProfileDialog, ADraggedFigureTurnsBackWhenLeftAlone) {
  Check([this](OnlineServices& online) {
    File(online, "77", JsonObject{{"nickname", "Rook"}});
    UiLoader dialog([](bool) {});
    dialog.Show("77", ProfileDialogMode::PlayerCard, nullptr);
    game->Wait(0.5f);
    const Ref<Transform> turntable = dialog.get_LoadedObject()->transform()->Find("Window/Body/Stage/Turntable");
    ASSERT_TRUE(turntable);
    // The resting turn is measured after half a second of play and before the drag, as all later
    // angles are taken against it.
    const Quaternion resting = turntable->localRotation();
    const std::optional<Vector2> stage = game->TapPoint("Window/Body/Stage");
    ASSERT_TRUE(stage);
    game->Drag(*stage, *stage + Vector2(120, 0), 0.3f);
    EXPECT_GT(Quaternion::Angle(turntable->localRotation(), resting), 20);
    // Three seconds after the drag is still short of the five, so the figure stays turned. Three
    // more make six, which leaves about one second for the turn back to within a degree.
    game->Wait(3);
    EXPECT_GT(Quaternion::Angle(turntable->localRotation(), resting), 20);
    game->Wait(3);
    EXPECT_LT(Quaternion::Angle(turntable->localRotation(), resting), 1);
    dialog.Close();
  });
}

// What a player sends of what he wears dresses each part of his figure in another player's dialog, his armour as
// armour.
TEST_F(ProfileDialog, AWornListDressesEachPartOfTheFigureAsItWasSent) {
  Check([](OnlineServices& online) {
    // The items are stored as the local player's own, since the payload is built from what he
    // wears. The result is then filed as the worn list of "77", so the test covers both the
    // sending side and the reading side, and a slot named differently by the two would fail.
    const std::pair<std::string, std::string> worn[] = {{ItemStorageKeys::get_WornCapeKey(), "trooper_cape"},
                                                        {ItemStorageKeys::get_WornHatKey(), "hard_hat"},
                                                        {ItemStorageKeys::get_WornBootsKey(), "medic_boots"},
                                                        {ItemStorageKeys::get_WornArmourKey(), "timber_vest"},
                                                        {ItemStorageKeys::get_WornMaskKey(), "hunter_mask"}};
    for (const auto& [slot, item] : worn)
      Storage::SetString(slot, item);
    const std::optional<JsonValue> sent = JsonValue::Parse(OnlineServices::BuildAppearancePayload());
    ASSERT_TRUE(sent);
    File(online, "77", JsonObject{{"nickname", "Rook"}, {"worn", *sent}});
    UiLoader dialog([](bool) {});
    dialog.Show("77", ProfileDialogMode::PlayerCard, nullptr);
    const Ref<CharacterPreview> figure = dialog.get_Panel()->get_Preview();
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->get_CapeId(), "trooper_cape");
    EXPECT_EQ(figure->get_HatId(), "hard_hat");
    EXPECT_EQ(figure->get_BootsId(), "medic_boots");
    EXPECT_EQ(figure->get_ArmourId(), "timber_vest");
    EXPECT_EQ(figure->get_MaskId(), "hunter_mask");
    // The armour's name must not end up as the weapon in the figure's hands.
    EXPECT_NE(figure->get_WeaponTag(), "timber_vest");
    dialog.Close();
  });
}

// A friend who is also in the clan: where his profile was opened from decides its title, and only the friends list
// offers his page.
TEST_F(ProfileDialog, WhereItWasOpenedFromDecidesTheTitleAndTheFriendsPage) {
  Check([](OnlineServices& online) {
    online.friendIds = {"77"};
    // The same player is put in both lists, so the title cannot follow from membership alone and
    // the mode has to settle it.
    online.clanMembers = {TextMap{{"id", "77"}}};
    File(online, "77", JsonObject{{"nickname", "Rook"}});
    const struct {
      ProfileDialogMode mode;
      const char* title;
      bool friendPage;
    } cases[] = {{ProfileDialogMode::FriendsList, "Friend", true},
                 {ProfileDialogMode::ClanMemberTitle, "Clan member", false},
                 {ProfileDialogMode::PlayerCard, "Friend", false}};
    // Each mode gets a fresh dialog, as a closed one cannot be shown again. Removal is offered in
    // all three modes, because it depends on the friendship and not on where the dialog was
    // opened.
    for (const auto& [mode, title, friendPage] : cases) {
      UiLoader dialog([](bool) {});
      dialog.Show("77", mode, nullptr);
      const Ref<Transform> titleLabel = dialog.get_LoadedObject()->transform()->Find("Window/Title");
      ASSERT_TRUE(titleLabel);
      EXPECT_EQ(titleLabel->GetComponent<UILabel>()->text(), title) << static_cast<int>(mode);
      EXPECT_EQ(Shown(dialog, "Window/Body/Buttons/FriendPage"), friendPage) << static_cast<int>(mode);
      EXPECT_TRUE(Shown(dialog, "Window/Body/Buttons/RemoveFriend")) << static_cast<int>(mode);
      dialog.Close();
    }
  });
}

TEST_F(ProfileDialog, OnesOwnProfileOffersNoActions) {
  Check([](OnlineServices& online) {
    // The account's id is set to the id that is shown, which is how the dialog knows the profile
    // for the player's own. The friends list mode is used because it is the one that offers a
    // friend's page.
    online.AccountId = "5";
    UiLoader dialog([](bool) {});
    dialog.Show("5", ProfileDialogMode::FriendsList, nullptr);
    for (const char* path : {"Window/Body/Buttons/AddFriend", "Window/Body/Buttons/ClanInvite",
                             "Window/Body/Buttons/FriendPage", "Window/Body/Buttons/RemoveFriend"}) {
      EXPECT_FALSE(Shown(dialog, path)) << path;
    }
    dialog.Close();
  });
}

}  // namespace
}  // namespace quenzo
