// Whole networked matches, several players each in a process of their own, against the real server.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/animation/animation.h"
#include "engine/device/ad_kit.h"
#include "engine/device/player_prefs.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_settings.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/net/rooms/room.h"
#include "engine/net/session/session.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/text/text_mesh.h"
#include "engine/ui/ui_basic_sprite.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/localization/localizer.h"
#include "game/match/deployables/rotating_turret.h"
#include "game/match/enemies/networked_enemy_host.h"
#include "game/match/flags/capture_flag.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/world_marker.h"
#include "game/match/maps/map_entry.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/modes/capture_point.h"
#include "game/match/modes/capture_score_controller.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/modes/duel_figures.h"
#include "game/match/modes/duel_panel.h"
#include "game/match/modes/match_timer.h"
#include "game/match/modes/team_side.h"
#include "game/match/movement/first_person_movement.h"
#include "game/match/movement/follow_camera.h"
#include "game/match/movement/follow_target.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_ball.h"
#include "game/match/network/network_spawner.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/network/participant_spawning.h"
#include "game/match/network/pooled_bonus_pickup.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/held_item.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/name_tag.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/player_parts/name_plate.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/online/config/config_store.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rating/match_rating.h"
#include "game/scene/effects/effect_pools_holder.h"
#include "game/scene/effects/effect_ring.h"
#include "game/scene/effects/pooled_effect.h"
#include "game/scene/props/networked_crate.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class MatchJourney : public Journey {
 protected:
  static TestProfile Veteran() { return TrainedProfile().StartingIn("Blank"); }
};

Ref<PlayerController> Other() {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && !player->isMine) return player;
  }
  return nullptr;
}

void WaitForEveryone(Game& game, size_t players) {
  game.WaitUntil("everyone's body", [&] {
    return MatchSceneInitializer::players.size() == players && MatchSceneInitializer::networkPlayers.size() == players;
  });
}

void HoldFire(bool held) {
  Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  if (!controls) controls = GameObject::CreateDormant("Controls")->AddComponent<TouchControls>();
  controls->fireRequested = held;
}

// The first spawn area of the map, which is clear of walls and faces open ground.
Ref<Transform> Clearing() {
  return GameObject::FindGameObjectsWithTag("PlayerSpawn").at(0)->transform();
}

// The victim's own device stands it in the clearing.
void StandInTheClearing(Game& game) {
  PlayerController::Local()->myTransform->set_position(Clearing()->position());
  PlayerController::Local()->myTransform->set_rotation(Clearing()->rotation());
  game.Wait(0.5f);
}

// Stands a few metres in front of the other player, facing it, and fires until it falls.
void ShootDown(Game& game, const Ref<PlayerController>& victim, float metres = 4) {
  game.WaitUntil("the other in the clearing",
                 [&] { return Vector3::Distance(victim->myTransform->position(), Clearing()->position()) < 0.5f; });
  const Ref<PlayerController> me = PlayerController::Local();
  const Vector3 target = victim->myTransform->position();
  const Vector3 place = target + Clearing()->forward() * metres;
  me->myTransform->set_position(place);
  me->myTransform->set_rotation(Quaternion::LookRotation(Vector3(target.x - place.x, 0, target.z - place.z)));
  me->playerCamera->transform()->set_localRotation(Quaternion::identity);
  game.Wait(0.2f);
  game.Screenshot("match_fight");
  const int before = me->tallies.get_KillCount();
  HoldFire(true);
  game.WaitUntil("the kill", [&] { return me->tallies.get_KillCount() > before; }, 20);
  HoldFire(false);
}

// What a table says about everyone, in one line that every player can compare.
std::string Standings() {
  const ResultTable& table = ItemManager::sharedManager->myNetworkPlayer->resultTable;
  std::string line;
  for (const auto& side : table.sides) {
    for (const ResultRow& row : side)
      line += fmt::format("{}:{}/{} ", row.name, row.kills, row.score);
  }
  return line;
}

// One player kills another twice; both play on until the clock ends the match for both.
struct Duel {
  int mode = GameMode::kFreeForAll;
  bool local = false;  // On the local network, rather than in a room.
  bool teams = false;  // The table's Play chooses each side.
  protocol::LinkConditions link;
};

void EnterMatch(Game& game, const Duel& duel, bool host) {
  NetworkSettings::conditions = duel.link;
  if (duel.local) {
    host ? HostLanMatch(game, duel.mode) : JoinLanMatch(game, duel.mode);
  } else {
    host ? HostOnlineMatch(game, duel.mode) : JoinOnlineMatch(game, duel.mode);
  }
  EnterPlay(game);
  WaitForEveryone(game, 2);
}

// Kills the guest twice, which reaches the least score that pays.
void PlayTheKiller(Game& game, const Duel& duel) {
  EnterMatch(game, duel, true);
  const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
  // An egg that hatches after three wins counts this one.
  const std::shared_ptr<Egg> egg = EggsManager::get_Instance()->AddEggById("victory_egg");
  ASSERT_TRUE(egg && egg->get_HatchKind() == EggHatchKind::Wins);
  for (const std::string round : {"1", "2"}) {
    game.AwaitCue("standing " + round);
    ShootDown(game, Other());
    if (round == "1") {
      // The kill shows in the message feed, and its points under the crosshair.
      const Ref<Transform> hud = MatchHud::Instance->transform();
      game.WaitUntil("the kill in the feed", [&] { return hud->Find("Main/Feed/Line0")->gameObject()->activeSelf(); });
      EXPECT_TRUE(hud->Find("Main/AnnouncerLines/Line0")->gameObject()->activeSelf());
      // The player's own chat line shows green on the HUD.
      PlayerController::Local()->feed->SendChatMessage("good game", false, "");
      game.WaitUntil("the chat line", [&] { return hud->Find("Main/Chat/Row0")->gameObject()->activeSelf(); });
      const Ref<UILabel> line = hud->Find("Main/Chat/Row0/Text")->GetComponent<UILabel>();
      EXPECT_NE(line->text().find("good game"), std::string::npos);
      EXPECT_EQ(line->color(), Color(0, 1, 0.15f, 1));
      game.Screenshot("match_kill_feed");
    }
    game.Cue("killed " + round);
  }
  game.WaitUntil("the score to go out", [&] { return me->kills == 2 && me->score >= 50; });
  // The HUD counts the kills beside the hearts.
  const Ref<Transform> kills =
      MatchHud::Instance->transform()->Find("Main/ModeExtras/Kills" + GameMode::Name(duel.mode));
  ASSERT_TRUE(kills && kills->gameObject()->activeInHierarchy());
  game.WaitUntil(
      "the kills on the HUD", [&] { return kills->Find("Value")->GetComponent<UILabel>()->text() == "2"; }, 2);
  const int coins = game.Coins();
  game.WaitUntil("the end", [&] { return me->matchEnded; }, 300);
  EXPECT_EQ(me->keptKills, 2);
  EXPECT_EQ(me->resultTable.localPlace, 0);
  // A match in a room is rated, two kills and no death, and the win moves the league, as the result shows.
  EXPECT_EQ(MatchRating::get_Instance().ComputeRatio(), duel.local ? 0 : 2);
  if (!duel.local) {
    EXPECT_GT(LeagueProgress::get_Points(), 0);
    game.WaitUntil("the league's result", [&] {
      const Ref<GameObject> result = game.Find("Result/League");
      return result && result->activeInHierarchy();
    });
    game.Wait(3);
    game.Screenshot(duel.teams ? "match_result_league_teams" : "match_result_league");
  }
  EXPECT_EQ(egg->state.wins, 1);
  if (duel.teams) EXPECT_EQ(me->winningTeam, me->previousTeam);
  if (MatchTableScreen::instance && me->rewardCoins > 0) {
    game.WaitUntil("the reward", [&] { return game.Coins() == coins + me->rewardCoins; }, 90);
    game.Wait(5);
    EXPECT_EQ(game.Coins(), coins + me->rewardCoins);
  }
  game.Cue("host standings", Standings());
  game.Cue("host rewards", fmt::format("{} {}", me->rewardCoins, me->rewardExperience));
}

// A burst of the hits on players that plays about the local player's own body, where his eyes are.
bool AHitBurstsOnMe() {
  const Ref<EffectRing> ring = EffectPoolsHolder::instance ? EffectPoolsHolder::instance->ringDefault : nullptr;
  const Ref<PlayerController> me = PlayerController::Local();
  if (!ring || !me) return false;
  for (const Ref<PooledEffect>& burst : ring->GetComponentsInChildren<PooledEffect>(true)) {
    Vector3 apart = burst->transform()->position() - me->myTransform->position();
    apart.y = 0;
    if (burst->gameObject()->activeInHierarchy() && apart.magnitude() < 1) return true;
  }
  return false;
}

// The killer's shots, which his device tells this one of, play their clip on his copy's weapon.
bool AShotPlaysOnTheOthersWeapon() {
  const Ref<PlayerController> other = Other();
  const Ref<ItemPrefab> weapon = other ? other->heldItem->ActiveWeapon() : nullptr;
  const Ref<Animation> animation = player_support::AnimationOf(weapon);
  if (!animation) return false;
  return animation->IsPlaying(WeaponClips::kShoot) || animation->IsPlaying(WeaponClips::kShootFirstBarrel) ||
         animation->IsPlaying(WeaponClips::kShootSecondBarrel);
}

// Two kills in a row: over the killer's head his copy shows the badge of his streak for a few seconds.
void SeeTheStreakBadge(Game& game, const Duel& duel) {
  const Ref<Transform> badge = Other()->myTransform->Find("StreakBadge/Picture");
  ASSERT_TRUE(badge);
  game.WaitUntil("the killer's streak badge", [&] { return badge->gameObject()->activeInHierarchy(); }, 5);
  EXPECT_EQ(Other()->tallies.killStreak, 2);
  EXPECT_TRUE(badge->GetComponent<Renderer>()->material()->mainTexture);
  if (!duel.local) {
    // Once the flash of the death has faded.
    game.WaitUntil("the killer's view", [] { return FollowTarget::instance->IsFollowing(); }, 2);
    game.Wait(1.5f);
    EXPECT_TRUE(badge->gameObject()->activeInHierarchy());
    game.Screenshot("match_streak_badge");
  }
  game.WaitUntil("the badge to go", [&] { return !badge->gameObject()->activeInHierarchy(); }, 5);
}

void PlayTheVictim(Game& game, const Duel& duel) {
  // A weapon lent for three matches: a match in a room counts, a local game does not.
  WeaponTrials::Instance->GrantTrialItem("ranger");
  WeaponTrials::Instance->trialItems.at("ranger").remainingMatches = 3;
  EnterMatch(game, duel, false);
  const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
  for (const std::string round : {"1", "2"}) {
    game.WaitUntil("the next life", [] { return !PlayerController::Local()->get_IsDead(); }, 40);
    game.Wait(4);  // Past the spawn protection.
    StandInTheClearing(game);
    game.Cue("standing " + round);
    // The hits that strike him burst where the killer sees them, not in his own eyes.
    bool burstOnMe = false;
    bool shotSeen = false;
    game.WaitUntil("the death", [&] {
      burstOnMe = burstOnMe || AHitBurstsOnMe();
      shotSeen = shotSeen || AShotPlaysOnTheOthersWeapon();
      return PlayerController::Local()->get_IsDead();
    });
    EXPECT_FALSE(burstOnMe) << "a hit burst in the victim's own view";
    EXPECT_TRUE(shotSeen) << "the killer's shots did not play on his weapon in round " << round;
    if (round == "2") SeeTheStreakBadge(game, duel);
    game.AwaitCue("killed " + round);
    // On the victim's device his killer carries the mark of revenge over his head.
    const Ref<Transform> mark = Other()->myTransform->Find("RevengeMarker");
    EXPECT_TRUE(Other()->death->get_IsRevengeTarget() && mark && mark->gameObject()->activeSelf())
        << "the killer carries no mark of revenge after round " << round;
    if (round == "1" && !duel.local) {
      // The overview camera shows the killer from a few steps away, not from inside the killer's head.
      game.WaitUntil("the killer's view", [] { return FollowTarget::instance->IsFollowing(); }, 5);
      game.Wait(1.5f);
      const Ref<FollowCamera> follow = FollowCamera::instance;
      ASSERT_TRUE(follow && follow->target);
      EXPECT_GT(Vector3::Distance(follow->transform()->position(), follow->target->position()), 2);
      game.Screenshot("match_killer_view");
      // The killer's name shows once: on his plate, which the dead see, and not over his head as well.
      EXPECT_FALSE(Other()->nameTag->text->gameObject()->activeSelf());
    }
  }
  game.WaitUntil("the killer's count", [] {
    const auto& players = MatchSceneInitializer::networkPlayers;
    return std::ranges::any_of(players, [](const auto& player) { return !player->isMine && player->kills == 2; });
  });
  game.WaitUntil("the end", [&] { return me->matchEnded; }, 300);
  EXPECT_EQ(me->keptKills, 0);
  EXPECT_EQ(me->resultTable.localPlace, duel.teams ? 0 : 1);
  EXPECT_EQ(WeaponTrials::Instance->trialItems.at("ranger").remainingMatches, duel.local ? 3 : 2);
  if (duel.teams) {
    EXPECT_NE(me->previousTeam, 0);
    EXPECT_NE(me->winningTeam, me->previousTeam);
  }
  EXPECT_EQ(game.AwaitCue("host standings"), Standings());
}

constexpr char kAdAfterALoss[] = R"({"availability": {"enabled": true},
    "ads": {"afterMatch": {"enabled": true, "afterWin": false, "otherwise": true, "minMatchMinutes": 3}}})";

TEST_F(MatchJourney, AFreeForAllCountsTheKillsEndsForEveryoneAndPaysTheWinnerOnce) {
  PlayTogether({{Veteran(),
                 [](Game& game) {
                   PlayTheKiller(game, {});
                   game.Screenshot("match_free_for_all_end");
                   // The first win is spent on the game service's achievement, once; without a configuration that
                   // allows it, no ad follows.
                   EXPECT_EQ(PlayerPrefs::GetInt(MatchNetworkPlayer::kFirstWinPendingKey, 1), 0);
                   EXPECT_EQ(AdKit::ShownCount(AdFormat::Interstitial), 0);
                 }},
                {Veteran(), [](Game& game) {
                   // This player's configuration allows an ad after a match that was not won.
                   ConfigStore::get_Instance()->Install(kAdAfterALoss);
                   ASSERT_EQ(ConfigStore::CheckAfterMatch(false, 4), "");
                   PlayTheVictim(game, {});
                   game.WaitUntil("the ad", [] { return AdKit::ShownCount(AdFormat::Interstitial) == 1; }, 10);
                   EXPECT_EQ(PlayerPrefs::GetInt(MatchNetworkPlayer::kFirstWinPendingKey, 1), 1);
                   EXPECT_EQ(ItemManager::sharedManager->myNetworkPlayer->rewardCoins, 0);
                   // Two kills in a four-minute free-for-all: the first place's coins and experience.
                   EXPECT_EQ(game.AwaitCue("host rewards"), "2 12");
                 }}});
}

TEST_F(MatchJourney, ATeamFightIsWonByTheSideWithMoreKills) {
  const Duel duel{.mode = GameMode::kTeamFight, .teams = true};
  PlayTogether({{Veteran(), [duel](Game& game) { PlayTheKiller(game, duel); }},
                {Veteran(), [duel](Game& game) {
                   PlayTheVictim(game, duel);
                   EXPECT_EQ(game.AwaitCue("host rewards"), "2 12");
                 }}});
}

// The one who killed a player wears the mark of revenge on the victim's device; when the victim kills him back, the
// victim has his revenge's points and the mark goes.
TEST_F(MatchJourney, AVictimWhoKillsHisKillerBackHasHisRevengeAndTheMarkGoes) {
  PlayTogether({{Veteran(),
                 [](Game& game) {
                   EnterMatch(game, {}, true);
                   game.AwaitCue("standing");
                   ShootDown(game, Other());
                   game.Cue("killed");
                   game.AwaitCue("back");
                   StandInTheClearing(game);
                   game.Cue("standing again");
                   game.WaitUntil("the death", [] { return PlayerController::Local()->get_IsDead(); }, 30);
                   game.AwaitCue("paid back");
                 }},
                {Veteran(), [](Game& game) {
                   EnterMatch(game, {}, false);
                   game.Wait(4);  // Past the spawn protection.
                   StandInTheClearing(game);
                   game.Cue("standing");
                   game.WaitUntil("the death", [] { return PlayerController::Local()->get_IsDead(); }, 30);
                   game.AwaitCue("killed");
                   const auto marked = [] {
                     const Ref<Transform> mark = Other()->myTransform->Find("RevengeMarker");
                     return Other()->death->get_IsRevengeTarget() && mark && mark->gameObject()->activeSelf();
                   };
                   EXPECT_TRUE(marked()) << "the killer carries no mark of revenge";
                   game.WaitUntil("the next life", [] { return !PlayerController::Local()->get_IsDead(); }, 40);
                   game.Cue("back");
                   game.AwaitCue("standing again");
                   ShootDown(game, Other());
                   const Ref<MatchAnnouncer> announcer = PlayerController::Local()->announcer;
                   game.WaitUntil(
                       "the revenge's points",
                       [&] {
                         return std::ranges::any_of(announcer->lines, [](const std::string& line) {
                           return line.find("Revenge") != std::string::npos;
                         });
                       },
                       3);
                   game.Screenshot("match_revenge");
                   EXPECT_FALSE(marked()) << "the mark of revenge stayed over the killer paid back";
                   game.Cue("paid back");
                 }}});
}

// The winner is a point short of his next level: the match's experience brings it, and the table that he reads after
// the level-up window shows him at his new level.
TEST_F(MatchJourney, TheTableShowsTheLevelThatTheMatchBrought) {
  const TestProfile nearlyThere = Veteran().WithLevel(2).Prepared(
      [] { Storage::SetInt(PlayerExperience::kExperienceKey, PlayerExperience::experienceThresholds().at(2) - 1); });
  PlayTogether({{nearlyThere,
                 [](Game& game) {
                   EnterMatch(game, {}, true);
                   const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
                   for (const std::string round : {"1", "2"}) {
                     game.AwaitCue("standing " + round);
                     ShootDown(game, Other());
                     game.Cue("killed " + round);
                   }
                   game.WaitUntil("the end", [&] { return me->matchEnded; }, 300);
                   game.Cue("host standings", Standings());
                   LeaveTheEndedMatch(game);
                   EXPECT_EQ(PlayerExperience::Instance->get_CurrentLevel(), 3) << "the win brought no level";
                 }},
                {Veteran(), [](Game& game) { PlayTheVictim(game, {}); }}});
}

TEST_F(MatchJourney, OnTheLocalNetworkAFreeForAllAndATeamFightEndAlikeForBothAndPayNothing) {
  for (const int mode : {GameMode::kFreeForAll, GameMode::kTeamFight}) {
    const bool teams = mode == GameMode::kTeamFight;
    const Duel duel{.mode = mode, .local = true, .teams = teams};
    PlayTogether({{Veteran(), [duel](Game& game) { PlayTheKiller(game, duel); }},
                  {Veteran(), [duel](Game& game) {
                     PlayTheVictim(game, duel);
                     EXPECT_EQ(game.AwaitCue("host rewards"), "0 0");
                   }}});
  }
}

// The host of a local game goes away, by the pause menu or by its device dying: its guest is told so and is back on
// the connect screen a few seconds later.
TEST_F(MatchJourney, OnTheLocalNetworkAGuestWhoseHostGoesIsToldAndReturnsToTheConnectScreen) {
  for (const bool byMenu : {true, false}) {
    const auto host = [byMenu](Game& game) {
      EnterMatch(game, {.local = true}, true);
      game.AwaitCue("playing");
      if (!byMenu) game.Kill();
      game.Back();
      game.Tap("Leave match", 5);
      game.WaitForScene("MainMenu");
      game.AwaitCue("told");
    };
    const auto guest = [byMenu](Game& game) {
      EnterMatch(game, {.local = true}, false);
      game.Cue("playing");
      game.WaitToSee("The connection to the game was lost", 10);
      if (byMenu) game.Screenshot("match_host_lost");
      game.Cue("told");
      game.WaitForScene("Connect");
    };
    PlayTogether({{Veteran(), host}, {Veteran(), guest}});
  }
}

TEST_F(MatchJourney, ASlowAndLossyLinkStillGivesOneStoryOfTheMatch) {
  const Duel duel{.link = {.delaySeconds = 0.1, .lossRate = 0.05}};
  PlayTogether({{Veteran(), [duel](Game& game) { PlayTheKiller(game, duel); }},
                {Veteran(), [duel](Game& game) {
                   PlayTheVictim(game, duel);
                   EXPECT_EQ(game.AwaitCue("host rewards"), "2 12");
                 }}});
}

void TapCard(Game& game, const std::string& tag) {
  for (const Ref<ItemListCell>& cell : LobbyHub::Instance->get_CardGrid()->FilledCards()) {
    if (cell->get_Item().tag.find(tag) != std::string::npos) return game.Tap(cell->gameObject()->name());
  }
  ADD_FAILURE() << "no card of " << tag;
}

// In the armoury, as the menu's button opens it: buys the sentry turret and puts it on.
void BuyTheTurret(Game& game) {
  game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
  ArmouryVisibility::SetLobbyShown(true);
  game.Wait(0.2f);
  game.Tap("Gadgets");
  game.Tap("Tools");
  TapCard(game, "sentry_turret");
  game.Tap("Buy");
  if (game.CanTap("Equip")) game.Tap("Equip");
  EXPECT_TRUE(UpgradeCatalogue::IsOwned("gadget_sentry_turret"));
  ArmouryVisibility::SetLobbyShown(false);
  game.Wait(0.2f);
}

Ref<GunTurret> TheTurret() {
  for (const Ref<GunTurret>& turret : FindObjectsOfType<GunTurret>(false)) {
    if (turret->get_Life().placed) return turret;
  }
  return nullptr;
}

// One player sets down a turret with the gadget key and the Place button; it shoots the other, who sees it stand,
// is hurt by it, and shoots it to pieces.
TEST_F(MatchJourney, ATurretSetDownInTheMatchShootsTheOtherWhoDestroysIt) {
  const auto owner = [](Game& game) {
    BuyTheTurret(game);
    EnterMatch(game, {}, true);
    const Ref<PlayerController> me = PlayerController::Local();
    game.Wait(4);
    me->myTransform->set_position(Clearing()->position());
    me->myTransform->set_rotation(Clearing()->rotation());
    game.Wait(0.5f);
    // The gadget button's selector does this, when the player slides to the turret's slot.
    UpgradeCatalogue::set_SelectedSlot(GadgetCategory::Tools);
    game.Press(KeyCode::G);
    game.WaitUntil("the turret in hand", [&] { return static_cast<bool>(me->carrier->get_Deployable()); });
    game.Wait(0.5f);
    game.Screenshot("deployable_carried");
    game.Tap("Placement/Confirm");
    game.WaitUntil("the turret standing", [] { return TheTurret() && TheTurret()->get_Life().operational; });
    // Out of its way, behind it.
    me->myTransform->set_position(Clearing()->position() - Clearing()->forward() * 2 + Clearing()->right() * 3);
    game.Cue("placed");
    game.AwaitCue("hurt");
    game.WaitUntil("its end", [] { return !TheTurret() || TheTurret()->get_Life().destroyed; }, 60);
    game.Cue("gone");
    game.AwaitCue("seen gone");
  };
  const auto victim = [](Game& game) {
    EnterMatch(game, {}, false);
    game.AwaitCue("placed");
    game.WaitUntil("the turret", [] { return TheTurret() && TheTurret()->get_Life().operational; });
    const Ref<GunTurret> turret = TheTurret();
    EXPECT_TRUE(turret->get_Ownership().hostile);
    EXPECT_FALSE(turret->get_Ownership().isMine);
    const Ref<PlayerController> me = PlayerController::Local();
    const Vector3 place = Clearing()->position() - Clearing()->forward() * 2;
    // Stands there, looking at the middle of the turret from the eyes.
    const auto faceIt = [&] {
      me->myTransform->set_position(place);
      const Vector3 middle = turret->transform()->position() + Vector3(0, 0.6f, 0);
      const Vector3 flat(middle.x - place.x, 0, middle.z - place.z);
      me->myTransform->set_rotation(Quaternion::LookRotation(flat));
      const float rise = middle.y - me->playerCamera->transform()->position().y;
      me->playerCamera->transform()->set_localRotation(Quaternion::LookRotation(Vector3(0, rise, flat.magnitude())));
    };
    game.WaitUntil("the next life", [] { return !PlayerController::Local()->get_IsDead(); }, 40);
    game.Wait(4);  // Past the spawn protection.
    faceIt();
    const float full = me->vitals->get_Health();
    HoldFire(true);
    game.WaitUntil("the turret's shots", [&] { return me->get_IsDead() || me->vitals->get_Health() < full; }, 20);
    game.Screenshot("deployable_firing");
    game.Cue("hurt");
    game.WaitUntil(
        "the turret's fall",
        [&] {
          if (!turret || turret->get_Life().destroyed) return true;
          if (!PlayerController::Local()->get_IsDead()) faceIt();
          return false;
        },
        60);
    HoldFire(false);
    game.Screenshot("deployable_wrecked");
    EXPECT_LE(turret->get_Life().health, 0);  // Shot down, rather than taken away when its time ran out.
    game.WaitUntil("the credit", [] { return ItemManager::sharedManager->myNetworkPlayer->kills == 1; });
    game.AwaitCue("gone");
    game.WaitUntil("the wreck taken away", [] { return !TheTurret(); }, 10);
    game.Cue("seen gone");
  };
  PlayTogether({{Veteran().WithCoins(500), owner}, {Veteran(), victim}});
}

// The turret a player carries, as any device sees it: hanging at its owner's carry point, not yet put down.
Ref<GunTurret> TheCarriedTurret() {
  for (const Ref<GunTurret>& turret : FindObjectsOfType<GunTurret>(false)) {
    if (!turret->get_Life().placed && turret->get_Ownership().attachedToOwner) return turret;
  }
  return nullptr;
}

// One player takes the turret up and thinks better of it with the Cancel button: the other, who saw it in his hands,
// sees it go with it, online and on the local network.
TEST_F(MatchJourney, ATurretTakenUpAndCancelledGoesFromTheOtherPlayersViewToo) {
  for (const bool local : {false, true}) {
    const auto owner = [local](Game& game) {
      BuyTheTurret(game);
      EnterMatch(game, {.local = local}, true);
      const Ref<PlayerController> me = PlayerController::Local();
      game.Wait(4);
      me->myTransform->set_position(Clearing()->position());
      me->myTransform->set_rotation(Clearing()->rotation());
      game.Wait(0.5f);
      UpgradeCatalogue::set_SelectedSlot(GadgetCategory::Tools);
      game.Press(KeyCode::G);
      game.WaitUntil("the turret in hand", [&] { return static_cast<bool>(me->carrier->get_Deployable()); });
      game.Cue("carrying");
      game.AwaitCue("seen carried");
      game.Tap("Placement/Cancel");
      game.WaitUntil("the weapon back", [&] { return !me->carrier->IsCarrying() && !me->carrier->get_Deployable(); });
      EXPECT_FALSE(MatchHud::Instance->placement->placementPanelOpen);
      game.Cue("cancelled");
      game.AwaitCue("seen gone");
    };
    const auto other = [local](Game& game) {
      EnterMatch(game, {.local = local}, false);
      game.AwaitCue("carrying");
      // A few steps before the owner, facing him.
      const Ref<PlayerController> me = PlayerController::Local();
      me->myTransform->set_position(Clearing()->position() + Clearing()->forward() * 4);
      me->myTransform->set_rotation(Quaternion::LookRotation(-Clearing()->forward()));
      me->playerCamera->transform()->set_localRotation(Quaternion::LookRotation(Vector3(0, -0.3f, 1)));
      game.WaitUntil("the turret in the other's hands", [] { return static_cast<bool>(TheCarriedTurret()); }, 10);
      EXPECT_FALSE(TheCarriedTurret()->get_Ownership().isMine);
      game.Screenshot(local ? "deployable_carried_by_the_other_lan" : "deployable_carried_by_the_other");
      game.Cue("seen carried");
      game.AwaitCue("cancelled");
      game.WaitUntil("the turret gone", [] { return FindObjectsOfType<GunTurret>(false).empty(); }, 10);
      game.Screenshot(local ? "deployable_cancelled_by_the_other_lan" : "deployable_cancelled_by_the_other");
      game.Cue("seen gone");
    };
    PlayTogether({{Veteran().WithCoins(500), owner}, {Veteran(), other}});
  }
}

// A player who joins after a turret was set down and hurt finds it where it came to rest, with the health it has left,
// online and on the local network.
TEST_F(MatchJourney, ALateJoinerFindsATurretWhereItStandsWithTheHealthItHasLeft) {
  for (const bool local : {false, true}) {
    const auto owner = [local](Game& game) {
      BuyTheTurret(game);
      local ? HostLanMatch(game, GameMode::kFreeForAll) : HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      const Ref<PlayerController> me = PlayerController::Local();
      game.Wait(4);
      StandInTheClearing(game);
      UpgradeCatalogue::set_SelectedSlot(GadgetCategory::Tools);
      game.Press(KeyCode::G);
      game.WaitUntil("the turret in hand", [&] { return static_cast<bool>(me->carrier->get_Deployable()); });
      game.Tap("Placement/Confirm");
      game.WaitUntil("the turret standing", [] { return TheTurret() && TheTurret()->get_Life().operational; });
      game.Wait(6);  // It has fallen and settled.
      const Ref<GunTurret> turret = TheTurret();
      const float full = turret->get_Life().health;
      turret->TakeDamage(0, 5);  // As a creature's bite would.
      game.WaitUntil("the hit counted", [&] { return turret->get_Life().health < full; });
      const Vector3 where = turret->transform()->position();
      game.Cue("placed", fmt::format("{} {} {} {}", turret->get_Life().health, where.x, where.y, where.z));
      game.AwaitCue("seen");
    };
    const auto latecomer = [local](Game& game) {
      std::istringstream placed(game.AwaitCue("placed"));
      float health = 0;
      Vector3 where;
      placed >> health >> where.x >> where.y >> where.z;
      local ? JoinLanMatch(game, GameMode::kFreeForAll) : JoinOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.WaitUntil("the turret", [] { return static_cast<bool>(TheTurret()); }, 10);
      const Ref<GunTurret> turret = TheTurret();
      game.WaitUntil("its health", [&] { return turret->get_Life().health == health; }, 10);
      game.WaitUntil("its place", [&] { return Vector3::Distance(turret->transform()->position(), where) < 0.1f; }, 10);
      EXPECT_FALSE(turret->get_Ownership().isMine);
      game.Cue("seen");
    };
    PlayTogether({{Veteran().WithCoins(500), owner}, {Veteran(), latecomer}});
  }
}

Ref<NetworkBall> TheBall() {
  const auto balls = FindObjectsOfType<NetworkBall>(false);
  return balls.empty() ? nullptr : balls.front();
}

// In the park, one player walks into the ball, which rolls away on both screens.
TEST_F(MatchJourney, ABallInTheParkIsPushedByWalkingIntoItAndRollsForBoth) {
  const auto pusher = [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll, "SunnyCommons");
    EnterPlay(game);
    WaitForEveryone(game, 2);
    const Ref<NetworkBall> ball = TheBall();
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->isOwner);
    const Vector3 start = ball->transform()->position();
    const Ref<PlayerController> me = PlayerController::Local();
    me->myTransform->set_position(start + Vector3(0, 0.4f, -1.2f));
    me->myTransform->set_rotation(Quaternion::identity);
    game.WaitUntil("the kick", [&] { return Vector3::Distance(ball->transform()->position(), start) > 1; }, 10);
    me->myTransform->set_position(start + Vector3(0, 0.4f, -6));
    game.Wait(0.5f);
    game.Screenshot("ball_pushed");
    game.Cue("kicked");
    game.AwaitCue("seen");
  };
  const auto watcher = [](Game& game) {
    JoinOnlineMatch(game, GameMode::kFreeForAll, "SunnyCommons");
    EnterPlay(game);
    WaitForEveryone(game, 2);
    const Ref<NetworkBall> ball = TheBall();
    ASSERT_TRUE(ball);
    EXPECT_FALSE(ball->isOwner);
    const Vector3 start = ball->spawnPosition;
    game.AwaitCue("kicked");
    game.WaitUntil(
        "the ball to roll here too", [&] { return Vector3::Distance(ball->transform()->position(), start) > 1; }, 10);
    game.Cue("seen");
  };
  PlayTogether({{Veteran(), pusher}, {Veteran(), watcher}});
}

// Stands in front of the nearest creature and fires at it until it falls; a creature that comes on is met again.
void ShootACreature(Game& game) {
  const Ref<PlayerController> me = PlayerController::Local();
  const Ref<MatchNetworkPlayer> record = ItemManager::sharedManager->myNetworkPlayer;
  game.WaitUntil("a creature", [] { return !MatchSceneInitializer::creatureObjects.empty(); }, 30);
  HoldFire(true);
  game.WaitUntil(
      "a creature's fall",
      [&] {
        const auto& creatures = MatchSceneInitializer::creatureObjects;
        const auto alive =
            std::ranges::find_if(creatures, [](const Ref<GameObject>& creature) { return bool(creature); });
        if (alive == creatures.end()) return record->GetScore() > 0;
        const Vector3 target = (*alive)->transform()->position();
        const Vector3 place = target + Vector3(0, 0, 3);
        me->myTransform->set_position(place);
        me->myTransform->set_rotation(Quaternion::LookRotation(Vector3(target.x - place.x, 0, target.z - place.z)));
        me->playerCamera->transform()->set_localRotation(Quaternion::identity);
        return record->GetScore() > 0;
      },
      60);
  HoldFire(false);
}

// Co-op ends when its four minutes run out, with the best scorer named the leader for everyone.
TEST_F(MatchJourney, ACoopMatchEndsAfterFourMinutesWithOneLeaderForAll) {
  const auto play = [](Game& game, bool host) {
    host ? HostOnlineMatch(game, GameMode::kCoop, "GloomGarden")
         : JoinOnlineMatch(game, GameMode::kCoop, "GloomGarden");
    EnterPlay(game);
    WaitForEveryone(game, 2);
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    const int leaderWins = Storage::GetInt(NetworkedEnemyHost::kLeaderWinsKey);
    if (host) {
      ShootACreature(game);
      game.Screenshot("match_coop_fight");
    }
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 260);
    EXPECT_LT(NetworkTimeSync::instance->timeLeft, 0);
    // The best scorer leads; a companion pet may score for the guest too, so either may be the one.
    const int gained = Storage::GetInt(NetworkedEnemyHost::kLeaderWinsKey) - leaderWins;
    EXPECT_TRUE(gained == 0 || gained == 1);
    if (host) {
      EXPECT_FALSE(me->winnerName.empty());
      game.Cue("leader", me->winnerName);
      game.Cue("host's win", std::to_string(gained));
    } else {
      EXPECT_EQ(me->winnerName, game.AwaitCue("leader"));
      EXPECT_EQ(gained + std::stoi(game.AwaitCue("host's win")), 1);
    }
    game.Wait(5);
    // The result view takes the own avatar away and lowers the end flag; the match stays over until the next one.
    EXPECT_TRUE(me->matchOver);
    // The player's body has gone with the end, and has kept the match's score as the best.
    EXPECT_EQ(Storage::GetInt(ProgressKeys::get_BestCoopScoreKey()), me->keptScore);
  };
  PlayTogether(
      {{Veteran(), [play](Game& game) { play(game, true); }}, {Veteran(), [play](Game& game) { play(game, false); }}});
}

std::string Pickups();

TEST_F(MatchJourney, InLastStandingTheOneLeftAliveWins) {
  const auto enter = [](Game& game, bool host) {
    host ? HostOnlineMatch(game, GameMode::kLastStanding, "LastIsle")
         : JoinOnlineMatch(game, GameMode::kLastStanding, "LastIsle");
    EnterPlay(game);
    game.WaitUntil(
        "the round", [] { return MatchTimer::get_Instance() && MatchTimer::get_Instance()->matchRunning; }, 60);
    game.WaitUntil("the round's bodies",
                   [] { return MatchSceneInitializer::players.size() == 2 && PlayerController::Local(); });
  };
  const auto survivor = [enter](Game& game) {
    enter(game, true);
    game.AwaitCue("standing 1");
    ShootDown(game, Other(), 1.2f);  // A round begins with the knife alone.
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 60);
    EXPECT_TRUE(me->finishedPlay);
    EXPECT_EQ(me->winnerName, me->nickname);
    game.Cue("winner", me->nickname);
  };
  const auto fallen = [enter](Game& game) {
    enter(game, false);
    // The master places the crates in the bonus areas, and tells every copy which area each stands in; those set
    // beside the players' starting places stand in none.
    const auto inArea = [] {
      const auto crates = FindObjectsOfType<NetworkedCrate>();
      const auto found = std::ranges::find_if(crates, [](const auto& crate) { return crate->zoneIndex >= 0; });
      return found == crates.end() ? Ref<NetworkedCrate>() : *found;
    };
    game.WaitUntil("a crate in a bonus area", [&] { return static_cast<bool>(inArea()); }, 20);
    const Ref<NetworkedCrate> crate = inArea();
    const auto zones = GameObject::FindGameObjectsWithTag(NetworkSpawner::kZoneTag);
    ASSERT_LT(crate->zoneIndex, std::ssize(zones));
    const Bounds area = zones[crate->zoneIndex]->GetComponent<BoxCollider>()->bounds();
    EXPECT_LE(std::abs(crate->transform()->position().x - area.center.x), area.extents.x + 0.01f);
    EXPECT_LE(std::abs(crate->transform()->position().z - area.center.z), area.extents.z + 0.01f);
    game.Wait(4);
    StandInTheClearing(game);
    game.Cue("standing 1");
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    game.WaitUntil("the way out", [&] { return me->leftToResults; }, 40);
    EXPECT_FALSE(PlayerController::Local());  // Out of the round, watching.
    game.WaitUntil("the survivor's kill", [] {
      return std::ranges::any_of(MatchSceneInitializer::networkPlayers,
                                 [](const auto& player) { return !player->isMine && player->EffectiveKills() == 1; });
    });
    game.AwaitCue("winner");
  };
  PlayTogether({{Veteran(), survivor}, {Veteran(), fallen}});
}

int CapturesOf(const Ref<MatchNetworkPlayer>& player, int team) {
  return team == TeamSide::kBlue ? player->team1Score : player->team2Score;
}

// The result names the side's outcome under a title that agrees with it, and its lines stand apart: the title, the
// team's word, the league and the rewards.
void ExpectTeamResult(Game& game, bool won, const std::string& shot) {
  const std::string teamWord = won ? "Result/TeamWon" : "Result/TeamLost";
  game.WaitUntil("the team's result", [&] {
    const Ref<GameObject> word = game.Find(teamWord);
    return word && word->activeInHierarchy();
  });
  if (won) {
    game.WaitUntil("the league's result", [&] {
      const Ref<GameObject> league = game.Find("Result/League");
      return league && league->activeInHierarchy();
    });
  }
  game.Wait(3);
  EXPECT_EQ(game.Sees(Localizer::Get("result.victory")), won);
  // The title and the team's line say it in different words, on a ribbon of the outcome's colour, and the title
  // stays on the ribbon's face.
  const Ref<Transform> banner = game.Find("Result/Title")->transform();
  const Ref<UILabel> title = banner->FindDescendant("Text")->GetComponent<UILabel>();
  EXPECT_NE(title->text(), game.TextOf(teamWord));
  EXPECT_EQ(banner->FindDescendant("WinRibbon")->gameObject()->activeInHierarchy(), won);
  EXPECT_EQ(banner->FindDescendant("LossRibbon")->gameObject()->activeInHierarchy(), !won);
  const float face = 0.85f * static_cast<float>(banner->FindDescendant("Ribbon")->GetComponent<UIWidget>()->width());
  EXPECT_LE(title->printedSize().x, face) << title->text();
  std::vector<std::string> shown;
  for (const std::string& path : std::vector<std::string>{"Result/Title/Text", teamWord, "Result/League",
                                                          "Result/Rewards/Coins", "Result/Rewards/Experience"}) {
    const Ref<GameObject> object = game.Find(path);
    if (object && object->activeInHierarchy()) shown.push_back(path);
  }
  EXPECT_GE(shown.size(), won ? 5u : 2u);
  const std::vector<std::string> overlaps = Overlapping(game, shown);
  EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
  // The coins and the experience fly to points at the screen's top corners and fade there: once they have landed,
  // nothing of them stays drawn at those points.
  if (const Ref<GameObject> coins = game.Find("Result/Rewards/Coins"); coins && coins->activeInHierarchy()) {
    const Ref<Camera> camera = coins->GetComponent<UIWidget>()->anchorCamera();
    for (const char* target : {"Result/Rewards/CoinTarget", "Result/Rewards/StarTarget"}) {
      const Vector3 seen = camera->WorldToScreenPoint(game.Find(target)->transform()->position());
      const std::optional<std::string> over = DrawnOverScreenPoint({seen.x, seen.y});
      EXPECT_TRUE(!over || over->find("Target") == std::string::npos) << target << " is drawn: " << *over;
    }
  }
  game.Screenshot(shot);
}

TEST_F(MatchJourney, ACapturedFlagCountsForEveryoneAndWinsTheMatch) {
  const auto capturer = [](Game& game) {
    EnterMatch(game, {.mode = GameMode::kCaptureTheFlag, .teams = true}, true);
    game.WaitUntil("the flags",
                   [] { return MatchSceneInitializer::teamOneFlag && MatchSceneInitializer::teamTwoFlag; });
    const Ref<PlayerController> me = PlayerController::Local();
    const int team = me->get_Team();
    const Ref<CaptureFlag> enemyFlag =
        team == TeamSide::kBlue ? MatchSceneInitializer::teamTwoFlag : MatchSceneInitializer::teamOneFlag;
    game.Wait(1);
    // With both teams present the flags can be taken, and their markers show through walls.
    game.WaitUntil("the markers", [] {
      const auto shown = [](const Ref<WorldMarker>& marker) {
        return marker->transform()->position() != Vector3(-1000, -1000, -1000);  // Not moved off the screen.
      };
      return std::ranges::any_of(FindObjectsOfType<WorldMarker>(), shown);
    });
    game.Screenshot("match_flag_markers");
    me->myTransform->set_position(enemyFlag->transform()->position() + Vector3::up);
    game.WaitUntil("the flag in hand", [&] { return me->flagCarrier->carryingFlag; });
    me->myTransform->set_position(
        GameObject::FindWithTag(team == TeamSide::kBlue ? "BlueBase" : "RedBase")->transform()->position() +
        Vector3::up);
    const Ref<MatchNetworkPlayer> record = ItemManager::sharedManager->myNetworkPlayer;
    game.WaitUntil("the capture", [&] { return CapturesOf(record, team) == 1; });
    EXPECT_EQ(CapturesOf(record, 3 - team), 0);
    EXPECT_EQ(record->kills, 1);
    game.Screenshot("match_flag_captured");
    game.Cue("captured", std::to_string(team));
    game.WaitUntil("the end", [&] { return record->matchEnded; }, 300);
    EXPECT_EQ(record->winningTeam, team);
    // The clock ended it: the player stands still with the whole HUD gone, the body stops, and the room says that
    // the match is over.
    EXPECT_FALSE(me->myTransform->GetComponent<FirstPersonMovement>()->enabled());
    EXPECT_FALSE(me->hud->transform()->root()->gameObject()->activeSelf());
    game.Wait(0.6f);
    EXPECT_FALSE(me->enabled());
    EXPECT_EQ(RoomNetwork::room()->customProperties().Get<double>(ConnectScreenController::MatchTimeKey, 0),
              NetworkTimeSync::kMatchFinished);
    game.Wait(2);
    game.Screenshot("match_flag_end");
    ExpectTeamResult(game, true, "match_flag_result_16x9");
  };
  const auto other = [](Game& game) {
    EnterMatch(game, {.mode = GameMode::kCaptureTheFlag, .teams = true}, false);
    const int team = std::stoi(game.AwaitCue("captured"));
    const Ref<MatchNetworkPlayer> record = ItemManager::sharedManager->myNetworkPlayer;
    game.WaitUntil("the capture", [&] { return CapturesOf(record, team) == 1; });
    game.WaitUntil("the end", [&] { return record->matchEnded; }, 300);
    EXPECT_EQ(record->winningTeam, team);
    EXPECT_NE(record->previousTeam, team);
    ExpectTeamResult(game, false, "match_flag_result_4x3");
  };
  // The result is laid out on a wide screen and on a squarer one.
  PlayTogether({{Veteran(), capturer}, {Veteran().WithScreen(960, 720), other}});
}

// A duel counts down, lasts and waits for an opponent who left as the rules of play say: the master's rules set each,
// and a player's own length is the most that he takes from the master.
TEST_F(MatchJourney, ADuelsCountdownLengthAndWaitFollowTheRulesOfPlay) {
  const auto duel = [](Game& game, bool host, float length) {
    RulesOfPlay rules = RulesOfPlay::Get();
    rules.duelCountdownSeconds = 2;
    rules.duelSeconds = length;
    rules.duelGraceSeconds = 10;
    rules.duelPauseSeconds = 1;
    rules.duelLastGraceSeconds = 4;
    RulesOfPlay::Use(rules);
    host ? HostOnlineMatch(game, GameMode::kDuel, "DuelPit") : JoinOnlineMatch(game, GameMode::kDuel, "DuelPit");
    // The host pauses between his opponent's coming and the countdown.
    if (host) {
      game.WaitUntil("the opponent", [] { return DuelController::instance->state == DuelController::State::Pausing; });
      const float pausedFrom = Time::time();
      game.WaitUntil(
          "the countdown", [] { return DuelController::instance->state == DuelController::State::Countdown; }, 3);
      EXPECT_NEAR(Time::time() - pausedFrom, 1, 0.3f);
    }
    game.WaitUntil("the countdown", [] { return DuelController::instance->state == DuelController::State::Countdown; });
    const float countedFrom = Time::time();
    game.WaitUntil("the duel", [] { return DuelController::instance->state == DuelController::State::Running; }, 6);
    EXPECT_NEAR(Time::time() - countedFrom, 2, 0.5f);
    EXPECT_NEAR(DuelController::instance->timeLeft, std::min(length, 40.f), 1);
    game.Cue(host ? "host timed" : "guest timed");
    game.AwaitCue(host ? "guest timed" : "host timed");
    if (!host) {
      game.Back();
      game.Tap("Leave match", 5);
      return game.WaitForScene("MainMenu");
    }
    game.WaitUntil(
        "the opponent gone", [] { return DuelController::instance->state == DuelController::State::OpponentGone; }, 10);
    const float waitedFrom = Time::time();
    // In the last seconds of the wait, the room takes nobody new.
    game.WaitUntil(
        "the last grace", [] { return DuelController::instance->state == DuelController::State::LastGrace; }, 15);
    EXPECT_NEAR(Time::time() - waitedFrom, 6, 0.5f);
    game.WaitUntil("the end", [] { return DuelController::instance->state == DuelController::State::Over; }, 15);
    EXPECT_NEAR(Time::time() - waitedFrom, 10, 0.5f);
  };
  PlayTogether({{Veteran(), [duel](Game& game) { duel(game, true, 40); }},
                {Veteran(), [duel](Game& game) { duel(game, false, 25); }}});
}

TEST_F(MatchJourney, ADuelPausesCountsDownLastsTwoMinutesAndHasAWinner) {
  const auto enter = [](Game& game, bool host) {
    host ? HostOnlineMatch(game, GameMode::kDuel, "DuelPit") : JoinOnlineMatch(game, GameMode::kDuel, "DuelPit");
    EXPECT_FALSE(game.CanTap("Play")) << "one player alone could enter the duel";
    game.WaitUntil("the countdown", [] { return DuelController::instance->state == DuelController::State::Countdown; });
    EXPECT_FALSE(game.CanTap("Play"));
    // Both figures stand on the duel's panel, the opponent's dressed in the opponent's skin.
    const Ref<DuelController> duel = DuelController::instance;
    const Ref<DuelFigures> figures = duel->get_Figures();
    ASSERT_TRUE(figures->ownModel && figures->opponentModel);
    game.WaitUntil("the opponent's figure", [&] { return figures->opponentModel->gameObject()->activeInHierarchy(); });
    game.WaitUntil("the opponent's weapon", [&] { return !figures->opponentModel->get_WeaponTag().empty(); }, 3);
    game.Wait(0.5f);
    if (host) game.Screenshot("duel_countdown");
    game.WaitUntil("the duel", [] { return DuelController::instance->state == DuelController::State::Running; }, 6);
    EXPECT_FALSE(duel->get_Panel()->get_Shown());
    EXPECT_TRUE(PlayerController::Local());
    EXPECT_NEAR(DuelController::instance->timeLeft, 120, 1);
  };
  const auto winner = [enter](Game& game) {
    enter(game, true);
    const int wins = Storage::GetInt(ProgressKeys::DuelWinsKey);
    game.AwaitCue("standing 1");
    game.Wait(4);
    ShootDown(game, Other());
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 130);
    EXPECT_EQ(DuelController::instance->state, DuelController::State::Over);
    EXPECT_EQ(Storage::GetInt(ProgressKeys::DuelWinsKey), wins + 1);
    EXPECT_EQ(me->resultTable.localPlace, 0);
  };
  const auto loser = [enter](Game& game) {
    enter(game, false);
    const int wins = Storage::GetInt(ProgressKeys::DuelWinsKey);
    game.Wait(4);  // Past the spawn protection.
    StandInTheClearing(game);
    game.Cue("standing 1");
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 130);
    EXPECT_EQ(Storage::GetInt(ProgressKeys::DuelWinsKey), wins);
    EXPECT_EQ(me->resultTable.localPlace, 1);
  };
  PlayTogether({{Veteran(), winner}, {Veteran(), loser}});
}

// Nobody scores: the clock ends the duel on both sides, each sees its result and comes back to the duel's panel, the
// other hears of it, and when both ask for a rematch the countdown runs again into a second duel.
TEST_F(MatchJourney, ADuelEndsInADrawForBothAndARematchStartsAnother) {
  const auto play = [](Game& game, bool host) {
    host ? HostOnlineMatch(game, GameMode::kDuel, "DuelPit") : JoinOnlineMatch(game, GameMode::kDuel, "DuelPit");
    const Ref<DuelController> duel = DuelController::instance;
    game.WaitUntil("the duel", [&] { return duel->state == DuelController::State::Running; }, 15);
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 130);
    EXPECT_EQ(duel->state, DuelController::State::Over);
    EXPECT_EQ(DuelController::GetDuelState(), DuelController::kRoomOver);

    const Ref<DuelPanel> panel = duel->get_Panel();
    game.WaitUntil("the result", [&] { return panel->drawPair[0]->activeSelf(); }, 10);
    EXPECT_FALSE(panel->wonPair[0]->activeSelf());
    EXPECT_FALSE(panel->lostPair[0]->activeSelf());
    if (host) game.Screenshot("duel_result");

    game.WaitUntil(
        "the duel's panel again",
        [&] {
          if (game.CanTap("Continue")) game.Tap("Continue");
          return duel->state == DuelController::State::Acknowledged;
        },
        60);
    game.WaitUntil("the opponent back too", [&] { return duel->get_OpponentAtEnd(); }, 30);
    EXPECT_TRUE(panel->get_Shown());
    EXPECT_FALSE(game.CanTap("Play")) << "one player alone could enter the next duel";
    if (host) {
      // On the host's 4:3 screen the stands have no room beside the table's window: they give way to it.
      std::vector<std::string> apart = {"Table/Window"};
      for (const char* part : {"Figures/OwnPlate", "OwnStand/Floor", "OpponentStand/Floor"}) {
        if (game.Find(part)) apart.push_back(part);
      }
      const std::vector<std::string> overlaps = Overlapping(game, apart);
      EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
      game.Screenshot("duel_end");
    }
    game.Tap("Rematch");
    game.WaitUntil("the second countdown", [&] { return duel->state == DuelController::State::Countdown; }, 10);
    game.WaitUntil("the second duel", [&] { return duel->state == DuelController::State::Running; }, 10);
    EXPECT_NEAR(duel->timeLeft, 120, 1);
    EXPECT_EQ(DuelController::GetDuelState(), DuelController::kRoomRunning);
  };
  PlayTogether({{Veteran().WithScreen(1024, 768), [play](Game& game) { play(game, true); }},
                {Veteran(), [play](Game& game) { play(game, false); }}});
}

// The opponent's device dies in the middle of the duel: the master waits half a minute for it, counting down on the
// HUD, closes the room for good in the last eight seconds and then ends the duel.
TEST_F(MatchJourney, ADuelWaitsThirtySecondsForAVanishedOpponentThenEnds) {
  const auto stayer = [](Game& game) {
    HostOnlineMatch(game, GameMode::kDuel, "DuelPit");
    const Ref<DuelController> duel = DuelController::instance;
    game.WaitUntil("the duel", [&] { return duel->state == DuelController::State::Running; }, 15);
    game.Cue("running");
    game.WaitUntil("the opponent's going", [&] { return duel->state == DuelController::State::OpponentGone; }, 20);
    const Ref<GameObject> waiting = MatchHud::Instance->modes->waitingForTeamsObject;
    const Ref<UILabel> label = waiting->GetComponent<UILabel>();
    EXPECT_TRUE(waiting->activeInHierarchy());
    EXPECT_EQ(label->text(), "Waiting for an opponent: 30");
    const float clock = duel->timeLeft;
    game.Wait(10.2f);
    EXPECT_EQ(label->text(), "Waiting for an opponent: 20");
    EXPECT_EQ(duel->timeLeft, clock);  // The duel's own clock stands still meanwhile.
    game.Screenshot("duel_opponent_gone");
    game.WaitUntil("the last seconds", [&] { return duel->state == DuelController::State::LastGrace; }, 15);
    EXPECT_EQ(DuelController::GetDuelState(), DuelController::kRoomOver);
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 10);
    EXPECT_EQ(duel->state, DuelController::State::Over);
    EXPECT_EQ(duel->timeLeft, 0);
  };
  const auto leaver = [](Game& game) {
    JoinOnlineMatch(game, GameMode::kDuel, "DuelPit");
    game.AwaitCue("running");
    game.Kill();
  };
  PlayTogether({{Veteran(), stayer}, {Veteran(), leaver}});
}

// A player who has just fallen sees one state of the duel at a time: when his opponent leaves, the wait for the
// opponent alone, with the player back on his feet; when the clock ends the duel, its result, with no countdown to
// a life that will not come.
// A rematch counts down over the arena, as the first duel did, on the side that asked first as on the other: the
// table's window that held the end view, and its ways out, are gone.
void ExpectTheRematchCountdownAlone(Game& game) {
  game.Step();
  EXPECT_FALSE(MatchTableScreen::IsPanelActive()) << "the empty table's window stands behind the countdown";
  EXPECT_FALSE(game.CanTap("Table/Leave"));
  EXPECT_FALSE(game.Sees("Or change map"));
}

// The scripts of the fallen player and of his killer.
std::pair<std::function<void(Game&)>, std::function<void(Game&)>> FallenDuellist(bool endByClock) {
  const auto fallen = [](Game& game, bool endByClock) {
    RulesOfPlay rules = RulesOfPlay::Get();
    rules.duelCountdownSeconds = 1;
    rules.duelPauseSeconds = 1;
    if (endByClock) rules.duelSeconds = 12;
    RulesOfPlay::Use(rules);
    HostOnlineMatch(game, GameMode::kDuel, "DuelPit");
    const Ref<DuelController> duel = DuelController::instance;
    game.WaitUntil("the duel", [&] { return duel->state == DuelController::State::Running; }, 15);
    game.Wait(4);  // Past the spawn protection.
    StandInTheClearing(game);
    game.Cue("standing");
    const Ref<PlayerController> me = PlayerController::Local();
    game.WaitUntil("the fall", [&] { return me->get_IsDead(); }, 30);
    game.WaitToSee("Back in", 10);
    const Ref<GameObject> waiting = MatchHud::Instance->modes->waitingForTeamsObject;
    if (!endByClock) {
      game.Cue("fallen");
      game.WaitUntil("the opponent's going", [&] { return duel->state == DuelController::State::OpponentGone; }, 20);
      game.Wait(0.5f);
      game.Screenshot("duel_fallen_opponent_gone");
      EXPECT_TRUE(waiting->activeInHierarchy());
      EXPECT_TRUE(game.Sees("Waiting for an opponent"));
      EXPECT_FALSE(game.Sees("Back in")) << "the countdown to the next life stands beside the wait";
      EXPECT_FALSE(me->get_IsDead());
      // Nothing else is drawn over the line that counts down the wait.
      game.Wait(0.5f);
      for (const std::string& fault : ScreenLayoutFaults())
        EXPECT_EQ(fault.find("WaitingForTeams"), std::string::npos) << fault;
      game.Screenshot("duel_fallen_opponent_gone_standing");
      return;
    }
    const Ref<MatchNetworkPlayer> record = ItemManager::sharedManager->myNetworkPlayer;
    game.WaitUntil("the end", [&] { return duel->state == DuelController::State::Over; }, 20);
    game.Wait(0.5f);
    game.Screenshot("duel_fallen_result");
    EXPECT_FALSE(game.Sees("Back in")) << "the countdown to the next life stands over the result";
    game.Wait(15);
    EXPECT_FALSE(game.Sees("Back in"));
    EXPECT_NE(duel->state, DuelController::State::Running);
    (void)record;
    // Back at the panel, the opponent's word waits under the rematch; once both ask, the countdown stands alone.
    game.WaitUntil(
        "the duel's panel again",
        [&] {
          if (game.CanTap("Continue")) game.Tap("Continue");
          return duel->state == DuelController::State::Acknowledged;
        },
        60);
    game.WaitToSee("A rematch?", 10);
    game.Cue("asked");
    game.WaitToSee("Your opponent asks for a rematch!", 20);
    game.Tap("Rematch");
    game.WaitUntil("the rematch countdown", [&] { return duel->state == DuelController::State::Countdown; }, 20);
    game.Screenshot("duel_rematch_countdown");
    EXPECT_FALSE(game.Sees("rematch")) << "the answered question stands under the countdown";
    EXPECT_FALSE(DuelController::instance->get_Panel()->statusLine->activeSelf());
    ExpectTheRematchCountdownAlone(game);
  };
  const auto killer = [](Game& game, bool endByClock) {
    RulesOfPlay rules = RulesOfPlay::Get();
    rules.duelCountdownSeconds = 1;
    rules.duelPauseSeconds = 1;
    if (endByClock) rules.duelSeconds = 12;
    RulesOfPlay::Use(rules);
    JoinOnlineMatch(game, GameMode::kDuel, "DuelPit");
    const Ref<DuelController> duel = DuelController::instance;
    game.WaitUntil("the duel", [&] { return duel->state == DuelController::State::Running; }, 15);
    game.AwaitCue("standing");
    ShootDown(game, Other());
    if (!endByClock) {
      game.AwaitCue("fallen");
      return game.Kill();
    }
    game.WaitUntil("the end", [&] { return duel->state == DuelController::State::Over; }, 30);
    // The winner's way back to the duel's panel: its end view stands clear of the result it follows.
    game.WaitUntil(
        "the duel's panel again",
        [&] {
          if (game.CanTap("Continue")) game.Tap("Continue");
          return duel->state == DuelController::State::Acknowledged;
        },
        60);
    game.Wait(1);
    game.Screenshot("duel_won_end");
    EXPECT_EQ(ScreenLayoutFaults(), std::vector<std::string>{});
    EXPECT_FALSE(game.Sees("Kills")) << "the table's rows stand behind the duel's end view";
    EXPECT_TRUE(game.CanTap("Table/Leave")) << "the end view leaves no way out of the duel";
    EXPECT_TRUE(game.CanTap("Rematch"));
    game.AwaitCue("asked");
    game.Tap("Rematch");
    game.WaitUntil("the rematch countdown", [&] { return duel->state == DuelController::State::Countdown; }, 60);
    game.Screenshot("duel_rematch_countdown_asker");
    EXPECT_FALSE(game.Sees("opponent")) << "the wait for the opponent stands under the countdown";
    EXPECT_FALSE(DuelController::instance->get_Panel()->statusLine->activeSelf());
    ExpectTheRematchCountdownAlone(game);
    game.Wait(3);
  };
  return {[fallen, endByClock](Game& game) { fallen(game, endByClock); },
          [killer, endByClock](Game& game) { killer(game, endByClock); }};
}

TEST_F(MatchJourney, ADeadDuellistWhoseOpponentLeavesWaitsOnHisFeetWithoutHisCountdown) {
  const auto [fallen, killer] = FallenDuellist(false);
  PlayTogether({{Veteran(), fallen}, {Veteran(), killer, true}});
}

TEST_F(MatchJourney, ADeadDuellistSeesTheDuelsResultWithoutHisCountdown) {
  const auto [fallen, killer] = FallenDuellist(true);
  PlayTogether({{Veteran(), fallen}, {Veteran(), killer}});
}

Ref<CapturePoint> PointNamed(const std::string& name) {
  for (const Ref<CapturePoint>& point : FindObjectsOfType<CapturePoint>(false)) {
    if (point->pointName == name) return point;
  }
  return nullptr;
}

TEST_F(MatchJourney, CapturePointsTakenInFiveSecondsEarnTheirTeamTheMatch) {
  const auto holder = [](Game& game) {
    // Alone, the player is told that he waits for others, in one line of the HUD; then the points wait for both
    // sides, and say so, until each has a player.
    HostOnlineMatch(game, GameMode::kCapturePoints);
    EnterPlay(game);
    const Ref<GameObject> waiting = MatchHud::Instance->modes->waitingForTeamsObject;
    game.WaitToSee("Waiting for other players: 1 of 10 here", 10);
    EXPECT_FALSE(waiting->activeInHierarchy()) << "two lines say that the player waits";
    game.Cue("alone");
    WaitForEveryone(game, 2);
    game.WaitUntil("both sides", [&] { return !waiting->activeSelf() && !game.Sees("Waiting for other players"); }, 10);
    const Ref<CapturePoint> point = PointNamed("A");
    ASSERT_TRUE(point);
    // A kill and a player's leaving find the points through their own list.
    EXPECT_EQ(CapturePoint::standing.size(), FindObjectsOfType<CapturePoint>(false).size());
    PlayerController::Local()->myTransform->set_position(point->transform()->position() + Vector3::up);
    game.Wait(4.5f);
    EXPECT_EQ(point->ownerTeam, 0);
    game.Wait(1);
    const int mine = PlayerController::Local()->get_Team();
    EXPECT_EQ(point->ownerTeam, mine);
    // Standing in it shows the point's panel, full and in the player's own colour, light enough to read as full
    // over the dark track.
    const Ref<MatchHud> hud = MatchHud::Instance;
    ASSERT_TRUE(hud->modes->capturePanel->activeInHierarchy());
    EXPECT_EQ(hud->modes->capturePanelLabel->text(), "A");
    EXPECT_FLOAT_EQ(hud->modes->capturePanelBar->fillAmount(), 1);
    const Color bar = hud->modes->capturePanelBar->color();
    EXPECT_GT(0.2126f * bar.r + 0.7152f * bar.g + 0.0722f * bar.b, 0.5f);
    game.Screenshot("match_capture_point");
    game.Cue("taken", std::to_string(mine));
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 300);
    EXPECT_EQ(me->winningTeam, mine);
  };
  const auto other = [](Game& game) {
    game.AwaitCue("alone");
    EnterMatch(game, {.mode = GameMode::kCapturePoints, .teams = true}, false);
    const int holders = std::stoi(game.AwaitCue("taken"));
    EXPECT_NE(PlayerController::Local()->get_Team(), holders);
    game.WaitUntil("the point to change hands", [&] { return PointNamed("A")->ownerTeam == holders; });
    const Ref<CaptureScoreController> score = CaptureScoreController::instance;
    const float before = holders == 1 ? score->team1Points : score->team2Points;
    game.Wait(10);
    const float after = holders == 1 ? score->team1Points : score->team2Points;
    EXPECT_NEAR(after - before, 30, 2);  // 3 a second for a point held.
    // The point's marker over the map is full, in the other side's colour.
    const Ref<Transform> takenPoint = PointNamed("A")->transform();
    const auto plates = FindObjectsOfType<NamePlate>();
    const auto plate = std::ranges::find_if(plates, [&](const Ref<NamePlate>& p) { return p->target == takenPoint; });
    ASSERT_NE(plate, plates.end());
    EXPECT_FLOAT_EQ((*plate)->infoFill->fillAmount(), 1);
    EXPECT_EQ((*plate)->infoFill->color(), Color(1, 0, 0, 1));
    const Ref<PlayerController> me = PlayerController::Local();
    const Vector3 place = takenPoint->position() + Vector3(0, 0, -9);
    me->myTransform->set_position(place);
    me->myTransform->set_rotation(Quaternion::LookRotation(Vector3::forward));
    me->playerCamera->transform()->set_localRotation(Quaternion::identity);
    game.Wait(0.3f);
    game.Screenshot("match_capture_point_marker");
    const Ref<MatchNetworkPlayer> record = ItemManager::sharedManager->myNetworkPlayer;
    game.WaitUntil("the end", [&] { return record->matchEnded; }, 300);
    EXPECT_EQ(record->winningTeam, holders);
  };
  PlayTogether({{Veteran(), holder}, {Veteran(), other}});
}

// A call as a peer may write it, claiming to be the master.
void SendForged(int view, const std::string& method, protocol::Values arguments, int claimedSender) {
  Session::Get().Send(protocol::Call{.sender = claimedSender,
                                     .senderWasMaster = true,
                                     .recipients = protocol::Recipients::Others,
                                     .view = view,
                                     .method = method,
                                     .arguments = std::move(arguments)});
}

// A guest claims the master's word for the scores, a point's count and the pickups, speaks for the host's player (his
// name and his scope) and sends itself a skin that is no picture: none of it takes hold on the host.
TEST_F(MatchJourney, APeerThatClaimsTheMastersWordOrAnotherPlayersIsNotBelieved) {
  const auto host = [](Game& game) {
    EnterMatch(game, {.mode = GameMode::kCapturePoints, .teams = true}, true);
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    const std::string name = me->nickname;
    const auto guest =
        std::ranges::find_if(MatchSceneInitializer::networkPlayers, [](const auto& player) { return !player->isMine; });
    ASSERT_NE(guest, MatchSceneInitializer::networkPlayers.end());
    game.WaitUntil("the guest's skin", [&] { return static_cast<bool>((*guest)->skinTexture); });
    game.Wait(3);  // Past the guest's second sending of who it is.
    const Ref<Texture> skin = (*guest)->skinTexture;
    game.Cue("ready");
    game.AwaitCue("forged");
    game.Wait(1.5f);
    const Ref<CaptureScoreController> score = CaptureScoreController::instance;
    EXPECT_LT(score->team1Points + score->team2Points, 1);
    EXPECT_EQ(PointNamed("A")->GetProgress(), 0);
    EXPECT_EQ(me->nickname, name);
    EXPECT_EQ((*guest)->skinTexture, skin);
    EXPECT_FALSE(NetworkSpawner::instance->get_Items().back()->inUse);
    EXPECT_FALSE(PlayerController::Local()->scope->IsZoomed()) << "a guest raised the host's scope";
    game.Cue("checked");
  };
  const auto forger = [](Game& game) {
    EnterMatch(game, {.mode = GameMode::kCapturePoints, .teams = true}, false);
    game.AwaitCue("ready");
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    const auto hostPlayer =
        std::ranges::find_if(MatchSceneInitializer::networkPlayers, [](const auto& player) { return !player->isMine; });
    ASSERT_NE(hostPlayer, MatchSceneInitializer::networkPlayers.end());
    const int master = (*hostPlayer)->networkView->ownerId();
    const int lastSlot = static_cast<int>(NetworkSpawner::instance->get_Items().size()) - 1;
    SendForged(CaptureScoreController::instance->GetComponent<NetworkView>()->viewID(), "ReceivePoints", {900.f, 900.f},
               master);
    SendForged(PointNamed("A")->GetComponent<NetworkView>()->viewID(), "SetProgress", {80.f}, master);
    SendForged((*hostPlayer)->networkView->viewID(), "ReceiveNickname", {std::string("Impostor")}, master);
    SendForged(me->networkView->viewID(), "ReceiveSkinPng", {Bytes{1, 2, 3, 4}}, master);
    for (const Ref<PlayerController>& player : FindObjectsOfType<PlayerController>(false)) {
      if (!player->isMine) SendForged(player->get_NetworkView()->viewID(), "RpcSetZoom", {true}, master);
    }
    SendForged(NetworkSpawner::instance->GetComponent<NetworkView>()->viewID(), "ActivateSlot",
               {lastSlot, 1, Vector3(0, 1, 0), -1.f, -1}, master);
    game.Cue("forged");
    game.AwaitCue("checked");
  };
  PlayTogether({{Veteran(), host}, {Veteran(), forger}});
}

// Whether a point lies over an area's box, and which of the areas of a tag that is.
int AreaUnder(const Vector3& where, const std::string& tag) {
  const std::vector<Ref<GameObject>> areas = GameObject::FindGameObjectsWithTag(tag);
  for (size_t index = 0; index < areas.size(); ++index) {
    const Ref<Transform> area = areas[index]->transform();
    const Vector3 size = Vector3::Scale(areas[index]->GetComponent<BoxCollider>()->size(), area->localScale());
    if (std::abs(where.x - area->position().x) <= size.x / 2 + 0.01f &&
        std::abs(where.z - area->position().z) <= size.z / 2 + 0.01f)
      return static_cast<int>(index);
  }
  return -1;
}

// Each side starts in its own areas, never in the last of them, and each player sees the other come in; a second life
// starts in the side's areas again.
TEST_F(MatchJourney, EachSideSpawnsInItsOwnAreasAndSeesTheOther) {
  const auto play = [](bool host) {
    return [host](Game& game) {
      EnterMatch(game, {.mode = GameMode::kTeamFight, .teams = true}, host);
      const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
      ASSERT_TRUE(TeamSide::IsSide(me->team));
      const std::string ownTag = me->team == TeamSide::kBlue ? "BlueSpawn" : "RedSpawn";
      const std::string otherTag = me->team == TeamSide::kBlue ? "RedSpawn" : "BlueSpawn";
      const auto check = [&](const Vector3& where) {
        const int area = AreaUnder(where, ownTag);
        EXPECT_GE(area, 0) << "spawned outside the side's areas at " << where.x << ", " << where.z;
        EXPECT_LT(area, static_cast<int>(GameObject::FindGameObjectsWithTag(ownTag).size()) - 1);
        EXPECT_EQ(AreaUnder(where, otherTag), -1);
      };
      check(PlayerController::Local()->myTransform->position());
      game.Cue(host ? "host team" : "guest team", std::to_string(me->team));
      const int otherTeam = std::stoi(game.AwaitCue(host ? "guest team" : "host team"));
      EXPECT_NE(otherTeam, me->team);
      game.WaitUntil("the other's body", [] { return static_cast<bool>(Other()); });
      EXPECT_EQ(Other()->get_Team(), otherTeam);
      // A second life.
      me->spawning->RemoveOwnAvatar();
      game.WaitUntil("the body to go", [] { return !PlayerController::Local(); });
      me->spawning->StartSpawn();
      game.WaitUntil("the second body", [] { return static_cast<bool>(PlayerController::Local()); });
      game.Wait(0.1f);
      check(PlayerController::Local()->myTransform->position());
      game.Cue(host ? "host done" : "guest done");
      game.AwaitCue(host ? "guest done" : "host done");
    };
  };
  PlayTogether({{Veteran(), play(true)}, {Veteran(), play(false)}});
}

TEST_F(MatchJourney, WhenTheMasterVanishesTheOtherBecomesMasterAndPlaysTheMatchOut) {
  const auto master = [](Game& game) {
    EnterMatch(game, {}, true);
    game.AwaitCue("ready");
    game.Kill();
  };
  const auto other = [](Game& game) {
    EnterMatch(game, {}, false);
    const double end = NetworkTimeSync::instance->matchEndTime;
    game.Cue("ready");
    game.WaitUntil("the master's going", [] { return MatchSceneInitializer::networkPlayers.size() == 1; });
    EXPECT_TRUE(Multiplayer::isMaster());
    NetworkSpawner::instance->RemoveAllItems();
    game.Wait(8);
    EXPECT_FALSE(Pickups().empty());  // The new master places them now.
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    // Alone, the player's clock waits for others; it is given back the end that the match had.
    EndTheMatchIn(game, end - RoomNetwork::time());
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 300);
    EXPECT_NEAR(NetworkTimeSync::instance->networkTime, end, 1);
  };
  PlayTogether({{Veteran(), master}, {Veteran(), other}});
}

// The pickups lying about, by slot, kind and place.
std::string Pickups() {
  std::string line;
  for (const Ref<PooledBonusPickup>& item : NetworkSpawner::instance->get_Items()) {
    if (!item->inUse) continue;
    const Vector3 where = item->transform()->position();
    line += fmt::format("{}:{}@{:.1f},{:.1f} ", item->slot, static_cast<int>(item->kind), where.x, where.z);
  }
  return line;
}

TEST_F(MatchJourney, ALateJoinerFindsTheScoresThePickupsAndTheWeaponInHandAsTheyAre) {
  const auto host = [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    me->SetScore(120);
    me->ArmCounter();
    game.Wait(15);  // Two pickups, one every 7 s.
    EXPECT_EQ(std::ranges::count(Pickups(), ' '), 2);
    game.Cue("held", CommonUtils::GetCleanName(PlayerController::Local()->heldItem->model));
    game.Cue("pickups", Pickups());
    game.AwaitCue("seen");
  };
  const auto latecomer = [](Game& game) {
    const std::string held = game.AwaitCue("held");
    const std::string pickups = game.AwaitCue("pickups");
    JoinOnlineMatch(game, GameMode::kFreeForAll);
    game.WaitUntil("the host's score", [] {
      return std::ranges::any_of(MatchSceneInitializer::networkPlayers,
                                 [](const auto& player) { return !player->isMine && player->score == 120; });
    });
    game.WaitUntil("the pickups", [&] { return Pickups() == pickups; });
    // The host took his weapon in hand before this player came: his copy holds it all the same.
    game.WaitUntil("the host's weapon in his copy's hand", [&] {
      return std::ranges::any_of(MatchSceneInitializer::players, [&](const Ref<PlayerController>& player) {
        return !player->isMine && player->heldItem->model && CommonUtils::GetCleanName(player->heldItem->model) == held;
      });
    });
    game.Cue("seen");
  };
  PlayTogether({{Veteran(), host}, {Veteran(), latecomer}});
}

// Before play nobody is on a side yet: the table that waits for Play lists everyone in the room all the same, and
// those who have entered play on their sides as they join them.
TEST_F(MatchJourney, TheTableBeforePlayListsEveryoneInTheRoomInATeamMode) {
  const auto named = [](const char* name) {
    return Veteran().Prepared([name] { PlayerPrefs::SetString(ProfileWindow::kNicknameKey, name); });
  };
  const auto seesBoth = [](Game& game) { return game.Sees("Hazel") && game.Sees("Basil"); };
  const auto host = [seesBoth](Game& game) {
    game.FailOnLayoutFaults(true);
    HostOnlineMatch(game, GameMode::kTeamFight);
    game.WaitToSee("Play");
    game.WaitUntil("the guest at the table", [&] { return seesBoth(game); }, 10);
    game.LookAtScreen("both waiting");
    game.AwaitCue("guest sees both");
    EnterPlay(game);
    game.Cue("host in play");
    game.AwaitCue("guest done");
  };
  const auto guest = [seesBoth](Game& game) {
    game.FailOnLayoutFaults(true);
    JoinOnlineMatch(game, GameMode::kTeamFight);
    game.WaitToSee("Play");
    game.WaitUntil("the host at the table", [&] { return seesBoth(game); }, 10);
    game.Cue("guest sees both");
    game.AwaitCue("host in play");
    game.WaitUntil("the host on a side", [] {
      return std::ranges::any_of(MatchSceneInitializer::networkPlayers, [](const auto& player) {
        return player && !player->isMine && player->team > TeamSide::kNone;
      });
    });
    game.Wait(0.5f);
    EXPECT_TRUE(seesBoth(game)) << fmt::format("{}", fmt::join(game.ScreenTexts(), " | "));
    game.LookAtScreen("host on a side");
    game.Cue("guest done");
  };
  PlayTogether({{named("Hazel"), host}, {named("Basil"), guest}});
}

// Between two matches the table announces no map but the one that comes: Play keeps the room and its map, and the maps
// beside it are the other ways on, the random one never the map just played.
TEST_F(MatchJourney, TheTableBetweenMatchesAnnouncesOnlyTheMapThatComes) {
  Play(Veteran(), [](Game& game) {
    game.FailOnLayoutFaults(true);
    HostOnlineMatch(game, GameMode::kFreeForAll);
    // To the table after a match, which must name no next map but the one that Play plays.
    const auto toTheTable = [&](const std::string& round) {
      const Ref<MapEntry> map = ConnectScreenController::MapOfCurrentRoom();
      ASSERT_TRUE(map);
      EnterPlay(game);
      const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
      RunTheClockAlone(game);
      game.WaitUntil("the end", [&] { return me->matchEnded; }, 300);
      game.WaitUntil("the way on", [&] { return game.CanTap("Continue"); }, 20);
      game.Tap("Continue");
      game.WaitUntil("the maps beside Play", [&] { return game.CanTap("Random map") && game.CanTap("Play"); }, 20);
      game.Wait(0.5f);
      game.LookAtScreen("the table after match " + round);
      EXPECT_FALSE(game.Sees("Next map") && !game.Sees(map->get_DisplayName()))
          << "a next map is announced, and Play leads to " << map->get_DisplayName() << ": "
          << fmt::format("{}", fmt::join(game.ScreenTexts(), " | "));
    };
    toTheTable("one");
    const std::string first = game.Scene();
    // The maps' cards take no tap in their first two seconds, from a finger that was still firing.
    game.Wait(2);
    game.Tap("Random map");
    game.WaitUntil(
        "another map's table",
        [&] { return game.Scene() != first && !SceneManager::IsLoading() && game.CanTap("Play"); }, 60);
    game.LookAtScreen("the random map's table");
    toTheTable("two");
    const std::string second = game.Scene();
    game.Tap("Play");
    game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
    EXPECT_EQ(game.Scene(), second) << "Play leaves the map";
  });
}

// A duel waits for its opponent on its own panel, in place of the table: one title, and one way out. In play the
// score table opens over the duel with its title and closes again.
TEST_F(MatchJourney, ADuelWaitsOnItsOwnPanelAndItsTableOpensInPlay) {
  const auto host = [](Game& game) {
    game.FailOnLayoutFaults(true);
    HostOnlineMatch(game, GameMode::kDuel, "DuelPit");
    game.WaitToSee("Waiting for an opponent");
    game.Wait(1);
    game.LookAtScreen("waiting");
    EXPECT_TRUE(game.CanTap("Prepare/Leave")) << game.WhyNotTappable("Prepare/Leave");
    EXPECT_FALSE(game.CanTap("Table/Leave")) << "a second way out under the duel's own";
    EXPECT_FALSE(game.Sees("Rooms"));
    EXPECT_EQ(game.TextOf("Table/Window/Header/Title"), "") << "the table's title under the waiting line";
    game.Cue("waiting seen");
    const Ref<DuelController> duel = DuelController::instance;
    game.WaitUntil("the duel", [&] { return duel->state == DuelController::State::Running; }, 15);
    game.Wait(1);
    game.Tap("PointerButtons/Table");
    game.WaitUntil("the table", [] { return MatchTableScreen::IsPanelActive(); });
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("Duel"));
    EXPECT_TRUE(game.CanTap("Table/Window/Close")) << game.WhyNotTappable("Table/Window/Close");
    game.LookAtScreen("table in play");
    game.Back();
    game.WaitUntil("the duel again", [] { return !MatchTableScreen::IsPanelActive(); }, 3);
  };
  const auto guest = [](Game& game) {
    game.AwaitCue("waiting seen");
    JoinOnlineMatch(game, GameMode::kDuel, "DuelPit");
    const Ref<DuelController> duel = DuelController::instance;
    game.WaitUntil("the duel", [&] { return duel->state == DuelController::State::Running; }, 15);
    game.Wait(3);
  };
  PlayTogether({{Veteran(), host}, {Veteran(), guest}});
}

// The score table opened in play answers the back key while it is open, and gives it back once closed: the next press
// pauses the match, and the pause menu leads out of it.
TEST_F(MatchJourney, AfterTheScoreTableTheBackKeyPausesTheMatchAgain) {
  Play(Veteran(), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    game.Tap("PointerButtons/Table");
    game.Tap("Table/Window/Close");
    game.WaitUntil("the table to close", [&] { return !game.Find("Table/Window"); }, 5);
    game.Back();
    game.WaitToSee("Leave match", 5);
    game.Back();
    game.WaitUntil("the pause to end", [&] { return !game.Sees("Leave match"); }, 5);
  });
}

// At the table before the first life the armoury opens over the match; leaving it comes back to the table, whose Play
// still enters the match. Once in play the table no longer offers it.
TEST_F(MatchJourney, TheTableOpensTheArmouryBetweenLives) {
  Play(Veteran(), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    game.Tap("Table/Armoury");
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); }, 5);
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    EXPECT_TRUE(me->inMatchLobby);
    game.Wait(1);
    game.Screenshot("match_table_armoury");
    game.Back();
    game.WaitUntil("the table again", [&] { return !ArmouryVisibility::IsLobbyShown() && !me->inMatchLobby; }, 5);
    game.Wait(0.5f);
    game.Screenshot("match_table_after_armoury");
    EXPECT_TRUE(game.CanTap("Table/Armoury"));
    EnterPlay(game);
    game.Tap("PointerButtons/Table");
    game.Wait(0.5f);
    EXPECT_FALSE(game.CanTap("Table/Armoury"));
  });
}

// A newcomer past the training and the armoury, alone online until the match ends: the result's Continue, then the
// table, answer the back key, and the table's Menu leads back to the menu.
TEST_F(MatchJourney, AFirstMatchsTableLeadsBackToTheMenuByItsButtonAndTheBackKey) {
  const TestProfile newcomer = FreshProfile().Prepared([] {
    Storage::HasKey(ProgressKeys::TutorialRewardGrantedKey);
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
  });
  Play(newcomer, [](Game& game) {
    game.WaitUntil("the menu", [&] { return game.CanTap("Online") || game.Sees("Your name"); });
    if (game.Sees("Your name")) game.Tap("That's me");
    game.WaitUntil("the menu", [&] { return game.CanTap("Online"); });
    game.Wait(1);
    game.Tap("Online");
    game.WaitForScene("Connect");
    game.Wait(1);
    game.Tap("QuickPlay");
    game.WaitUntil(
        "the match",
        [] {
          return RoomNetwork::inRoom() && ItemManager::sharedManager &&
                 ItemManager::sharedManager->myNetworkPlayerObject;
        },
        60);
    game.Tap("Play");
    game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    RunTheClockAlone(game);
    game.WaitUntil("the end of the match", [&] { return me->matchEnded; }, 400);
    game.WaitUntil("the result's Continue", [&] { return game.CanTap("Continue"); }, 10);
    game.Back();
    game.WaitUntil("the table's way back", [&] { return game.CanTap("Table/Leave"); }, 10);
    game.Screenshot("match_first_table");
    game.Back();
    game.WaitUntil(
        "a screen of the menus", [&] { return !RoomNetwork::inRoom() && game.Scene() != "FrostOutpost"; }, 20);
    EXPECT_FALSE(RoomNetwork::inRoom());
  });
}

// A newcomer who left the training before its end may still go online; with another player in the room, so that
// nothing else offers a way out, the table before play leads back to the menus by its Menu and by the back key.
TEST_F(MatchJourney, ANewcomerWhoLeftTheTrainingFindsTheTablesWayBackWithOthersThere) {
  const TestProfile newcomer = FreshProfile().StartingIn("Connect").Prepared([] {
    Storage::HasKey(ProgressKeys::TutorialRewardGrantedKey);
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::TrainingLevel));
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
  });
  PlayTogether({{newcomer,
                 [](Game& game) {
                   QuickPlayWith(game, "newcomer", "friend");
                   game.WaitUntil("the table's way back", [&] { return game.CanTap("Table/Leave"); }, 10);
                   game.LookAtScreen("the table of a newcomer who left the training");
                   game.Back();
                   game.WaitUntil(
                       "a screen of the menus",
                       [&] {
                         return !RoomNetwork::inRoom() && !SceneManager::IsLoading() &&
                                (game.Scene() == "Connect" || game.Scene() == "MainMenu");
                       },
                       20);
                   game.Cue("newcomer left");
                 }},
                {TrainedProfile().StartingIn("Connect"), [](Game& game) {
                   QuickPlayWith(game, "friend", "newcomer");
                   game.AwaitCue("newcomer left");
                 }}});
}

// A friend request sent from the table stays asked: the player's details tell that it went, the + beside the other
// goes, and neither comes back when a poll of the friend lists (as the menus start one after a new level) forgets
// what this device asked, for the server still lists the request as sent.
TEST_F(MatchJourney, AFriendRequestSentFromTheTableKeepsItsPlusAwayAfterThePoll) {
  const auto named = [](const char* name) {
    return TrainedProfile().StartingIn("Connect").Prepared(
        [name] { PlayerPrefs::SetString(ProfileWindow::kNicknameKey, name); });
  };
  const auto plusShown = [](Game& game) { return game.CanTap("Friend/Add"); };
  PlayTogether({{named("Nugget"),
                 [plusShown](Game& game) {
                   game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
                   QuickPlayWith(game, "asker", "asked");
                   game.WaitToSee("Echo", 10);
                   game.WaitUntil("the + beside the other", [&] { return plusShown(game); }, 20);
                   game.LookAtScreen("the + beside the other");
                   game.Tap("Friend/Add");
                   game.Tap("Add friend");
                   game.WaitToSee("Friend request sent", 5);
                   game.LookAtScreen("the request sent");
                   game.Back();
                   game.WaitUntil("the table again", [&] { return game.CanTap("Play"); }, 5);
                   EXPECT_FALSE(plusShown(game));
                   OnlineServices& online = *OnlineServices::Instance;
                   const std::string other = game.AwaitCue("asked id");
                   game.WaitUntil("the poll that lists the request", [&] {
                     OnlineFriends::Instance->ForceRefresh(false);
                     return HasId(online.sentRequestIds, other) && online.invitedIds.empty();
                   });
                   game.Wait(1);
                   game.LookAtScreen("the table after the poll");
                   EXPECT_FALSE(plusShown(game)) << "the + came back although the request is pending";
                   EXPECT_TRUE(game.Find("Friend")) << "the friend mark went with the +";
                   game.Tap("Echo");
                   game.WaitUntil("the player's details", [&] { return game.Sees("Report"); }, 5);
                   EXPECT_FALSE(game.CanTap("Add friend")) << "the details offer a second request";
                   EXPECT_TRUE(game.Sees("Friend request sent")) << "the details do not tell of the pending request";
                   game.Cue("asker done");
                 }},
                {named("Echo"), [](Game& game) {
                   game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
                   game.Cue("asked id", OnlineServices::Instance->AccountId);
                   QuickPlayWith(game, "asked", "asker");
                   game.AwaitCue("asker done");
                 }}});
}

}  // namespace
}  // namespace quenzo
