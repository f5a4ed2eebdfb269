// What a death in a match leads to, as the rules of play set it: a pickup dropped where the player fell, as often as
// the drop chance says and a gem as often as the gem's chance says, and the view of the killer for as long as its
// time, after which the player comes back.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/rooms/realtime_network.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/scene/game_time.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_spawner.h"
#include "game/match/network/pooled_bonus_pickup.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/screen_flash.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/quests/quest.h"
#include "game/progression/quests/quest_book.h"
#include "game/scene/cameras/screen_fader.h"
#include "protocol/game_modes.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"
#include "support/moves.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

class DeathJourney : public Journey {};

// A drop lies in no zone of the map's.
Ref<PooledBonusPickup> TheDrop() {
  for (const Ref<PooledBonusPickup>& item : NetworkSpawner::instance->get_Items()) {
    if (item->inUse && !item->taken && item->zoneIndex < 0) return item;
  }
  return nullptr;
}

TEST_F(DeathJourney, ADeathDropsAsOftenAsItsChanceAndTheKillerIsWatchedForItsTime) {
  const struct {
    int dropPercent, gemPercent;
    float viewSeconds;
    bool drops, gem;
  } cases[] = {{100, 100, 3, true, true}, {100, 0, 5, true, false}, {0, 100, 7, false, false}};
  for (const auto& rule : cases) {
    Play(TrainedProfile().StartingIn("Blank"), [&rule](Game& game) {
      const RulesOfPlay shipped = RulesOfPlay::Get();
      RulesOfPlay changed = shipped;
      changed.deathDropPercent = rule.dropPercent;
      changed.deathDropGemPercent = rule.gemPercent;
      changed.killerViewSeconds = rule.viewSeconds;
      RulesOfPlay::Use(changed);
      HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.Wait(1);
      // The room's gem is due: what falls may be one.
      RoomNetwork::room()->SetCustomProperties({{ConnectScreenController::SpecialBonusTimeKey, 0.0}});
      game.Step();
      ASSERT_TRUE(NetworkSpawner::IsSpecialBonusAvailable());
      const Ref<PlayerController> player = PlayerController::Local();
      player->damageIntake->EndSpawnProtection();
      // Who dealt the blow, as a player's hit records him: a figure a few steps away, which the view follows.
      const Ref<Transform> killer = GameObject::Create("Killer")->transform();
      killer->set_position(player->myTransform->TransformPoint({0, 0, 4}));
      player->death->killerRecord.body = killer;
      player->damageIntake->ReceiveDamage(1000, HitKind::Creature, 0, Vector3::zero, 0, "");
      game.WaitUntil("the death", [] { return PlayerController::Local()->get_IsDead(); }, 3);
      EXPECT_TRUE(player->screenFlash->IsShowing()) << "the screen did not flash at the death";
      game.WaitUntil("the killer's view", [] { return LocalPlayerFlags::Current().watchingKiller; }, 5);
      const float watchedFrom = Time::time();
      // The drop was made as he fell, before the view.
      const Ref<PooledBonusPickup> drop = TheDrop();
      EXPECT_EQ(static_cast<bool>(drop), rule.drops) << "at a chance of " << rule.dropPercent << " in a hundred";
      if (drop) EXPECT_EQ(drop->kind == PickupKind::Gem, rule.gem) << "a gem at " << rule.gemPercent;
      game.Wait(1.5f);  // Past the flash of the death.
      EXPECT_FALSE(player->screenFlash->IsShowing()) << "the death's flash stayed over the killer's view";
      game.Screenshot(rule.drops ? "death_killer_view_short" : "death_killer_view_long");
      game.WaitUntil("the next life", [] { return !PlayerController::Local()->get_IsDead(); }, rule.viewSeconds + 5);
      EXPECT_NEAR(Time::time() - watchedFrom, rule.viewSeconds, 0.5f) << rule.viewSeconds << " s of the killer";
      RulesOfPlay::Use(shipped);
    });
  }
}

// A fall in a match whitens the screen and lifts the body out of the map for the rules' seconds before the killer's
// view: with the shipped rules (half a second in, half held and half out; a rise of 0.75 s) and with longer ones.
TEST_F(DeathJourney, AFallsWhiteAndRiseLastTheRulesSecondsBeforeTheKillersView) {
  const struct {
    float fadeIn, hold, fadeOut, rise;
  } cases[] = {{0.5f, 0.5f, 0.5f, 0.75f}, {1, 1.5f, 1, 2.5f}};
  for (const auto& rule : cases) {
    Play(TrainedProfile().StartingIn("Blank"), [&rule](Game& game) {
      const RulesOfPlay shipped = RulesOfPlay::Get();
      RulesOfPlay changed = shipped;
      changed.deathFadeInSeconds = rule.fadeIn;
      changed.killerViewFadeHoldSeconds = rule.hold;
      changed.deathFadeOutSeconds = rule.fadeOut;
      changed.killerViewRiseSeconds = rule.rise;
      RulesOfPlay::Use(changed);
      HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.Wait(1);
      const Ref<PlayerController> player = PlayerController::Local();
      player->damageIntake->EndSpawnProtection();
      const Ref<Transform> killer = GameObject::Create("Killer")->transform();
      killer->set_position(player->myTransform->TransformPoint({0, 0, 4}));
      player->death->killerRecord.body = killer;
      const float fellAt = Time::time();
      player->damageIntake->ReceiveDamage(1000, HitKind::Creature, 0, Vector3::zero, 0, "");
      game.WaitUntil("the death", [] { return PlayerController::Local()->get_IsDead(); }, 3);
      EXPECT_TRUE(ScreenFader::get_IsFading()) << "the screen did not whiten at the fall";
      game.Wait(rule.fadeIn * 0.8f);
      game.Screenshot(fmt::format("fall_white_{}", rule.rise));
      game.WaitUntil("the killer's view", [] { return LocalPlayerFlags::Current().watchingKiller; }, rule.rise + 3);
      game.Screenshot(fmt::format("fall_killer_view_{}", rule.rise));
      EXPECT_NEAR(Time::time() - fellAt, rule.rise, 0.2f) << "the rise of " << rule.rise << " s";
      game.WaitUntil("the white's end", [] { return !ScreenFader::get_IsFading(); }, 10);
      EXPECT_NEAR(Time::time() - fellAt, rule.fadeIn + rule.hold + rule.fadeOut, 0.25f)
          << "the white of " << rule.fadeIn << " + " << rule.hold << " + " << rule.fadeOut << " s";
      RulesOfPlay::Use(shipped);
    });
  }
}

// A death by the player's own hand, and one that an armed revive keeps quiet, drop nothing even at a drop chance of a
// hundred in a hundred, and show no killer although one is known: the player comes back after his body has risen, at a
// spawn area, or where the revive was armed.
TEST_F(DeathJourney, ADeathByOwnHandOrUnderAnArmedReviveDropsNothingAndShowsNoKiller) {
  for (const bool revive : {false, true}) {
    Play(TrainedProfile().StartingIn("Blank"), [revive](Game& game) {
      const RulesOfPlay shipped = RulesOfPlay::Get();
      RulesOfPlay changed = shipped;
      changed.deathDropPercent = 100;
      RulesOfPlay::Use(changed);
      HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.Wait(1);
      const Ref<PlayerController> player = PlayerController::Local();
      player->damageIntake->EndSpawnProtection();
      const Ref<Transform> killer = GameObject::Create("Killer")->transform();
      killer->set_position(player->myTransform->TransformPoint({0, 0, 4}));
      player->death->killerRecord.body = killer;
      const Vector3 armedAt = player->myTransform->position();
      if (revive) {
        player->death->ArmRevive(false);
        player->myTransform->set_position(armedAt + Vector3(3, 0, 0));
        game.Step();
        player->damageIntake->ReceiveDamage(1000, HitKind::Creature, 0, Vector3::zero, 0, "");
      } else {
        player->death->KillSelf();
      }
      const char* way = revive ? "under an armed revive" : "by his own hand";
      game.WaitUntil("the death", [] { return PlayerController::Local()->get_IsDead(); }, 3);
      game.Step();
      EXPECT_FALSE(TheDrop()) << "a death " << way << " dropped a pickup";
      bool watched = false;
      game.WaitUntil(
          "the next life",
          [&watched] {
            watched = watched || LocalPlayerFlags::Current().watchingKiller;
            return !PlayerController::Local()->get_IsDead();
          },
          10);
      EXPECT_FALSE(watched) << "a death " << way << " showed the killer";
      if (revive) {
        EXPECT_LT(Vector3::Distance(player->myTransform->position(), armedAt), 0.5f) << "not revived where armed";
        EXPECT_FALSE(player->death->reviveArmed) << "the revive stayed armed";
      }
      RulesOfPlay::Use(shipped);
    });
  }
}

// A player who comes back while a menu is open, as one who paused, looked at the table or chatted while he was down,
// neither walks nor has his touch controls under it, and walks by the keys once he closes it, as one who never opened
// one does. Under the pause menu he comes back twice before he resumes.
TEST_F(DeathJourney, APlayerWhoComesBackUnderAMenuWalksOnceHeClosesIt) {
  struct Menu {
    const char* name;
    const char* opener;  // What he taps in play to open it; none for no menu at all.
    int deaths;
  };
  const Menu kMenus[] = {{"no menu", nullptr, 1},
                         {"the pause menu", "PointerButtons/Pause", 2},
                         {"the score table", "PointerButtons/Table", 1},
                         {"the chat", "PointerButtons/Chat", 1}};
  for (const Menu& menu : kMenus) {
    Play(TrainedProfile().StartingIn("Blank"), [&menu](Game& game) {
      HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.Wait(1);
      const Ref<PlayerController> player = PlayerController::Local();
      if (menu.opener) {
        game.Tap(menu.opener);
        game.WaitUntil(menu.name, [&] { return player->menus->IsAnyMenuOpen(); }, 3);
      }
      for (int death = 0; death < menu.deaths; ++death) {
        player->damageIntake->EndSpawnProtection();
        player->damageIntake->ReceiveDamage(1000, HitKind::Creature, 0, Vector3::zero, 0, "");
        game.WaitUntil("the death", [] { return PlayerController::Local()->get_IsDead(); }, 3);
        game.WaitUntil("the next life", [] { return !PlayerController::Local()->get_IsDead(); }, 10);
      }
      game.Wait(0.5f);
      const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
      ASSERT_TRUE(controls);
      if (menu.opener) {
        EXPECT_TRUE(player->menus->IsAnyMenuOpen()) << menu.name << " closed by itself";
        EXPECT_FALSE(controls->gameObject()->activeInHierarchy()) << "the touch controls under " << menu.name;
        const Vector3 from = Position();
        game.Hold(KeyCode::W);
        game.Wait(1);
        game.Release(KeyCode::W);
        EXPECT_LT(Vector3::Distance(Position(), from), 0.5f) << "the forward key walked under " << menu.name;
        if (menu.opener == std::string_view("PointerButtons/Pause")) {
          game.Tap("Resume");
        } else if (menu.opener == std::string_view("PointerButtons/Table")) {
          game.Tap("Table/Window/Close");
        } else {
          game.Back();
        }
        game.WaitUntil("the menu to close", [&] { return !player->menus->IsAnyMenuOpen(); }, 3);
      }
      game.Wait(0.5f);
      EXPECT_TRUE(controls->gameObject()->activeInHierarchy()) << "no touch controls after " << menu.name;
      game.TapTheView();
      const Vector3 from = Position();
      game.Hold(KeyCode::W);
      game.Wait(1.5f);
      game.Release(KeyCode::W);
      game.Screenshot(std::string("death_walk_after_") + menu.name);
      EXPECT_GT(Vector3::Distance(Position(), from), 1.5f) << "the forward key did not walk after " << menu.name;
    });
  }
}

// A player who falls with the pause menu, the score table or the chat open sees that menu over the world in every
// frame of the death's fade, as he had it: no frame is painted whole with the fade's white.
TEST_F(DeathJourney, AFallUnderAMenuLeavesTheMenuOverTheWorldInEveryFrame) {
  struct Menu {
    const char* name;
    const char* opener;
  };
  const Menu kMenus[] = {{"the pause menu", "PointerButtons/Pause"},
                         {"the score table", "PointerButtons/Table"},
                         {"the chat", "PointerButtons/Chat"}};
  for (const Menu& menu : kMenus) {
    Play(TrainedProfile().StartingIn("Blank"), [&menu](Game& game) {
      HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.Wait(1);
      const Ref<PlayerController> player = PlayerController::Local();
      game.Tap(menu.opener);
      game.WaitUntil(menu.name, [&] { return player->menus->IsAnyMenuOpen(); }, 3);
      player->damageIntake->EndSpawnProtection();
      player->damageIntake->ReceiveDamage(1000, HitKind::Creature, 0, Vector3::zero, 0, "");
      game.WaitUntil("the death", [] { return PlayerController::Local()->get_IsDead(); }, 3);
      ASSERT_TRUE(ScreenFader::get_IsFading()) << "the death did not fade the screen under " << menu.name;
      int frame = 0, whitest = 0;
      float worst = 0;
      while (ScreenFader::get_IsFading() && frame < 400) {
        game.Step();
        const Image picture = Display::Capture();
        int white = 0;
        for (const Color32& texel : picture.texels)
          white += texel.r > 235 && texel.g > 235 && texel.b > 235;
        const float share = static_cast<float>(white) / static_cast<float>(picture.texels.size());
        if (share > worst) {
          worst = share;
          whitest = frame;
          picture.SavePng(TestFolders::Screenshot(std::string("death_fade_whitest_under_") + menu.name));
        }
        ++frame;
      }
      EXPECT_FALSE(ScreenFader::get_IsFading()) << "the fade did not end under " << menu.name;
      EXPECT_LT(worst, 0.5f) << "frame " << whitest << " of the fade under " << menu.name << " was "
                             << static_cast<int>(worst * 100) << "% white";
      EXPECT_TRUE(player->menus->IsAnyMenuOpen()) << menu.name << " closed by itself";
    });
  }
}

// A player alone in the room who falls watches his killer under the notice that he is alone: the countdown to coming
// back, its caption and the offers stand clear of the notice, whose way out can still be pressed, on a wide screen and
// on a 4:3 one.
TEST_F(DeathJourney, TheKillersViewStandsClearOfTheNoticeOfAPlayerAlone) {
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
    TestProfile profile = TrainedProfile().StartingIn("Blank");
    profile.WithScreen(width, height);
    Play(profile, [&](Game& game) {
      HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.Wait(1);
      ASSERT_TRUE(game.Find("Alone/Panel")) << "the notice of a player alone is not up";
      game.LookAtScreen(fmt::format("alone_in_play_{}x{}", width, height));
      EXPECT_TRUE(Overlapping(game, {"Alone/Panel", "Slots"}).empty())
          << width << "x" << height << ": the notice of a player alone covers the weapon slots";
      const Ref<PlayerController> player = PlayerController::Local();
      player->damageIntake->EndSpawnProtection();
      const Ref<Transform> killer = GameObject::Create("Killer")->transform();
      killer->set_position(player->myTransform->TransformPoint({0, 0, 4}));
      player->death->killerRecord.body = killer;
      player->damageIntake->ReceiveDamage(1000, HitKind::Creature, 0, Vector3::zero, 0, "");
      game.WaitUntil("the killer's view", [] { return LocalPlayerFlags::Current().watchingKiller; }, 5);
      game.Wait(1.5f);
      ASSERT_TRUE(game.Find("Alone/Panel")) << "the notice of a player alone is not up";
      game.LookAtScreen(fmt::format("killer_view_alone_{}x{}", width, height));
      for (const char* part : {"Countdown", "Offers", "Watching", "Killer"}) {
        EXPECT_TRUE(Overlapping(game, {"Alone/Panel", part}).empty())
            << width << "x" << height << ": the notice and the killer's " << part << " cover one another";
      }
      EXPECT_TRUE(game.CanTap("Alone/Panel/Leave")) << game.WhyNotTappable("Alone/Panel/Leave");
    });
  }
}

// A player alone in the room with his pet, on a wide screen and on a 4:3 one: the notice that he is alone leaves the
// pet's picture and its bar their place beside the kill counter, and a quest's notice comes down whole, clear of the
// hearts, the status, the weapon slots, the pet and the notice that he is alone.
TEST_F(DeathJourney, ANoticeAndThePetStandClearOfTheNoticeOfAPlayerAlone) {
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
    TestProfile profile = TrainedProfile().StartingIn("Blank").Prepared([] {
      const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
      pets->AddPet("puppy");
      pets->SetSelection(pets->FindPetById("puppy")->id);
    });
    profile.WithScreen(width, height);
    Play(profile, [&](Game& game) {
      HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.WaitUntil("the pet's picture", [&] { return game.Find("PetStatus/Shown/Icon") != nullptr; }, 10);
      game.Wait(1);
      ASSERT_TRUE(game.Find("Alone/Panel")) << "the notice of a player alone is not up";
      const std::string screen = fmt::format("{}x{}", width, height);
      for (const char* part : {"PetStatus/Shown/Icon", "PetStatus/Shown/Health"}) {
        EXPECT_TRUE(Overlapping(game, {"Alone/Panel", part}).empty())
            << screen << ": the notice of a player alone covers " << part;
      }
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
      // Come down whole, to where it rests.
      game.Wait(1.5f);
      game.LookAtScreen("alone_with_notice_" + screen);
      const std::vector<std::string> overlaps = Overlapping(game, {"Notice", "Alone/Panel", "Health/Heart0", "Status",
                                                                   "Slots", "PetStatus/Shown/Icon", "KillsFreeForAll"});
      EXPECT_TRUE(overlaps.empty()) << screen << ": " << fmt::format("{}", fmt::join(overlaps, ", "));
      EXPECT_TRUE(OffTheScreen(game, {"Notice"}).empty()) << screen << ": the notice is cut at the screen's edge";
      EXPECT_TRUE(game.CanTap("Alone/Panel/Leave")) << game.WhyNotTappable("Alone/Panel/Leave");
    });
  }
}

// In co-op a death costs the points that the rule says, down to none; the player comes back at once.
TEST_F(DeathJourney, ADeathInCoopCostsThePointsOfItsRule) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    const RulesOfPlay shipped = RulesOfPlay::Get();
    HostOnlineMatch(game, GameMode::kCoop, "GloomGarden");
    EnterPlay(game);
    const struct {
      int deathPoints, scoreBefore, scoreAfter;
    } cases[] = {{1000, 1500, 500}, {200, 1500, 1300}, {1000, 600, 0}};
    for (const auto& rule : cases) {
      RulesOfPlay changed = shipped;
      changed.coopDeathPoints = rule.deathPoints;
      RulesOfPlay::Use(changed);
      game.WaitUntil(
          "a life", [] { return PlayerController::Local() && !PlayerController::Local()->get_IsDead(); }, 10);
      game.Wait(1);
      const Ref<MatchNetworkPlayer> record = ItemManager::sharedManager->myNetworkPlayer;
      record->SetScore(rule.scoreBefore);
      PlayerController::Local()->damageIntake->EndSpawnProtection();
      PlayerController::Local()->damageIntake->ReceiveDamage(1000, HitKind::Creature, 0, Vector3::zero, 0, "");
      game.WaitUntil("the death", [] { return PlayerController::Local()->get_IsDead(); }, 3);
      game.Wait(0.5f);
      EXPECT_EQ(record->GetScore(), rule.scoreAfter) << rule.deathPoints << " points a death";
    }
    RulesOfPlay::Use(shipped);
  });
}

// A player who leaves a co-op match within its grace, as the game going to the background leaves it, keeps his league
// points as they were; after it, the match counts.
TEST_F(DeathJourney, LeavingWithinTheGraceOfItsRuleLeavesTheLeagueAlone) {
  const struct {
    float graceSeconds;
    bool counts;
  } cases[] = {{1000, false}, {0, true}};
  for (const auto& rule : cases) {
    Play(TrainedProfile().StartingIn("Blank"), [&rule](Game& game) {
      RulesOfPlay changed = RulesOfPlay::Get();
      changed.leaveGraceSeconds = rule.graceSeconds;
      changed.leagueLossLeastSeconds = 0;
      RulesOfPlay::Use(changed);
      HostOnlineMatch(game, GameMode::kCoop, "GloomGarden");
      EnterPlay(game);
      game.Wait(2);
      ItemManager::sharedManager->myNetworkPlayer->SetScore(100);
      ASSERT_TRUE(LeagueProgress::get_Instance());
      const int points = LeagueProgress::get_Points();
      PlayerController::Local()->OnAppSuspendChanged(true);
      EXPECT_EQ(LeagueProgress::get_Points() != points, rule.counts)
          << "a leave after " << PlayerController::Local()->totalPlayTime << " s, with " << rule.graceSeconds
          << " s of grace";
    });
  }
}

}  // namespace
}  // namespace quenzo
