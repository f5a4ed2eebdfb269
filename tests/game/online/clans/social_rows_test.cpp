/*
 * Runs rows and views of the social screens inside a played game that is offline, and checks what
 * they show and whether their buttons stay usable. The Check helper starts the game in an empty
 * scene and hands the steps the online services, whose fields the tests fill by hand in place of
 * answers from a server. The league test calls Play itself, because it needs two profiles with
 * different points.
 */
#include <gtest/gtest.h>

#include "engine/render/texture_2d.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/menus/social/player_details_window.h"
#include "game/online/clans/clan_invite_row.h"
#include "game/online/profile/profile_view.h"
#include "game/online/services/online_services.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"
#include "support/journey.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// The rows and views of the social screens, in a running game without a server.
class SocialRows : public Journey {
 protected:
  // The services are looked up inside the running game, since Instance is dereferenced there; the
  // reference is good for the length of the steps.
  void Check(const std::function<void(OnlineServices&, Game&)>& steps) {
    Play(TrainedProfile().Offline().StartingIn("Blank"), [&](Game& game) { steps(*OnlineServices::Instance, game); });
  }

  static Ref<UIButton> Button(const Ref<GameObject>& root, const char* path) {
    return root->transform()->Find(path)->GetComponent<UIButton>();
  }
};

TEST_F(SocialRows, InAClanTheDeclineButtonTakesTheAcceptButtonsPlaceOnceHoweverOftenTheRowIsLaidOut) {
  Check([](OnlineServices& online, Game& game) {
    const Ref<GameObject> row = SpawnObject(R"(
name: Row
ClanInviteRow: {acceptButton: Join, declineButton: Refuse, logoTexture: Logo, nameLabel: Name}
children:
  - {name: Join, position: [100, 0, 0], UISprite: {sprite: white, size: 40}, UIButton: {}}
  - {name: Refuse, position: [200, 0, 0], UISprite: {sprite: white, size: 40}, UIButton: {}}
  - {name: Logo, UITexture: {size: 40}}
  - {name: Name, UILabel: {text: ""}}
)");
    // Lets the new row run a frame with its buttons at 100 and 200, before the clan changes the
    // layout.
    game.Step();
    const Ref<ClanInviteRow> invite = row->GetComponent<ClanInviteRow>();
    const Ref<Transform> join = row->transform()->Find("Join");
    const Ref<Transform> refuse = row->transform()->Find("Refuse");
    online.set_ClanId("5");
    // Repeated on purpose: a layout that moved the button by a distance each time would drift
    // away, while 100 must come out every round.
    for (int layouts = 1; layouts <= 3; ++layouts) {
      invite->LayoutButtons();
      EXPECT_EQ(refuse->localPosition().x, 100) << layouts;
      EXPECT_FALSE(join->gameObject()->activeSelf());
    }
    // Leaving the clan must bring both buttons back to their first places, so those have to be
    // remembered from before the swap.
    online.set_ClanId("");
    invite->LayoutButtons();
    EXPECT_EQ(join->localPosition().x, 100);
    EXPECT_EQ(refuse->localPosition().x, 200);
    EXPECT_TRUE(join->gameObject()->activeSelf());

    // Another clan's logo that is no picture leaves no picture, and an empty one none at all.
    invite->SetClanLogo("not a logo");
    EXPECT_FALSE(row->transform()->Find("Logo")->GetComponent<UITexture>()->mainTexture());
    // The name is kept whole in the row, however long; nothing cuts it on the way in.
    invite->SetClanName(std::string(5'000, 'W'));
    EXPECT_EQ(invite->get_ClanName().size(), 5'000u);
  });
}

TEST_F(SocialRows, AProfileLogoComesBackAfterAnEmptyOne) {
  Check([](OnlineServices&, Game& game) {
    const Ref<GameObject> root = SpawnObject(R"(
name: Profile
ProfileView: {windowRoot: Window, logo: Window/Frame/Logo}
children:
  - name: Window
    children:
      - name: Frame
        children: [{name: Logo, UITexture: {size: 40}}]
)");
    game.Step();
    const Ref<ProfileView> view = root->GetComponent<ProfileView>();
    const Ref<GameObject> frame = root->transform()->Find("Window/Frame")->gameObject();
    // A small real picture, encoded as the logos are, so that the last step has something that can
    // be decoded.
    const Ref<Texture2D> picture = Create<Texture2D>(8, 8);
    picture->SetPixel(1, 1, Color(1, 0, 0, 1));
    picture->Apply();
    const std::string logo = SkinsStore::TextureToBase64Png(picture);
    // The frame around the logo is what gets hidden, so the empty and the unreadable logo leave no
    // empty border behind.
    view->SetLogo("");
    EXPECT_FALSE(frame->activeSelf());
    view->SetLogo("%%% no picture %%%");
    EXPECT_FALSE(frame->activeSelf());
    view->SetLogo(logo);
    // Both the frame and the texture are checked, because the frame was switched off by the two
    // calls before.
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_TRUE(root->transform()->Find("Window/Frame/Logo")->GetComponent<UITexture>()->mainTexture());
  });
}

// Answering a request while the friends list is full, or without a server, leaves both answers open.
TEST_F(SocialRows, ARefusedAnswerToARequestLeavesBothButtonsUsable) {
  Check([](OnlineServices& online, Game& game) {
    const Ref<GameObject> row = Instantiate(Resources::Load<GameObject>("online/friends/friend_row"));
    game.Step();
    const Ref<PlayerDetailsWindow> details = row->GetComponent<PlayerDetailsWindow>();
    // The request is listed before Show, so that the row is shown for a player whose request is
    // really pending.
    online.receivedRequestIds = {"77"};
    details->Show("77", PlayerDetailsWindow::kRequestView);
    const Ref<UIButton> accept = Button(row, "AsRequest/Accept");
    const Ref<UIButton> decline = Button(row, "AsRequest/Decline");

    // Fills the friends list with 100 ids, 1000 to 1099, none of them the asking player's 77.
    for (int friends = 0; friends < 100; ++friends)
      online.friendIds.push_back(std::to_string(1000 + friends));
    row->SendMessage("OnAcceptClick");
    game.Step();
    EXPECT_TRUE(accept->isEnabled());
    EXPECT_TRUE(decline->isEnabled());

    // Emptied again, so that a full list cannot be the reason for the second refusal; the missing
    // server is.
    online.friendIds.clear();
    row->SendMessage("OnDeclineClick");
    game.Step();
    // Both buttons are checked after either answer, since one refused answer must not lock the
    // other.
    EXPECT_TRUE(accept->isEnabled());
    EXPECT_TRUE(decline->isEnabled());
  });
}

// Why another player is suggested is read whole on his row, however long the reason.
TEST_F(SocialRows, ASuggestedPlayersRowPrintsTheWholeReason) {
  Check([](OnlineServices& online, Game& game) {
    // The row is placed under a real screen, so its label is laid out as it would be in the game.
    const Ref<Transform> screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"))->transform();
    const Ref<GameObject> row = Instantiate(Resources::Load<GameObject>("online/friends/friend_row"), screen);
    game.Step();
    const Ref<PlayerDetailsWindow> details = row->GetComponent<PlayerDetailsWindow>();
    const Ref<UILabel> reason = row->transform()->Find("Status/Text")->GetComponent<UILabel>();
    // The same row is shown again for every mark, so a reason left from the mark before would have
    // to be replaced.
    for (const SuggestionMark mark : {SuggestionMark::Known, SuggestionMark::Nearby, SuggestionMark::Similar}) {
      online.newPlayerMarks["77"] = mark;
      details->Show("77", PlayerDetailsWindow::kPlayerView);
      game.Step();
      // Comes first because the comparison of the printed line with the text proves nothing when
      // both are empty.
      ASSERT_FALSE(reason->text().empty()) << static_cast<int>(mark);
      // One line that equals the full text means that the reason was neither wrapped nor
      // shortened.
      EXPECT_EQ(reason->printedLineCount(), 1) << reason->text();
      EXPECT_EQ(reason->printedLine(0), reason->text()) << "the reason is cut";
    }
  });
}

// Each league's tab names the step the player holds in it: the first of those ahead, the top one of those behind.
TEST_F(SocialRows, EachLeaguesTabNamesTheStepThePlayerHoldsInIt) {
  // Opens the rewards screen and returns the caption of each league's tab, with the league's
  // number as the index. It is used once in each of the two games below.
  const auto captions = [](Game& game) {
    const Ref<Transform> screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"))->transform();
    Instantiate(Resources::Load<GameObject>("items/rewards/league_rewards"), screen);
    game.Wait(0.5f);
    std::vector<std::string> texts;
    // The top league is included, so back() is its caption.
    for (int league = 0; league <= LeagueProgress::kTopLeague; ++league) {
      const Ref<GameObject> tab = game.Find("Tabs/View/Grid/League" + std::to_string(league));
      // A missing tab gives an empty text, which keeps the later indices right and fails the
      // comparison instead of crashing.
      texts.push_back(tab ? tab->GetComponentInChildren<UILabel>(true)->text() : "");
    }
    return texts;
  };
  Play(TrainedProfile().Offline().StartingIn("Blank"), [&](Game& game) {
    const std::vector<std::string> texts = captions(game);
    // This player has passed neither of these leagues, so both tabs name the first step, III; the
    // top league has no step in its caption.
    EXPECT_EQ(texts.front(), "Timber League III");
    EXPECT_EQ(texts.at(1), "Iron League III");
    EXPECT_EQ(texts.back(), "Legend League");
  });
  // The points are stored as part of preparing the profile, so they belong to the second game and
  // not to the first.
  const TestProfile champion = TrainedProfile().Offline().StartingIn("Blank").Prepared(
      [] { Storage::SetInt(LeagueProgress::kPointsTotalKey, 3100); });
  Play(champion, [&](Game& game) {
    // Makes the progress take in the stored points before the tabs are built from it.
    LeagueProgress::get_Instance()->Refresh();
    const std::vector<std::string> texts = captions(game);
    // With 3100 points the lowest league is behind the player, so its tab now names the top step,
    // I, instead of III.
    EXPECT_EQ(texts.front(), "Timber League I");
    EXPECT_EQ(texts.back(), "Legend League");
  });
}

}  // namespace
}  // namespace quenzo
