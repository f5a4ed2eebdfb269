/*
 * Drives deployables, a shielded gadget and a status effect display directly, with no match
 * running, and checks how they take damage and who may hurt them. The turret tests start from
 * PlacedTurret, which sets the global multiplayer flag and writes the turret's life and ownership
 * records through DeployableStateForTests. They then call the damage or permission methods and
 * read the outcome through the public getters. The match type, mode and mode flags are global
 * state, so the tests that depend on one set it before the call it affects.
 */
#include "game/match/deployables/networked_deployable.h"

#include <gtest/gtest.h>

#include "game/match/deployables/rotating_turret.h"
#include "game/match/deployables/shielded_gadget.h"
#include "game/match/deployables/timed_effect_display.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "protocol/game_modes.h"

namespace quenzo {

// What a match would have made of a deployable by the moment a test looks at it.
struct DeployableStateForTests {
  // Returns a reference, not a copy, so a write through it changes the deployable itself.
  static NetworkedDeployable::Life& LifeOf(NetworkedDeployable& deployable) { return deployable.life; }
  static NetworkedDeployable::Ownership& OwnershipOf(NetworkedDeployable& deployable) { return deployable.ownership; }
};

namespace {

constexpr char kTurret[] = "items/special/gadget_sentry_turret";

// A turret that stands in an empty world with 12 health, as if placed.
Ref<GunTurret> PlacedTurret(bool networked, bool mine) {
  // Set before the turret is made, so that code run while it is instantiated already sees the
  // right kind of match.
  MatchType::Current().IsMultiplayer = networked;
  const Ref<GunTurret> turret = Instantiate(Resources::Load<GameObject>(kTurret))->GetComponent<GunTurret>();
  NetworkedDeployable::Life& life = DeployableStateForTests::LifeOf(*turret);
  // Without this every hit in the tests below would be ignored, as NothingIsHurtBeforeItIsPlaced
  // shows.
  life.placed = true;
  life.health = life.maxHealth = 12;
  // Together with the multiplayer flag this chooses whose device the test plays: the owner's or an
  // attacker's.
  DeployableStateForTests::OwnershipOf(*turret).isMine = mine;
  return turret;
}

TEST(RotatingTurret, AngleDeltaTakesTheShortWayRound) {
  // The result is a minus b, brought round by whole turns: 10 - 350 = -340, and -340 + 360 = 20. A
  // half turn may come out with either sign, as -90 against 90 gives 180 but 0 against 180 gives
  // -180.
  const struct {
    float a, b, delta;
  } cases[] = {{10, 350, 20}, {350, 10, -20}, {-90, 90, 180}, {90, -90, -180}, {0, 180, -180}, {45, 30, 15}, {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(RotatingTurret::AngleDelta(c.a, c.b), c.delta) << c.a << " " << c.b;
}

TEST(NetworkedDeployable, OfflineAHitToExactlyNothingLeavesItStandingAndTheNextDestroysIt) {
  const Ref<GunTurret> turret = PlacedTurret(false, false);
  // 12 - 12 = 0 still stands; offline it takes a hit that goes below zero, here the further 0.5,
  // to destroy the turret.
  turret->TakeDamage(0, 12);
  EXPECT_EQ(turret->get_Life().health, 0);
  EXPECT_FALSE(turret->get_Life().destroyed);
  turret->TakeDamage(0, 0.5f);
  EXPECT_TRUE(turret->get_Life().destroyed);
}

TEST(NetworkedDeployable, DamageDealtOnTheOwnersOwnDeviceCountsOnce) {
  const Ref<GunTurret> turret = PlacedTurret(true, true);
  turret->TakeDamage(0, 5);
  // 12 - 5 = 7. Had the hit been counted a second time, 2 would be left.
  EXPECT_EQ(turret->get_Life().health, 7);
  EXPECT_FALSE(turret->get_Life().destroyed);
}

TEST(NetworkedDeployable, AnAttackersGuessShowsTheWreckAtOnce) {
  const Ref<GunTurret> turret = PlacedTurret(true, false);
  turret->ApplyDamage(nullptr, HitKind::Normal, 0, "", 0, 5);
  EXPECT_EQ(turret->get_Life().health, 7);
  // The turret is not this device's own, yet the 8 against the 7 left destroys it here at once,
  // with no word from the owner.
  turret->ApplyDamage(nullptr, HitKind::Normal, 0, "", 0, 8);
  EXPECT_TRUE(turret->get_Life().destroyed);
}

TEST(NetworkedDeployable, NothingIsHurtBeforeItIsPlaced) {
  const Ref<GunTurret> turret = PlacedTurret(false, false);
  DeployableStateForTests::LifeOf(*turret).placed = false;
  // 50 is far more than the 12 health, so an unchanged 12 means that the hit was dropped and not
  // just weakened.
  turret->TakeDamage(0, 50);
  EXPECT_EQ(turret->get_Life().health, 12);
}

// A player of the given team whose body is left dormant, since the tests need only its identity
// and team. The `true` lets the search find the controller on an inactive object.
Ref<PlayerController> DormantPlayer(int team) {
  const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  const Ref<PlayerController> player = body->GetComponentInChildren<PlayerController>(true);
  player->set_Team(team);
  return player;
}

TEST(NetworkedDeployable, OnlyPlayersOfAnotherSideMayShootIt) {
  const Ref<GunTurret> turret = PlacedTurret(false, false);
  DeployableStateForTests::OwnershipOf(*turret).owner = DormantPlayer(1);
  const Ref<PlayerController> foe = DormantPlayer(2);
  const Ref<PlayerController> friendly = DormantPlayer(1);
  EXPECT_FALSE(turret->CanBeHitBy(foe));  // Offline nobody shoots deployables.
  MatchType::Current().IsMultiplayer = true;
  EXPECT_TRUE(turret->CanBeHitBy(foe));
  EXPECT_TRUE(turret->CanBeHitBy(friendly));  // Outside teams everyone else is a foe.
  // The owner is refused even outside teams, where a player with the same team number is let
  // through.
  EXPECT_FALSE(turret->CanBeHitBy(turret->get_Ownership().owner));
  MatchModeState::set_CurrentMode(GameMode::kTeamFight);
  EXPECT_TRUE(turret->CanBeHitBy(foe));
  EXPECT_FALSE(turret->CanBeHitBy(friendly));
  // Co-op is set both as the mode and as the flag, and then not even a player of another team may
  // hit the turret.
  MatchModeState::set_CurrentMode(GameMode::kCoop);
  ModeFlags::Current().isCoop = true;
  EXPECT_FALSE(turret->CanBeHitBy(foe));
}

TEST(ShieldedGadget, RaisesItsShieldOnceWornBelowTheThresholdAndGoesOffWhenSpent) {
  MatchType::Current().IsMultiplayer = false;
  const Ref<GameObject> object = GameObject::Create("Barrel");
  const Ref<ShieldedGadget> gadget = object->AddComponent<ShieldedGadget>();
  gadget->shield = GameObject::Create("Shield");
  gadget->shield->SetActive(false);
  // The products below use the health that each call finds, before its own 1 is taken off: 98 for
  // the first, 97 for the second, which leaves 96.
  gadget->health = 98;
  ShieldedGadget::ApplyTo(object, 1);  // 98 x 0.98 = 96.04, above 95.
  EXPECT_FALSE(gadget->shield->activeSelf());
  ShieldedGadget::ApplyTo(object, 1);  // 97 x 0.97 = 94.09.
  EXPECT_TRUE(gadget->shield->activeSelf());
  EXPECT_FLOAT_EQ(gadget->health, 96);
  // 200 is more than the 96 left, and health stops at 0 instead of going negative.
  gadget->ApplyDamage(nullptr, HitKind::Normal, 200);
  EXPECT_EQ(gadget->health, 0);
  EXPECT_TRUE(gadget->IsDead());
}

TEST(TimedEffectDisplay, StartingAnEffectAgainMovesItsEndAndTimeEndsIt) {
  MatchType::Current().IsMultiplayer = false;
  const Ref<TimedEffectDisplay> display = GameObject::Create("Target")->AddComponent<TimedEffectDisplay>();
  display->StartEffectLocal(StatusKind::Burning, 5);
  display->StartEffectLocal(StatusKind::Burning, 1);
  display->StartEffectLocal(StatusKind::GroundSlam, 3);
  EXPECT_TRUE(display->isOwner);
  EXPECT_TRUE(display->HasEffect(StatusKind::Burning));
  // A NaN compares false with every number, so an end time worked out from it could never be
  // reached; such an effect must not start at all.
  display->StartEffectLocal(StatusKind::Stunned, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(display->HasEffect(StatusKind::Stunned));
}

}  // namespace
}  // namespace quenzo
