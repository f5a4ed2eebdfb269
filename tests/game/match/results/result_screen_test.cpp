#include <gtest/gtest.h>

#include "engine/base/text.h"
#include "engine/input/input_feed.h"
#include "engine/net/http/www.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/resources.h"
#include "engine/scene/show.h"
#include "engine/ui/ui_label.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_gift.h"
#include "game/match/results/match_result_sequence.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/results/result_rewards.h"
#include "game/match/results/table_player_panel.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/league/league_progress.h"
#include "game/storage/storage.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

Ref<MatchTableScreen> TableScreen() {
  const Ref<GameObject> screen = Instantiate(Resources::Load<GameObject>(MatchTableScreen::kPrefab));
  return screen->GetComponent<MatchTableScreen>();
}

void PressBack() {
  InputFeed::KeyDown(KeyCode::Escape);
  FrameLoop::Step();
  InputFeed::KeyUp(KeyCode::Escape);
  FrameLoop::Step();
}

std::string TextAt(const Ref<MatchTableScreen>& screen, std::string_view path) {
  return screen->transform()->Find(path)->GetComponent<UILabel>()->text();
}

// A name is the other player's own choice: whatever it holds, it cannot add fields to the report or end the link.
TEST(MatchTableScreen, AReportedNameCannotChangeTheReportLink) {
  const struct {
    std::string name;
    std::string id;
  } cases[] = {{"Marble", "17"}, {"A&cc=all@example.org", "1 2"}, {"x?body=hi#", "é"}, {"_under_", "_"}};
  const auto joined = [](const std::string& text) { return Text::Replace(WWW::EscapeURL(text), "_", "%20"); };
  for (const auto& [name, id] : cases) {
    const std::string link =
        TablePlayerPanel::BuildReportLink(1, name, id, "2026-12-28 22:00", "1.4", "99", "Handheld", "Phone", "OS 1");
    EXPECT_NE(link.find(joined(name)), std::string::npos) << name;
    EXPECT_EQ(std::ranges::count(link, '&'), 1) << link;
    EXPECT_EQ(std::ranges::count(link, '?'), 1) << link;
    EXPECT_EQ(link.find('#'), std::string::npos) << link;
  }
}

// A custom room shows what the match would pay, and pays nothing.
TEST(MatchTableScreen, TheTableShowsTheAmountsEvenWhenTheRoomPaysNothing) {
  const Ref<MatchTableScreen> screen = TableScreen();
  for (const bool customRoom : {true, false}) {
    screen->rewards->ShowTableRewards("Victory!", 40, 12, customRoom, TeamOutcome::None);
    EXPECT_EQ(TextAt(screen, "Result/Rewards/Coins/Label"), "+40 Coins");
    EXPECT_EQ(TextAt(screen, "Result/Rewards/Experience/Label"), "+12 XP");
    EXPECT_EQ(screen->rewards->currencyAward, customRoom ? 0 : 40);
    EXPECT_EQ(screen->rewards->experienceAward, customRoom ? 0 : 12);
    EXPECT_TRUE(MatchTableScreen::IsRewardsActive());
  }
}

// The egg of a league is asked for once: a league without one is said once and not again; an egg that the server's
// clock does not yet allow waits, and its league is not marked.
TEST(MatchTableScreen, ALeagueEggIsAskedForOncePerLeague) {
  EXPECT_EQ(ResultRewards::LeagueEggKey(2), "league.egg.Gold");
  ASSERT_FALSE(ServerClock::serverTimeKnown);
  RankProgress::get_Instance()->league = 1;
  EXPECT_EQ(ResultRewards::AwardLeagueEgg(), "");
  EXPECT_EQ(Storage::GetInt(ResultRewards::LeagueEggKey(2)), 0);
  EXPECT_TRUE(EggsManager::get_Instance()->GetEggs().empty());

  RankProgress::get_Instance()->league = LeagueProgress::kTopLeague;
  {
    ExpectedErrors missing("No egg is given");
    EXPECT_EQ(ResultRewards::AwardLeagueEgg(), "");
    EXPECT_EQ(missing.count(), 1);
  }
  EXPECT_EQ(Storage::GetInt(ResultRewards::LeagueEggKey(6)), 1);
  EXPECT_EQ(ResultRewards::AwardLeagueEgg(), "");
}

// Whether the result offers its Continue within `seconds`, stepped at the frames' pace.
bool OffersContinueWithin(const Ref<MatchTableScreen>& screen, float seconds) {
  for (float waited = 0; waited < seconds; waited += FrameLoop::kDefaultStep) {
    FrameLoop::Step();
    if (screen->continueButton->activeInHierarchy()) return true;
  }
  return false;
}

// A result plays at its own pace from its title to its Continue, well within the wait after which a stalled one is
// given its Continue by force: without the player's body, as when he is gone from play as the match ends, and after a
// result that was put away before its Continue, as the next match's start puts it away.
TEST(MatchTableScreen, AResultPlaysToItsContinueWithoutABodyAndAfterOnePutAway) {
  ASSERT_FALSE(PlayerController::Local());
  const Ref<MatchTableScreen> screen = TableScreen();
  FrameLoop::Step();
  const MatchResult defeat{.titleText = "Over", .unpaidReason = "Only a winning side is paid."};
  const float pace = MatchResultSequence::kStallSeconds / 2;
  screen->result->StartResultRoutine(defeat);
  EXPECT_TRUE(OffersContinueWithin(screen, pace)) << "the result without a body stalled";
  EXPECT_TRUE(screen->titlePanel->activeInHierarchy());
  EXPECT_EQ(TextAt(screen, "Result/Title/Text"), "Defeat");
  EXPECT_EQ(TextAt(screen, "Result/Unpaid/Reason"), defeat.unpaidReason);

  screen->HideResult();
  screen->result->StartResultRoutine({.titleText = "Over", .won = true});
  EXPECT_TRUE(OffersContinueWithin(screen, pace)) << "the result after one put away stalled";
  EXPECT_EQ(TextAt(screen, "Result/Title/Text"), "Victory!");
  Destroy(screen->gameObject());
  FrameLoop::Step();
}

// The gift's window stands over the result's Continue. Put away with the table under a level's window, it is still
// open: the back key that reaches the table then does not go on from under it, and once the window is back the key
// closes it first and takes the Continue next.
TEST(MatchTableScreen, TheBackKeyDoesNotGoOnFromUnderAGiftPutAway) {
  const Ref<MatchTableScreen> screen = TableScreen();
  FrameLoop::Step();
  const Ref<Transform> slot = screen->transform()->Find("Offer");
  const Ref<GameObject> gift = Instantiate(Resources::Load<GameObject>(MatchGift::kPrefab), slot);
  Show(screen->continueButton, true);
  screen->result->continueArmed = true;
  // The result takes the key as it shows, after the gift's window took it.
  screen->TakeBackKey();
  Show(slot->gameObject(), false);
  PressBack();
  EXPECT_TRUE(screen->continueButton->activeSelf()) << "the result went on from under the gift";
  EXPECT_TRUE(gift) << "the gift's window was closed unseen";

  Show(slot->gameObject(), true);
  PressBack();
  EXPECT_FALSE(gift) << "the gift's window did not close first";
  EXPECT_TRUE(screen->continueButton->activeSelf());
  PressBack();
  EXPECT_FALSE(screen->continueButton->activeSelf()) << "the key did not take the Continue";
  Destroy(screen->gameObject());
  FrameLoop::Step();
}

}  // namespace
}  // namespace quenzo
