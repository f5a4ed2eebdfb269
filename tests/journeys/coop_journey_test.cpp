/*
 * Two games play one co-op match, the first hosting and the second joining, and each checks for
 * itself that creatures appear and that the first is marked as networked.
 */
#include <gtest/gtest.h>

#include "game/match/enemies/creature.h"
#include "game/match/enemies/networked_enemy_host.h"
#include "game/match/setup/match_scene_initializer.h"
#include "protocol/game_modes.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class CoopJourney : public Journey {};

void PlayCoop(Game& game, bool host) {
  host ? HostOnlineMatch(game, GameMode::kCoop, "GloomGarden") : JoinOnlineMatch(game, GameMode::kCoop, "GloomGarden");
  EnterPlay(game);
  ASSERT_TRUE(NetworkedEnemyHost::instance);
  // Creatures may come some time after play begins, and front() below needs a list that is not
  // empty.
  game.WaitUntil("the first creatures", [] { return !MatchSceneInitializer::creatureObjects.empty(); }, 20);
  EXPECT_TRUE(MatchSceneInitializer::creatureObjects.front()->GetComponent<Creature>()->isNetworked);
  game.Wait(1);
  // Each role has its own picture name, so neither is taken for the other.
  game.Screenshot(host ? "coop_host" : "coop_joiner");
}

TEST_F(CoopJourney, TheHostSendsCreaturesThatEveryPlayerSees) {
  PlayTogether({{TrainedProfile().StartingIn("Blank"), [](Game& game) { PlayCoop(game, true); }},
                {TrainedProfile().StartingIn("Blank"), [](Game& game) { PlayCoop(game, false); }}});
}

}  // namespace
}  // namespace quenzo
