// What a map does to the player who walks it: jump pads, lava, ice, belts and teleporters, and its scenery.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/net/rooms/realtime_network.h"
#include "engine/net/rooms/room.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/match/contacts/conveyor_belt.h"
#include "game/match/maps/teleporter.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_vitals.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/appearance/player_appearance.h"
#include "protocol/game_modes.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

using ContactsJourney = Journey;

TestProfile Newcomer() {
  return TrainedProfile().StartingIn("Blank");
}

// The one of the map's objects with that tag that stands nearest the point.
Ref<GameObject> NearestTagged(const char* tag, Vector3 point) {
  Ref<GameObject> nearest;
  for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(tag)) {
    if (!nearest || Vector3::Distance(object->transform()->position(), point) <
                        Vector3::Distance(nearest->transform()->position(), point)) {
      nearest = object;
    }
  }
  return nearest;
}

Ref<Transform> Body() {
  return PlayerController::Local()->myTransform;
}

// Puts the player's feet on the spot, facing north.
void StandAt(Vector3 feet) {
  Body()->set_position(feet + Vector3(0, 1.05f, 0));
  Body()->set_rotation(Quaternion::identity);
}

TEST_F(ContactsJourney, AJumpPadThrowsThePlayerOntoTheLintel) {
  Play(Newcomer(), [](Game& game) {
    HostLanMatch(game, GameMode::kFreeForAll, "JungleTemple");
    EnterPlay(game);
    const Ref<GameObject> pad = NearestTagged(ConveyorBelt::kJumpPadTag, {-16.4f, 0, -15.5f});
    ASSERT_TRUE(pad);
    StandAt(pad->transform()->position() + Vector3(0, 0.3f, 0));
    game.Wait(0.05f);
    const Ref<PlayerAppearance> figure = PlayerController::Local()->appearance;
    EXPECT_TRUE(figure->padLock);
    game.Wait(0.3f);
    EXPECT_FALSE(figure->padLock);
    game.Wait(2);
    // The lintel is 1.3 m wide and 4.7 m up.
    const Vector3 feet = Body()->position() - Vector3(0, 1, 0);
    EXPECT_NEAR(feet.x, -14, 0.65f);
    EXPECT_NEAR(feet.y, 4.7f, 0.2f);
    EXPECT_GT(feet.z, -19);
    EXPECT_LT(feet.z, -12);
    game.Screenshot("contacts_on_the_lintel");
  });
}

TEST_F(ContactsJourney, LavaBurnsWhileThePlayerStandsInItAndNotOnceOut) {
  Play(Newcomer(), [](Game& game) {
    HostLanMatch(game, GameMode::kFreeForAll, "EmberMine");
    EnterPlay(game);
    const Ref<PlayerController> me = PlayerController::Local();
    game.WaitUntil("the end of the spawn protection", [&] { return !me->damageIntake->get_SpawnProtected(); });
    const float full = me->vitals->get_Health() + me->vitals->armour.get_Total();
    StandAt({0, 1.3f, 3.5f});
    // At once, then every half second.
    game.Wait(0.2f);
    EXPECT_NEAR(full - (me->vitals->get_Health() + me->vitals->armour.get_Total()), 6, 0.01f);
    game.Wait(0.5f);
    const float burnt = me->vitals->get_Health() + me->vitals->armour.get_Total();
    EXPECT_NEAR(full - burnt, 12, 0.01f);
    game.Screenshot("contacts_in_the_lava");
    StandAt({0, 0, -9});
    game.Wait(1.2f);
    EXPECT_EQ(me->vitals->get_Health() + me->vitals->armour.get_Total(), burnt);
  });
}

TEST_F(ContactsJourney, IceKeepsThePlayerSlidingAndABeltCarriesHimToTheBooster) {
  Play(Newcomer(), [](Game& game) {
    HostLanMatch(game, GameMode::kFreeForAll, "FrostOutpost");
    EnterPlay(game);
    // On the frozen stream, walk east a second, then let go: the body slides on.
    StandAt({-14, 0.05f, 0});
    Body()->set_rotation(Quaternion::Euler(0, 90, 0));
    game.Wait(0.3f);
    game.Hold(KeyCode::W);
    game.Wait(1);
    game.Release(KeyCode::W);
    const Vector3 released = Body()->position();
    game.Wait(0.4f);
    EXPECT_GT(Body()->position().x - released.x, 1);
    EXPECT_TRUE(PlayerController::Local()->appearance->onIce);
    // On snow it stops at once.
    StandAt({-14, 0, -12});
    Body()->set_rotation(Quaternion::Euler(0, 90, 0));
    game.Wait(0.3f);
    game.Hold(KeyCode::W);
    game.Wait(1);
    game.Release(KeyCode::W);
    const Vector3 stopped = Body()->position();
    game.Wait(0.4f);
    EXPECT_LT(Body()->position().x - stopped.x, 0.2f);
  });
  Play(Newcomer(), [](Game& game) {
    HostLanMatch(game, GameMode::kFreeForAll, "ContainerPort");
    EnterPlay(game);
    const Ref<GameObject> belt = NearestTagged(ConveyorBelt::kBeltTag, {-3, 0, -19});
    ASSERT_TRUE(belt);
    StandAt(belt->transform()->position() + Vector3(0, 0.3f, -4.5f));
    game.Wait(1);
    EXPECT_TRUE(PlayerController::Local()->appearance->onBelt);
    EXPECT_GT(Body()->position().z, -23);
    game.Screenshot("contacts_on_the_belt");
    // Off the booster's end.
    float highest = 0;
    for (int step = 0; step < 25; ++step) {
      game.Wait(0.1f);
      highest = std::max(highest, Body()->position().y);
    }
    // A hop well over a metre high that lands some 4 m on.
    EXPECT_GT(highest, 2.5f);
    EXPECT_GT(Body()->position().z, -10);
    EXPECT_FALSE(PlayerController::Local()->appearance->get_IsThrown());
  });
}

// How far the body's bearing is from the one given, in degrees.
float TurnFrom(float bearing) {
  return std::abs(Mathf::DeltaAngle(bearing, Body()->rotation().eulerAngles().y));
}

// Walks forward until the body is far from where it was.
void WalkUntilSent(Game& game, const char* where) {
  const Vector3 from = Body()->position();
  game.Hold(KeyCode::W);
  game.WaitUntil(where, [&] { return Vector3::Distance(Body()->position(), from) > 10; }, 3);
  game.Release(KeyCode::W);
}

// On the keep the head of the north-west stairs and that of the south-east stairs are a teleporter pair: the player who
// climbs onto one comes out before the other, facing on, away from its pad, and can come back the same way.
TEST_F(ContactsJourney, ATeleporterPairSendsThePlayerToAndFroFacingOn) {
  Play(Newcomer(), [](Game& game) {
    HostLanMatch(game, GameMode::kFreeForAll, "ClockworkKeep");
    EnterPlay(game);
    const Ref<GameObject> north = GameObject::Find("Gates/GateA");
    const Ref<GameObject> south = GameObject::Find("Gates/GateB");
    ASSERT_TRUE(north && south);
    const Ref<Transform> northExit = north->transform()->GetChild(0);
    const Ref<Transform> southExit = south->transform()->GetChild(0);
    // Seen from along the battlement.
    StandAt({-22, 4.05f, 6});
    game.Wait(0.3f);
    game.Screenshot("contacts_teleporter_ahead");
    // At the stairs' head, walking south onto the north pad.
    StandAt({-23, 4.05f, 15.8f});
    Body()->set_rotation(Quaternion::Euler(0, 180, 0));
    game.Wait(0.3f);
    WalkUntilSent(game, "the walk onto the north pad to send the player across");
    EXPECT_LT(Vector3::Distance(Body()->position(), southExit->position()), 1.5f);
    EXPECT_LT(TurnFrom(180), 1);
    game.Wait(0.5f);
    game.Screenshot("contacts_teleporter_arrived");
    // Still on the battlement, and no longer on a pad.
    EXPECT_NEAR(Body()->position().y, 5, 0.3f);
    EXPECT_LT(Vector3::Distance(Body()->position(), southExit->position()), 3.5f);
    // Turned round, back onto the south pad: out before the north pad, facing north down its stairs.
    Body()->set_rotation(Quaternion::Euler(0, 0, 0));
    WalkUntilSent(game, "the walk back onto the south pad");
    EXPECT_LT(Vector3::Distance(Body()->position(), northExit->position()), 1.5f);
    EXPECT_LT(TurnFrom(0), 1);
  });
}

Ref<PlayerController> OtherPlayer() {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && !player->isMine) return player;
  }
  return nullptr;
}

// The other device sees a player who is sent across jump to the far end at once, never part of the way there; the
// pads there send only that device's own player.
TEST_F(ContactsJourney, ATeleportedPlayerJumpsAcrossOnTheOtherDevice) {
  const auto traveller = [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll, "ClockworkKeep");
    EnterPlay(game);
    game.WaitUntil("the watcher's body", [] { return static_cast<bool>(OtherPlayer()); });
    StandAt({-23, 4.05f, 15.8f});
    Body()->set_rotation(Quaternion::Euler(0, 180, 0));
    game.Wait(1);
    game.Cue("at the pad");
    game.AwaitCue("watching");
    WalkUntilSent(game, "the walk onto the north pad");
    game.AwaitCue("seen");
  };
  const auto watcher = [](Game& game) {
    JoinOnlineMatch(game, GameMode::kFreeForAll, "ClockworkKeep");
    EnterPlay(game);
    game.AwaitCue("at the pad");
    const Ref<Transform> north = GameObject::Find("Gates/GateA")->transform();
    const Ref<Transform> southExit = GameObject::Find("Gates/GateB")->transform()->GetChild(0);
    game.WaitUntil("the traveller's copy at the pad", [&] {
      return OtherPlayer() && Vector3::Distance(OtherPlayer()->myTransform->position(), north->position()) < 4;
    });
    const Ref<Transform> copy = OtherPlayer()->myTransform;
    const Vector3 watcherAt = Body()->position();
    game.Cue("watching");
    int betweenFrames = 0;
    game.WaitUntil(
        "the copy at the far exit",
        [&] {
          const Vector3 at = copy->position();
          const bool near =
              Vector3::Distance(at, north->position()) < 5 || Vector3::Distance(at, southExit->position()) < 2;
          if (!near) ++betweenFrames;
          return Vector3::Distance(at, southExit->position()) < 2;
        },
        5);
    EXPECT_EQ(betweenFrames, 0) << "the copy slid across the keep";
    // A pad sends only this device's own player: not the copy of another, even one that stands on it.
    copy->set_position(north->position() + Vector3(0, 1.05f, 0));
    game.Wait(0.1f);
    EXPECT_LT(Vector3::Distance(Body()->position(), watcherAt), 1);
    game.Cue("seen");
  };
  PlayTogether({{Newcomer(), traveller}, {Newcomer(), watcher}});
}

// The keep's clock faces warm from cream to red as the match runs out; its last quarter is red.
TEST_F(ContactsJourney, TheKeepsClockReddensAsTheMatchRunsOut) {
  Play(Newcomer(), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll, "ClockworkKeep");
    EnterPlay(game);
    const Ref<MeshRenderer> face = game.Find("Clock/SouthFace")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(face);
    const auto seen = [&](Color expected) {
      const Color colour = face->sharedMaterial()->color;
      return std::abs(colour.r - expected.r) + std::abs(colour.g - expected.g) + std::abs(colour.b - expected.b) <
             0.02f;
    };
    const Color cream = *Color::Parse("#fff3d6");
    const Color red = *Color::Parse("#ff4a3a");
    StandAt({0, 0.05f, -15.5f});
    PlayerController::Local()->playerCamera->transform()->set_localRotation(Quaternion::Euler(-30, 0, 0));
    game.Wait(1);
    EXPECT_TRUE(seen(cream));
    game.Screenshot("contacts_keep_clock_early");
    const float length =
        static_cast<float>(RoomNetwork::room()->customProperties().Get<int>(MatchModeState::MatchMinutesKey, 0) * 60);
    ASSERT_GT(length, 0);
    RunTheClockAlone(game);
    const Ref<NetworkTimeSync> clock = NetworkTimeSync::instance;
    game.WaitUntil("the last quarter of the match", [&] { return clock->timeLeft < length / 4 - 1; }, length);
    EXPECT_TRUE(seen(red));
    game.Screenshot("contacts_keep_clock_late");
  });
}

// Every device of the room sets them off in the same period of the room's clock.
TEST_F(ContactsJourney, ThePiersFireworksGoUpEveryTwoMinutes) {
  Play(Newcomer(), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll, "LanternPier");
    EnterPlay(game);
    StandAt({0, 0.05f, -12});
    game.WaitUntil("the fireworks", [] { return static_cast<bool>(GameObject::Find("Gold")); }, 125);
    game.Wait(1.6f);
    game.Screenshot("contacts_pier_fireworks");
    game.WaitUntil("the fireworks to end", [] { return !GameObject::Find("Gold"); }, 10);
  });
}

}  // namespace
}  // namespace quenzo
