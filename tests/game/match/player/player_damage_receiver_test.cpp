#include "game/match/player_parts/player_damage_receiver.h"

#include <gtest/gtest.h>

#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_conditions.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_vitals.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "support/hit_recorder.h"

namespace quenzo {
namespace {

// A player that has not woken, joined to its body as its set-up would join them.
Ref<PlayerDamageReceiver> DormantBody(int team) {
  const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  const auto receiver = body->GetComponent<PlayerDamageReceiver>();
  receiver->player = body->GetComponentInChildren<PlayerController>(true);
  receiver->player->networkIdentity = body->GetComponent<NetworkIdentity>();
  receiver->player->set_Team(team);
  receiver->player->vitals->health = 100;
  receiver->player->vitals->armour.base = 0;
  receiver->player->damageIntake->spawnProtected = false;  // Past the protection after a respawn.
  return receiver;
}

TEST(PlayerDamageReceiver, WhoMayHurtAPlayer) {
  const auto victim = DormantBody(1);
  const auto mate = DormantBody(1)->player;
  const auto rival = DormantBody(2)->player;
  const struct {
    bool multiplayer, coop;
    int mode;
    Ref<PlayerController> attacker;
    bool hurts;
  } cases[] = {
      {false, false, GameMode::kFreeForAll, victim->player, false},  // Alone, not even by the own weapon.
      {false, false, GameMode::kFreeForAll, rival, false},
      {true, false, GameMode::kFreeForAll, victim->player, true},  // The own weapon, in every mode.
      {true, true, GameMode::kTeamFight, victim->player, true},
      {true, true, GameMode::kFreeForAll, rival, false},  // Fighting creatures side by side.
      {true, false, GameMode::kFreeForAll, mate, true},   // Teams mean nothing outside a team mode.
      {true, false, GameMode::kTeamFight, mate, false},
      {true, false, GameMode::kTeamFight, rival, true},
      {true, false, GameMode::kCaptureTheFlag, mate, false},
  };
  for (const auto& hit : cases) {
    MatchType::Current().IsMultiplayer = hit.multiplayer;
    ModeFlags::Current().isCoop = hit.coop;
    MatchModeState::set_CurrentMode(hit.mode);
    EXPECT_EQ(victim->CanBeHitBy(hit.attacker), hit.hurts)
        << hit.multiplayer << hit.coop << " mode " << hit.mode << " team " << hit.attacker->get_Team();
  }
}

TEST(PlayerDamageReceiver, AReflectingPlayerTakesHalfAndSendsTheOtherHalfBackOnce) {
  const auto victim = DormantBody(1);
  const auto attacker = GameObject::Create("Attacker")->AddComponent<HitRecorder>();
  victim->ApplyDamage(attacker, HitKind::Normal, 40);
  EXPECT_EQ(victim->player->vitals->health, 60);
  EXPECT_TRUE(attacker->kinds.empty());

  victim->player->effects->Apply(EffectId::Reflect, true, "");
  victim->ApplyDamage(attacker, HitKind::Normal, 40);
  EXPECT_EQ(victim->player->vitals->health, 40);
  EXPECT_EQ(attacker->total, 20);
  EXPECT_EQ(attacker->kinds, std::vector{HitKind::Reflected});

  // What comes back reflected is taken whole, so two reflecting players stop after one bounce.
  victim->ApplyDamage(attacker, HitKind::Reflected, 20);
  EXPECT_EQ(victim->player->vitals->health, 20);
  EXPECT_EQ(attacker->kinds.size(), 1u);

  // A hit with nobody behind it has nobody to send anything to.
  victim->ApplyDamage(nullptr, HitKind::Creature, 10);
  EXPECT_EQ(victim->player->vitals->health, 10);
}

TEST(PlayerDamageReceiver, APeacefulMapHurtsNobody) {
  const auto victim = DormantBody(1);
  const auto attacker = GameObject::Create("Attacker")->AddComponent<HitRecorder>();
  victim->player->effects->Apply(EffectId::Reflect, true, "");
  MatchType::Current().OnPeacefulMap = true;
  victim->ApplyDamage(attacker, HitKind::Normal, 40);
  victim->ApplyDamage(nullptr, HitKind::Creature, 40);
  EXPECT_EQ(victim->player->vitals->health, 100);
  EXPECT_TRUE(attacker->kinds.empty());
}

}  // namespace
}  // namespace quenzo
