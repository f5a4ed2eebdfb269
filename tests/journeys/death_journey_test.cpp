// What a death in a match leads to, as the rules of play set it: a pickup dropped where the player fell, as often as
// the drop chance says, and the view of the killer for as long as its time, after which the player comes back.

#include "engine/scene/game_time.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/match/maps/game_modes.h"
#include "game/match/network/network_spawner.h"
#include "game/match/network/pooled_bonus_pickup.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class DeathJourney : public Journey {};

// A drop lies in no zone of the map's.
bool ADropLies() {
  for (const Ref<PooledBonusPickup>& item : NetworkSpawner::instance->get_Items()) {
    if (item->inUse && !item->taken && item->zoneIndex < 0) return true;
  }
  return false;
}

TEST_F(DeathJourney, ADeathDropsAsOftenAsItsChanceAndTheKillerIsWatchedForItsTime) {
  const struct {
    int dropPercent;
    float viewSeconds;
    bool drops;
  } cases[] = {{100, 3, true}, {0, 7, false}};
  for (const auto& rule : cases) {
    Play(TrainedProfile().StartingIn("Blank"), [&rule](Game& game) {
      const RulesOfPlay shipped = RulesOfPlay::Get();
      RulesOfPlay changed = shipped;
      changed.deathDropPercent = rule.dropPercent;
      changed.killerViewSeconds = rule.viewSeconds;
      RulesOfPlay::Use(changed);
      HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.Wait(1);
      const Ref<PlayerController> player = PlayerController::Local();
      player->SetSpawnProtected(false);
      // Who dealt the blow, as a player's hit records him: a figure a few steps away, which the view follows.
      const Ref<Transform> killer = GameObject::Create("Killer")->transform();
      killer->set_position(player->myTransform->TransformPoint({0, 0, 4}));
      player->get_DeathRecord().body = killer;
      player->ReceiveDamage(1000, HitKind::Creature, 0, Vector3::zero, 0, "");
      game.WaitUntil("the death", [] { return PlayerController::Local()->isDead; }, 3);
      game.WaitUntil("the killer's view", [] { return GlobalDefinitions::watchingKiller; }, 5);
      const float watchedFrom = Time::time();
      // The drop was made as he fell, before the view.
      EXPECT_EQ(ADropLies(), rule.drops) << "at a chance of " << rule.dropPercent << " in a hundred";
      game.Wait(1.5f);  // Past the flash of the death.
      game.Screenshot(rule.drops ? "death_killer_view_short" : "death_killer_view_long");
      game.WaitUntil("the next life", [] { return !PlayerController::Local()->isDead; }, rule.viewSeconds + 5);
      EXPECT_NEAR(Time::time() - watchedFrom, rule.viewSeconds, 0.5f) << rule.viewSeconds << " s of the killer";
      RulesOfPlay::Use(shipped);
    });
  }
}

}  // namespace
}  // namespace quenzo
