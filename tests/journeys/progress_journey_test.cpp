/*
 * Checks what a player builds up over time: levels and their rewards, league points, premium
 * periods, skins and capes, worn items and the newcomer's boost. Most scripts start in the "Blank"
 * scene and call the game's classes directly, while a few go through the menu with taps and read
 * its labels. What must outlast a restart is tested by playing one profile more than once in a
 * test: an earlier script or a preparation changes the saved state, and a later launch reads it
 * back. PassTime moves the clock between launches.
 */
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/json_utility.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/rewards/level_up_card.h"
#include "game/items/wear/wear_tags.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/config/remote_settings.h"
#include "game/online/profile/profile_window.h"
#include "game/online/web/web_requests.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/experience_view.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_memento.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

// 86,400 seconds, the unit in which the spans for PassTime are written.
constexpr double kDay = 24 * 60 * 60;

class ProgressJourney : public Journey {
 protected:
  // The test framework builds a new fixture for each test, so a level or preparation set on this
  // profile stays within its test.
  TestProfile profile = TrainedProfile().StartingIn("Blank");
};

// A level's reward stands at the level less one: for level 5 at index 4. The whole balance is
// compared, so this suits a profile that starts with no coins or gems, and a second payment would
// show as a larger sum.
void ExpectLevelPaidOnce(Game& game, int level) {
  EXPECT_EQ(PlayerExperience::Instance->get_CurrentLevel(), level);
  EXPECT_EQ(game.Coins(), PlayerExperience::coinRewards()[level - 1]);
  EXPECT_EQ(game.Gems(), PlayerExperience::gemRewards()[level - 1]);
}

TEST_F(ProgressJourney, AHugeAwardGainsOneLevelAndPaysOnce) {
  profile.WithLevel(4);
  Play(profile, [](Game& game) {
    PlayerExperience::SetLevelBarVisibleIfPresent(true);
    PlayerExperience::Instance->AddExperience(100'000);
    // The award from level 4 is cut off 5 short of the next threshold, whatever is left of the
    // 100,000, so it cannot carry the player through two levels.
    EXPECT_EQ(PlayerExperience::Instance->get_Experience(), PlayerExperience::experienceThresholds()[5] - 5);
    game.WaitUntil("the window", [] { return ExperienceController::Instance->get_IsLevelUpWindowShown(); });
    game.Wait(1);
    game.Screenshot("level_up");
    // Signed out of both services with neither gift taken: the share panel offers both sign-ins and the gift.
    EXPECT_TRUE(game.Sees("Sign in for 10 gems"));
    EXPECT_TRUE(game.CanTap("1SocialLogin"));
    EXPECT_TRUE(game.CanTap("2MicroblogLogin"));
    EXPECT_FALSE(game.CanTap("3SocialRelogin"));
    EXPECT_FALSE(game.CanTap("Post"));
    ExperienceController::Instance->view->GetOpenWindow()->Close();
    EXPECT_FALSE(ExperienceController::Instance->view->IsAnyWindowOpen());
    ExpectLevelPaidOnce(game, 5);
  });
  Play(profile, [](Game& game) { ExpectLevelPaidOnce(game, 5); });
}

// The menu's balances hold still while the level-up window announces what it pays, and take it in as it closes.
TEST_F(ProgressJourney, TheBalancesTakeInALevelsRewardAsItsWindowCloses) {
  // Both balances start above zero, so a label that holds still can be told from one that was
  // reset.
  Play(TrainedProfile().WithLevel(4).WithCoins(40).WithGems(12), [](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    PlayerExperience::Instance->AddExperience(100'000);
    game.WaitUntil("the window", [] { return ExperienceController::Instance->get_IsLevelUpWindowShown(); });
    game.Wait(2);
    game.Screenshot("level_up_menu");
    EXPECT_EQ(game.TextOf("Balances/Coins/Label"), "40");
    EXPECT_EQ(game.TextOf("Balances/Gems/Label"), "12");
    game.Tap("Continue");
    game.Wait(1.5f);
    EXPECT_EQ(game.TextOf("Balances/Coins/Label"), std::to_string(40 + PlayerExperience::coinRewards()[4]));
    EXPECT_EQ(game.TextOf("Balances/Gems/Label"), std::to_string(12 + PlayerExperience::gemRewards()[4]));
  });
}

// With the server's bonus for level 2, the first Continue turns to the bonus and the second closes; the next level's
// window opens on its own page again.
TEST_F(ProgressJourney, TheLevelTwoBonusShowsOnceAndTheNextLevelOpensOnItsOwnPage) {
  profile.WithLevel(1);
  Play(profile, [](Game& game) {
    RemoteSettings::LevelUpBonusEnabled = true;
    RemoteSettings::LevelUpBonusCoins = 30;
    RemoteSettings::LevelUpBonusGems = 3;
    // Looks the window up anew at each call, since the two levels may open different ones; the
    // result is used without a check, so onPage needs an open window.
    const auto window = [] { return ExperienceController::Instance->view->GetOpenWindow(); };
    const auto onPage = [&](const char* page) { return window()->transform()->Find(page)->gameObject()->activeSelf(); };
    // A huge award gains a single level, so the rounds go from 1 to 2 and then from 2 to 3.
    for (const int level : {2, 3}) {
      PlayerExperience::Instance->AddExperience(100'000);
      game.WaitUntil("the window", [] { return ExperienceController::Instance->get_IsLevelUpWindowShown(); });
      EXPECT_TRUE(onPage("LevelPage"));
      EXPECT_FALSE(onPage("BonusPage"));
      game.Tap("Continue");
      // On level 3 this branch is skipped, and a bonus page shown again would keep the window open
      // and run out the wait below.
      if (level == 2) {
        game.Wait(1.5f);
        EXPECT_TRUE(onPage("BonusPage"));
        game.Screenshot("level_up_bonus");
        game.Tap("Continue");
      }
      // The old window must be gone before the next award, or the next round's wait would be met
      // by it.
      game.WaitUntil("the window to close", [] { return !ExperienceController::Instance->view->IsAnyWindowOpen(); });
    }
    EXPECT_EQ(PlayerExperience::Instance->get_CurrentLevel(), 3);
  });
}

TEST_F(ProgressJourney, ALevelUpThatWasCutShortIsPaidAtTheNextStart) {
  // The script adds no experience, so level 5 and its reward must come from the start itself, out
  // of the saved values. The second launch expects the same balances, so nothing is paid twice.
  profile.WithLevel(4, 1000);
  for (int launch = 0; launch < 2; ++launch) {
    Play(profile, [](Game& game) { ExpectLevelPaidOnce(game, 5); });
  }
}

TEST_F(ProgressJourney, WinsAndLossesMoveTheLeague) {
  Play(profile, [](Game&) {
    const Ref<LeagueProgress> league = LeagueProgress::get_Instance();
    EXPECT_EQ(league->ApplyMatchResult(10, 0, false, 1.5f).get_PointsGained(), 32);
    EXPECT_TRUE(league->ApplyMatchResult(10, 0, false, 1.5f).get_IsPromoted());
    const LeagueChange loss = league->ApplyMatchResult(10, 9, false, 1.5f);
    EXPECT_EQ(loss.get_PointsGained(), -8);
    EXPECT_FALSE(loss.get_IsDemoted());
    // The loss can be taken back once: 32 + 32 - 8 + 8 leaves 64, and the second call adds
    // nothing, as the points read after the restart show.
    league->RefundPendingLoss();
    league->RefundPendingLoss();
    EXPECT_EQ(LeagueChange(5, 0, 3000).get_ProgressAfter(), 1);
  });
  Play(profile, [](Game&) {
    EXPECT_EQ(LeagueProgress::get_Points(), 64);
    EXPECT_EQ(LeagueProgress::get_Instance()->step, 1);
  });
}

// The menu's league plate follows the points, with the way to the next league under it, and opens the profile on its
// leagues page, which tells that way once and goes back to the profile.
TEST_F(ProgressJourney, TheMenusLeaguePlateOpensTheLeaguesOfTheProfile) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    EXPECT_TRUE(game.Sees("Timber League III"));
    LeagueProgress::get_Instance()->AddPoints(500);
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("Iron League II"));
    EXPECT_TRUE(game.Sees("500"));
    EXPECT_EQ(game.TextOf("League/Plate/RankBar/Label"), "500 / 760");
    game.Screenshot("menu_league");

    game.Tap("Iron League II");
    const auto onPage = [&](const std::string& page) {
      const Ref<GameObject> shown = game.Find("Body/" + page);
      return ProfileWindow::get_Instance()->get_IsOpen() && shown && shown->activeInHierarchy();
    };
    game.WaitUntil("the leagues page", [&] { return onPage("Leagues"); });
    game.Wait(1.5f);
    EXPECT_FALSE(onPage("Main"));
    std::vector<std::string> progress;
    // Visible labels that carry the target of 760 are gathered, and the list must equal a single
    // entry, so a second telling on the page fails as much as none. The page writes it without the
    // spaces used on the menu's plate.
    for (const Ref<UILabel>& label : game.Find("Body/Leagues")->GetComponentsInChildren<UILabel>()) {
      if (label->isVisible() && Text::Contains(label->text(), "760")) progress.push_back(label->text());
    }
    EXPECT_EQ(progress, std::vector<std::string>{"500/760"});
    game.Screenshot("profile_leagues");
    game.Tap("Leagues/Back");
    game.WaitUntil("the profile's own page", [&] { return onPage("Main"); });
    // The profile's own plate leads there too.
    game.Tap("Iron League II");
    game.WaitUntil("the leagues page again", [&] { return onPage("Leagues"); });
  });
}

TEST_F(ProgressJourney, PremiumPeriodsRunInTurnAndExpire) {
  // Two paid periods whose dates were lost.
  profile.Prepared([] { Storage::SetString(PremiumAccount::kQueueKey, "0,1"); });
  Play(profile, [](Game&) {
    EXPECT_EQ(PremiumAccount::get_Instance()->get_RewardFactor(), 2);
    EXPECT_EQ(PremiumAccount::get_Instance()->GetTimeLeftText(), "Days: 4");
  });
  // Ten days are more than the 4 left, yet the three-day period is running afterwards: a waiting
  // period does not run out while the one before it lapses, but starts when the game next takes it
  // up.
  PassTime(10 * kDay);
  Play(profile, [](Game& game) {
    game.Wait(2);
    EXPECT_EQ(PremiumAccount::GetRunningKind(), PremiumAccount::kThreeDays);
  });
  // Four days outlast the three of the last period, so the factor falls from 2 to 1 and the notice
  // becomes due.
  PassTime(4 * kDay);
  Play(profile, [](Game& game) {
    game.Wait(2);
    EXPECT_EQ(PremiumAccount::get_Instance()->get_RewardFactor(), 1);
    EXPECT_TRUE(PremiumAccount::get_ExpiredNoticePending());
  });
}

TEST_F(ProgressJourney, PaintedSkinsSurviveADamagedSaveAndARestart) {
  Play(profile, [](Game&) {
    SkinsStore::SelectSkin(SkinsStore::SaveCustomSkin("First", Create<Texture2D>(64, 32)));
    // The saved images are spoilt while the store is running. The next save has to write the first
    // skin out again from what the store holds, or the restart would not find two.
    PlayerPrefs::SetString(SkinsStore::keySkinPngs, "damaged");
    SkinsStore::SaveCustomSkin("Second", Create<Texture2D>(64, 32));
  });
  Play(profile, [](Game&) {
    SkinsStore::RefreshSkinNames();
    EXPECT_EQ(SkinsStore::customSkinIds.size(), 2u);
    EXPECT_EQ(SkinsStore::skinNames.at(SkinsStore::selectedSkinId), "First");
    // Deleting the skin in use must not leave the selection on a missing id; it falls back to the
    // default.
    SkinsStore::DeleteCustomSkin(SkinsStore::selectedSkinId);
    EXPECT_EQ(SkinsStore::selectedSkinId, SkinsStore::DefaultSkinId);
    EXPECT_EQ(ItemSkinCatalogue::GetPurchasable().size(), 2u);
  });
}

// The first start's import of older saves leaves a cape that the player painted as it was.
TEST_F(ProgressJourney, APaintedCapeOutlivesTheImportOfOlderSaves) {
  // Static so that both lambdas reach it without a capture: the preparation fills it before the
  // script reads it.
  static std::string painted;
  profile.Prepared([] {
    const Ref<Texture2D> cape = Create<Texture2D>(12, 16);
    cape->SetPixel(3, 4, Color::red);
    painted = SkinsStore::TextureToBase64Png(cape);
    PlayerPrefs::SetString(SkinsStore::keyCape, JsonUtility::ToJson(CapeMemento{123, painted}));
  });
  Play(profile, [](Game&) {
    const auto cape = WebRequests::FromJsonOrDefault<CapeMemento>(PlayerPrefs::GetString(SkinsStore::keyCape));
    // The odd value of 123 would change if the import wrote the cape anew, even with the same
    // picture.
    EXPECT_EQ(cape.ticks, 123);
    EXPECT_EQ(cape.png, painted);
    EXPECT_EQ(SkinsStore::customCapeTexture->GetPixel(3, 4), Color::red);
  });
}

TEST_F(ProgressJourney, AnOldSaveKeepsItsSelectionAndSkipsABadSkin) {
  profile.Prepared([] {
    PlayerPrefs::SetString(SkinsStore::keySkinNames, R"({"1":"Old","2":"Bad"})");
    // Images belong to names by key, not by order. The asterisk is not a Base64 character, so skin
    // 2 cannot be decoded and is left out.
    PlayerPrefs::SetString(SkinsStore::keySkinPngs, R"({"2":"*","1":""})");
    PlayerPrefs::SetString(SkinsStore::keySelectedSkin, "skin_scout");
  });
  Play(profile, [](Game&) {
    EXPECT_EQ(SkinsStore::selectedSkinId, "skin_scout");
    ASSERT_EQ(SkinsStore::customSkinIds.size(), 1u);
    // The skin that stays has an id of 18 characters in place of its old key of one.
    EXPECT_EQ(SkinsStore::customSkinIds[0].size(), 18u);
  });
}

// Every stock skin on the figure, side by side, as a sheet to look at. Each figure wears its own texture.
TEST_F(ProgressJourney, TheSheetOfTheStockSkinsOnTheFigure) {
  Play(profile, [](Game& game) {
    constexpr int kColumns = 9;
    constexpr float kSpacing = 1.6f;
    const Ref<GameObject> eye = GameObject::Create("SheetCamera");
    eye->set_tag("MainCamera");
    const Ref<Camera> camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 4.4f;
    camera->backgroundColor = Color(0.55f, 0.75f, 0.95f, 1);
    eye->transform()->set_position({0, 0, -20});
    const std::vector<std::string>& ids = SkinsStore::stockSkinIds;
    // Two rows of 9 hold 18 figures, and indexes from 9 on share the second row, so a nineteenth
    // would land on top of the tenth.
    ASSERT_EQ(ids.size(), 17u);
    for (size_t index = 0; index < ids.size(); ++index) {
      // Centres the columns on zero: index 0 gives -4 and x -6.4, index 8 gives 4 and x 6.4. Index
      // 10 is column 1 of the second row, which gives -3 and x -4.8.
      const float column = static_cast<float>(index % kColumns) - (kColumns - 1) / 2.f;
      const float row = index < kColumns ? 0.6f : -2.6f;
      const Ref<Transform> figure =
          SkinsStore::CreateSkinPreviewModel(ids[index], 0, nullptr, {column * kSpacing, row, 0}, Vector3::one);
      ASSERT_TRUE(figure) << ids[index];
      const Ref<Texture2D> texture = SkinsStore::skinTextures.at(ids[index]);
      EXPECT_EQ(texture->width(), SkinsStore::kSkinWidth) << ids[index];
      for (const Ref<Renderer>& part : figure->GetComponentsInChildren<Renderer>())
        EXPECT_EQ(part->material()->mainTexture, texture) << ids[index] << " " << part->name();
    }
    game.Wait(0.3f);
    game.Screenshot("stock_skins_sheet");
  });
}

// A skin prize is a priced skin not yet owned, never one that a rank unlocks; with all of those owned there is none.
TEST_F(ProgressJourney, ASkinPrizeIsAnUnownedPricedSkinThatNoRankHolds) {
  Play(profile, [](Game&) {
    std::vector<std::string> prizes;
    for (const std::string& id : SkinsStore::pricedSkinIds) {
      if (std::ranges::count(SkinsStore::rankGatedSkinIds, id) == 0) prizes.push_back(id);
    }
    ASSERT_GE(prizes.size(), 2u);
    // Leaves the last prize unowned: with three, indexes 0 and 1 are marked. Writing the test as a
    // sum keeps the unsigned size from wrapping round on an empty list.
    for (size_t owned = 0; owned + 1 < prizes.size(); ++owned)
      Storage::SetInt(prizes[owned], 1, true);
    // With one candidate left a random draw has no choice, so repeated draws must agree; a single
    // one could hit it by luck.
    for (int draw = 0; draw < 5; ++draw)
      EXPECT_EQ(SkinsStore::PickRandomUnownedSkin(), prizes.back());
    Storage::SetInt(prizes.back(), 1, true);
    EXPECT_EQ(SkinsStore::PickRandomUnownedSkin(), "");
  });
}

// The armoury's shelf of skins sells the stock skins for their price; a bought one is the player's to wear.
TEST_F(ProgressJourney, TheArmourysSkinShelfSellsAStockSkin) {
  // The coins are added to a copy, which leaves the fixture's own profile as it was.
  Play(TestProfile(profile).WithCoins(100), [](Game& game) {
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
    ArmouryVisibility::SetLobbyShown(true);
    game.Wait(0.2f);
    game.Tap("Gear");
    game.Tap("Skin");
    game.Tap("Field Medic");
    game.Wait(0.5f);
    game.Screenshot("armoury_stock_skins");
    EXPECT_FALSE(SkinsStore::IsSkinOwned("skin_medic"));
    game.Tap("Buy");
    EXPECT_TRUE(SkinsStore::IsSkinOwned("skin_medic"));
    EXPECT_EQ(game.Coins(), 100 - SkinsStore::definitions.at("skin_medic").price);
    // A count of one shows both that the bought skin can be chosen and that it is not listed
    // twice.
    EXPECT_EQ(std::ranges::count(SkinsStore::ListSelectableSkinIds(), "skin_medic"), 1);
  });
}

TEST_F(ProgressJourney, WornItemsCountExceptInLastPlayerStanding) {
  Play(profile, [](Game&) {
    Storage::SetString(ItemStorageKeys::get_WornHatKey(), WearTags::PirateHat);
    Storage::SetString(ItemStorageKeys::get_WornBootsKey(), WearTags::TrooperBoots[2]);
    EXPECT_FLOAT_EQ(EquippedItems::GetJumpMultiplier(), 1.2f);
    // The items stay worn; the multiplier follows the mode's flags at the time of the call, so the
    // same hat and boots now count for nothing.
    ModeFlags::Current().isLastStanding = true;
    EXPECT_EQ(EquippedItems::GetJumpMultiplier(), 1);
  });
}

// The mild boost of a newcomer's last matches is saved with them.
TEST_F(ProgressJourney, ALateBoostOutlivesARestart) {
  // Written as raw JSON: state 7 must load as LateBoost, and boostKind 1 must give factors of 1.2.
  profile.Prepared([] { Storage::SetString("rating.state", R"({"state": 7, "boostKind": 1})"); });
  for (int launch = 0; launch < 2; ++launch) {
    Play(profile, [](Game&) {
      MatchRating& rating = MatchRating::get_Instance();
      EXPECT_EQ(rating.state, MatchRating::State::LateBoost);
      EXPECT_FLOAT_EQ(rating.damageFactor, 1.2f);
      EXPECT_FLOAT_EQ(rating.defenceFactor, 1.2f);
      rating.OnTrainingFinished();  // Saves the state as it is.
    });
  }
}

TEST_F(ProgressJourney, ANewcomerIsBoostedUntilTheTrainingEnds) {
  Play(FreshProfile().StartingIn("Blank"), [](Game&) {
    // A reference to the shared instance, so the change made through TrainingState is seen here
    // without fetching it again.
    MatchRating& rating = MatchRating::get_Instance();
    EXPECT_FLOAT_EQ(rating.damageFactor, 1.4f);
    TrainingState::MarkTrainingFinished();
    EXPECT_EQ(rating.state, MatchRating::State::Settling);
    EXPECT_EQ(rating.damageFactor, 1);
  });
}

}  // namespace
}  // namespace quenzo
