#include "game/match/state/match_state.h"

#include <gtest/gtest.h>

#include "engine/scene/lifetime.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/results/screen_controller.h"
#include "protocol/game_modes.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

// The menus put back the kind and the mode as they take the player back, and leave the local network and the peaceful
// map as the match had them: the way back to the rooms reads them after the match.
TEST(MatchState, TheMenusPutTheKindAndModeBackAndKeepTheWayBack) {
  MatchState& state = MatchState::Current();
  state.kind = {.IsMultiplayer = false, .IsInternetMatch = false, .InOfflineArena = true, .OnPeacefulMap = true};
  ModeFlags::Current().isDuel = true;
  ModeFlags::Current().isCapturePoints = true;
  LocalPlayerFlags::Current().watchingKiller = true;

  MatchState::Reset();
  EXPECT_TRUE(MatchType::Current().IsMultiplayer);
  EXPECT_FALSE(MatchType::Current().InOfflineArena);
  EXPECT_FALSE(MatchType::Current().IsInternetMatch);
  EXPECT_TRUE(MatchType::Current().OnPeacefulMap);
  EXPECT_FALSE(state.mode.isDuel || state.mode.isCapturePoints);
  EXPECT_TRUE(state.localPlayer.watchingKiller) << "the match's scene puts the local player's flags back";
}

// Each match starts with the local player's flags as they are at first: the scene of the one before puts them back as
// it ends, whatever he was doing then.
TEST(MatchState, AMatchsEndPutsTheLocalPlayersFlagsBack) {
  MatchType::Current().IsMultiplayer = true;
  ModeFlags::Current().isTeamFight = true;
  const Ref<GameObject> holder = GameObject::Create("Setup");
  {
    // Away from a match's scene the set-up has no button to leave by, and its waking stops there; it has woken.
    const ExpectedErrors noButton("NullReference in Awake of MatchSceneInitializer");
    holder->AddComponent<MatchSceneInitializer>();
  }
  LocalPlayerFlags& flags = LocalPlayerFlags::Current();
  flags = {.localWaiting = true,
           .localMatchOver = true,
           .localPlayerZoomed = true,
           .localFlying = true,
           .localJumping = true,
           .GadgetsAllowed = false,
           .holdsTemporaryWeapon = true,
           .watchingKiller = true};

  DestroyImmediate(holder);
  const LocalPlayerFlags fresh;
  EXPECT_FALSE(flags.localWaiting || flags.localMatchOver || flags.localPlayerZoomed || flags.localFlying ||
               flags.localJumping || flags.holdsTemporaryWeapon || flags.watchingKiller);
  EXPECT_EQ(flags.GadgetsAllowed, fresh.GadgetsAllowed);
  EXPECT_TRUE(MatchType::Current().IsMultiplayer && ModeFlags::Current().isTeamFight)
      << "the kind and the mode are the menus' to put back";
}

// The mode as one number is the flag set, the one that the menus mark for an online match of it.
TEST(MatchState, TheModeIsTheOneFlagSet) {
  const ModeFlags kept = ModeFlags::Current();
  const MatchType kind = MatchType::Current();
  ModeFlags flags;
  EXPECT_EQ(flags.Mode(), GameMode::kFreeForAll);
  const struct {
    bool ModeFlags::* flag;
    int mode;
  } cases[] = {{&ModeFlags::isCoop, GameMode::kCoop},
               {&ModeFlags::isTeamFight, GameMode::kTeamFight},
               {&ModeFlags::isLastStanding, GameMode::kLastStanding},
               {&ModeFlags::isCaptureTheFlag, GameMode::kCaptureTheFlag},
               {&ModeFlags::isCapturePoints, GameMode::kCapturePoints},
               {&ModeFlags::isDuel, GameMode::kDuel}};
  for (const auto& entry : cases) {
    flags = ModeFlags();
    flags.*entry.flag = true;
    EXPECT_EQ(flags.Mode(), entry.mode);
    MatchModeState::MarkOnlineMatch(entry.mode);
    EXPECT_EQ(ModeFlags::Current().Mode(), entry.mode) << GameMode::Name(entry.mode);
  }
  ModeFlags::Current() = kept;
  MatchType::Current() = kind;
}

// Whoever a file asks for the kind and the mode of the match answers what the match's state holds, with no HUD, player,
// participant, connect screen, waves or results in being: the menus ask them between matches, before the match's scene
// has made its objects and after it has destroyed them.
TEST(MatchState, EachReaderOfTheKindAndTheModeAnswersWithoutItsObject) {
  const MatchType kind = MatchType::Current();
  const ModeFlags mode = ModeFlags::Current();
  ASSERT_FALSE(MatchHud::Instance);
  ASSERT_FALSE(PlayerController::Local());
  ASSERT_FALSE(MatchNetworkPlayer::Local());
  const MatchType kinds[] = {
      {.IsMultiplayer = true, .IsInternetMatch = true, .InOfflineArena = false, .OnPeacefulMap = false},
      {.IsMultiplayer = true, .IsInternetMatch = false, .InOfflineArena = false, .OnPeacefulMap = true},
      {.IsMultiplayer = false, .IsInternetMatch = true, .InOfflineArena = true, .OnPeacefulMap = false},
      {.IsMultiplayer = false, .IsInternetMatch = false, .InOfflineArena = false, .OnPeacefulMap = false}};
  for (const MatchType& each : kinds) {
    MatchType::Current() = each;
    for (const bool answer :
         {MatchHud::IsMultiplayer(), MatchNetworkPlayer::IsMultiplayer(), MatchModeState::IsMultiplayer(),
          WaveSpawner::IsMultiplayer(), inventory::IsMultiplayer()})
      EXPECT_EQ(answer, each.IsMultiplayer);
    for (const bool answer :
         {MatchHud::IsInternetMatch(), MatchNetworkPlayer::IsInternetMatch(),
          ConnectScreenController::IsInternetMatch(), MatchModeState::IsInternetMatch(), inventory::IsInternetMatch()})
      EXPECT_EQ(answer, each.IsInternetMatch);
    for (const bool answer :
         {MatchHud::InOfflineArena(), MatchNetworkPlayer::InOfflineArena(), MatchModeState::InOfflineArena(),
          WaveSpawner::InOfflineArena(), inventory::InOfflineArena(), ScreenController::IsArena()})
      EXPECT_EQ(answer, each.InOfflineArena);
    for (const bool answer :
         {MatchHud::OnPeacefulMap(), MatchNetworkPlayer::OnPeacefulMap(), ConnectScreenController::OnPeacefulMap(),
          MatchModeState::OnPeacefulMap(), inventory::OnPeacefulMap()})
      EXPECT_EQ(answer, each.OnPeacefulMap);
  }
  for (const int each : {GameMode::kFreeForAll, GameMode::kCoop, GameMode::kTeamFight, GameMode::kLastStanding,
                         GameMode::kCaptureTheFlag, GameMode::kCapturePoints, GameMode::kDuel}) {
    if (each == GameMode::kFreeForAll) {
      MatchModeState::ClearMatchMode();
    } else {
      MatchModeState::MarkOnlineMatch(each);
    }
    for (const int answer : {PlayerController::MatchMode(), MatchNetworkPlayer::MatchMode(), MatchHud::MatchMode(),
                             MatchTableScreen::MatchMode()})
      EXPECT_EQ(answer, each) << GameMode::Name(each);
  }
  MatchType::Current() = kind;
  ModeFlags::Current() = mode;
}

}  // namespace
}  // namespace quenzo
