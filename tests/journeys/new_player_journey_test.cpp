// A newcomer's first hour, played only with what a player has: taps on what the screen shows, keys and the mouse.
// From an empty profile through the training, the armoury, the nickname, a campaign level whose three stars bring a
// level-up, an online match with a second player, and a restart that keeps all that was earned.

#include <fmt/ranges.h>

#include "engine/base/clock.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/wear/item_category.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_vitals.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/armoury_category_rows.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/campaign/level_exit_gate.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"
#include "game/startup/tutorial_controller.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/storage.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/moves.h"
#include "support/training_lessons.h"

namespace quenzo {
namespace {

class NewPlayerJourney : public Journey {};

constexpr char kNickname[] = "Newcomer";
// Each launch is a process of its own: what the first one earned, it notes in the profile for the next.
constexpr char kEarnedNote[] = "journey.earned";

std::string Earned(const Game& game) {
  return fmt::format("{} coins, {} gems, level {} with {} experience", game.Coins(), game.Gems(),
                     PlayerExperience::Instance->get_CurrentLevel(), PlayerExperience::Instance->get_Experience());
}

// Runs one step of the journey; a failure in it names the step, the scene and what the screen showed.
void During(Game& game, std::string_view step, const std::function<void()>& actions) {
  try {
    actions();
  } catch (const std::exception& error) {
    throw std::runtime_error(
        fmt::format("{}: {}\nThe screen showed: {}", step, error.what(), fmt::join(game.ScreenTexts(), " | ")));
  }
}

// The weapon kind tabs that look chosen; one at a time.
std::vector<std::string> ChosenWeaponKinds() {
  std::vector<std::string> chosen;
  for (const Ref<Transform>& cell : LobbyHub::Instance->get_CategoryRows()->Cells()) {
    const Ref<UIToggle> toggle = cell->GetComponent<UIToggle>();
    if (toggle && toggle->group == 42 && toggle->value()) chosen.push_back(cell->gameObject()->name());
  }
  return chosen;
}

// The first visit points the way: a sniper rifle to equip, armour to put on, then the skins, and only then the way out.
void GuidedArmouryVisit(Game& game) {
  game.Tap("Armoury");
  game.Tap("Sniper");
  game.Tap("Equip");
  game.Screenshot("new_player_4_sniper");
  EXPECT_EQ(ChosenWeaponKinds(), std::vector<std::string>{"Sniper"});
  game.Tap("Gear");
  game.Tap("Armour");
  game.Tap("Equip");
  game.Tap("Skins");
  game.Screenshot("new_player_3_armoury_skins");
  game.Tap("Screen/Close");
}

// Fights until the boss falls and the exit opens, then walks out.
void WinTheLevel(Game& game) {
  game.WaitUntil("the player", [] { return ItemManager::sharedManager && PlayerController::Local(); });
  game.Wait(1);
  game.TapTheView();
  const Ref<LevelExitGate> gate = FindObjectOfType<LevelExitGate>();
  if (!gate || !gate->get_Gate()) throw std::runtime_error("the level has no exit");
  const Ref<GameObject> exit = gate->get_Gate();
  FightUntil(game, [&] { return exit->activeInHierarchy() || PlayerController::Local()->get_IsDead(); }, 240);
  if (!exit->activeInHierarchy()) {
    throw std::runtime_error(
        fmt::format("the boss did not fall, so the exit stayed shut: {} of {} kills, {} enemies, {} health",
                    WaveSpawner::Instance->GetProtectedCounter(), WaveSpawner::GetKillGoal(),
                    MatchSceneInitializer::creatureObjects.size(), PlayerController::Local()->vitals->get_Health()));
  }
  game.Screenshot("new_player_6_exit_open");
  WalkTo(game, exit->transform()->position(), 1);
}

void ChooseANickname(Game& game) {
  game.WaitToSee("Your name");
  game.Screenshot("new_player_4_nickname");
  AnswerTheNickname(game, kNickname);
}

// The training's coins buy the cheapest rifle and leave a full reserve's price.
void BuyTheFirstCarbine(Game& game) {
  game.Tap("Armoury");
  game.Tap("Copper Carbine");
  game.WaitToSee("Shots a minute");
  game.Screenshot("new_player_5_looking_at_an_item");
  // The armoury comes back on the rifles; the guided visit's Sniper tab is no longer lit beside them.
  EXPECT_EQ(ChosenWeaponKinds(), std::vector<std::string>{"Primary"});
  game.Tap("Buy");
  const int left = PriceRules::Get().ammoRefillPrice;
  game.WaitUntil("the coins to be spent", [&] { return game.Coins() == left; }, 5);
  game.Tap("Screen/Close");
  AwaitMenu(game);
  EXPECT_EQ(game.TextOf("Balances/Coins/Label"), std::to_string(left));  // The menu's count follows the purchase.
}

void WinTheFirstCampaignLevel(Game& game) {
  game.Tap("Campaign");
  game.WaitForScene("ChooseBox");
  game.Tap("Harvest Hollow");
  game.WaitForScene("ChooseLevel");
  // The panel ignores a level chosen in its first 0.15 s, so that a tap meant for the screen before cannot start one.
  game.Wait(0.5f);
  game.Tap("Farmyard");
  game.WaitForScene("Farmyard");
  WinTheLevel(game);
  game.WaitForScene("Results");
  WaitToSeeTheLevelWon(game);
  game.Screenshot("new_player_7_level_won");
  game.Tap("Continue");
  game.WaitToSee("Levels");
}

// The three stars' experience brings the second level. A newcomer who goes home from the results at once meets its
// window on the menu, then the level's welcome bonus, each paid as it comes and never again; once they are closed the
// arena, which the new level opens, says so on its button.
void MeetTheSecondLevelOnTheWayHome(Game& game) {
  game.Tap("Menu");
  game.WaitForScene("MainMenu");
  game.WaitToSee("LEVEL 2!");
  game.Wait(1);
  game.Screenshot("new_player_8_level_up");
  EXPECT_EQ(PlayerExperience::Instance->get_CurrentLevel(), 2);
  const std::string paid = Earned(game);
  game.Tap("Continue");
  game.WaitToSee("Welcome bonus");
  game.Wait(1);
  game.Screenshot("new_player_8_level_bonus");
  game.Tap("Continue");
  game.WaitUntil("the level's windows to close", [&] { return !game.Sees("Welcome bonus"); }, 5);
  AwaitMenu(game);
  game.Screenshot("new_player_8_menu_at_level_two");
  EXPECT_TRUE(game.CanTap("Arena")) << "the arena reads \"" << game.TextOf("Modes/Arena") << "\" at level 2";
  EXPECT_EQ(game.TextOf("Modes/Arena").find("Opens at level"), std::string::npos);
  EXPECT_EQ(Earned(game), paid);
}

// ---- Online

constexpr char kNewcomerInRoom[] = "the newcomer is in a room";
constexpr char kMatchOver[] = "the match is over";

bool InMatch() {
  return RoomNetwork::inRoom() && ItemManager::sharedManager && ItemManager::sharedManager->myNetworkPlayerObject &&
         MatchSceneInitializer::CurrentSetupObject;
}

Ref<PlayerController> Other() {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && !player->isMine) return player;
  }
  return nullptr;
}

// From the menu's Online button into a quick match, then onto the map through the score table's Play.
void GoOnlineAndQuickPlay(Game& game) {
  game.Tap("Online");
  game.WaitForScene("Connect");
  game.Wait(1);
  game.Tap("QuickPlay");
  game.WaitUntil("the match", InMatch, 60);
}

void EnterPlay(Game& game) {
  game.Tap("Play");
  game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
  game.Wait(0.5f);
  game.TapTheView();
}

// Walks up to the other player and fires single shots at him until he falls: held down, a weapon spreads its rounds.
void HuntDown(Game& game) {
  const Ref<PlayerController> me = PlayerController::Local();
  const int before = me->tallies.get_KillCount();
  game.WaitUntil("the other player's body", [] { return Other() && !Other()->get_IsDead(); }, 60);
  const double end = Clock::Seconds() + 90;
  while (me->tallies.get_KillCount() == before && Clock::Seconds() < end) {
    const Ref<PlayerController> other = Other();
    if (!other || other->get_IsDead()) {
      game.Wait(0.3f);
      continue;
    }
    if (Vector3::Distance(other->myTransform->position(), Position()) > 5) {
      WalkTo(game, other->myTransform->position(), 3.5f);
      if (!other || other->get_IsDead()) continue;
    }
    if (IsWeaponEmpty()) SwapEmptyWeapon(game);
    AimAt(game, other->myTransform->position() + Vector3{0, 1.1f, 0}, 30);
    game.MouseDown(0);
    game.Step();
    game.MouseUp(0);
    game.Wait(0.25f);
  }
  if (me->tallies.get_KillCount() == before) throw std::runtime_error("the other player could not be shot down");
}

void WinAnOnlineMatch(Game& game) {
  GoOnlineAndQuickPlay(game);
  game.Screenshot("new_player_9_online_table");
  game.Cue(kNewcomerInRoom);
  game.WaitUntil("the second player", [] { return RoomNetwork::otherPlayers().size() == 1; }, 60);
  EnterPlay(game);
  game.Screenshot("new_player_9_online_match_play");
  HuntDown(game);
  HuntDown(game);
  const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
  game.WaitUntil("the end of the match", [&] { return me->matchEnded; }, 400);
  game.WaitToSee("Victory!");
  game.Wait(2);
  game.Screenshot("new_player_10_victory");
  game.Tap("Continue");
}

// The table's way out leads back to the choice of matches at the second level, and that one's home.
void GoHomeFromTheMatch(Game& game) {
  game.Tap("Rooms");
  game.WaitForScene("Connect");
  // A locked mode's tab says the level that opens it, and still names the mode.
  game.WaitToSee("Level 4");
  game.Wait(0.5f);
  game.Screenshot("new_player_13_connect_at_level_two");
  EXPECT_TRUE(game.Sees("Survive"));
  game.Tap("Back");
  // The menu's cover comes back with it; the gift's hint waits until it has gone.
  game.WaitForScene("MainMenu");
  bool hintOverCover = false;
  game.WaitUntil("the menu's cover to go", [&] {
    const Ref<MainMenuController> menu = MainMenuController::instance;
    const bool covered = !menu || menu->IsStartupCoverShown();
    hintOverCover = hintOverCover || (covered && game.Sees("Your gift is ready. Click!"));
    return !covered;
  });
  EXPECT_FALSE(hintOverCover) << "the gift's hint showed over the menu's cover";
  AwaitMenu(game);
  game.Screenshot("new_player_13_menu_after_the_match");
}

// A veteran who joins the newcomer's quick match and stands still to be found.
void StandInTheMatch(Game& game) {
  AwaitMenu(game);
  game.WaitUntil("the newcomer online", [&] { return game.IsCued(kNewcomerInRoom); }, 1200);
  GoOnlineAndQuickPlay(game);
  EnterPlay(game);
  const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
  game.WaitUntil("the end of the match", [&] { return me->matchEnded; }, 600);
  game.Cue(kMatchOver);
}

void PlayTheTraining(Game& game) {
  PlayEveryLessonOfTheTraining(game);
  game.Wait(2.5f);
  game.Screenshot("new_player_1_training_done");
  game.Tap("Continue");
}

TEST_F(NewPlayerJourney, FromAnEmptyProfileThroughEveryFirstStepToARestartThatKeepsThemAll) {
  const TestProfile newcomer = FreshProfile();
  const TestProfile veteran = TrainedProfile();
  const auto firstHour = [](Game& game) {
    During(game, "the training", [&] { PlayTheTraining(game); });
    During(game, "the main menu after the training", [&] { AwaitMenu(game); });
    game.Screenshot("new_player_2_menu");
    During(game, "the armoury's first visit", [&] { GuidedArmouryVisit(game); });
    During(game, "the nickname", [&] { ChooseANickname(game); });
    During(game, "a purchase in the armoury", [&] { BuyTheFirstCarbine(game); });
    During(game, "a campaign level", [&] { WinTheFirstCampaignLevel(game); });
    During(game, "the level-up on the way home from the campaign", [&] { MeetTheSecondLevelOnTheWayHome(game); });
    EXPECT_GT(game.Coins(), 0) << "the win paid nothing";
    During(game, "an online match", [&] { WinAnOnlineMatch(game); });
    During(game, "the way home from the match", [&] { GoHomeFromTheMatch(game); });
    Storage::SetString(kEarnedNote, Earned(game));
  };
  PlayTogether({{newcomer, firstHour},
                {veteran, [](Game& game) { During(game, "the veteran's match", [&] { StandInTheMatch(game); }); }}});
  Play(newcomer, [](Game& game) {
    During(game, "the menu after a restart", [&] { AwaitMenu(game); });
    game.Screenshot("new_player_14_after_restart");
    EXPECT_EQ(ProfileWindow::GetNickname(), kNickname);
    EXPECT_TRUE(ArmouryItemState::IsOwned({"copper_carbine", ItemCategory::kPrimary}));
    EXPECT_GE(SavedStatsTable::table().at("HarvestHollow").at("Farmyard"), 1);
    EXPECT_EQ(Earned(game), Storage::GetString(kEarnedNote));
    EXPECT_TRUE(TrainingState::get_IsTrainingFinished());
  });
}

}  // namespace
}  // namespace quenzo
