/*
 * Moves a CharacterController through box-built scenes and checks where its feet end up, whether
 * it stayed grounded and which hits it reported. Most tests call Walk, which makes one Move per
 * simulated frame with gravity added; others call Move directly with strides far longer than a
 * frame's. No frame loop runs: time is just the number of moves, and moving obstacles are shifted
 * by hand between them.
 */
#include <algorithm>
#include <random>

#include "engine/physics/physics.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

constexpr float kFrame = 1.0f / 60;
// The gap the character keeps to what it touches: feet rest at y = 0.02 on a floor at 0, and a
// wall at x = 1 stops it at 1 - 0.4 - 0.02 = 0.58.
constexpr float kSkin = 0.02f;
// Must match the radius given to the spawned walker.
constexpr float kRadius = 0.4f;

// Keeps each reported hit in the order it came, so tests can tell which collider was met first.
class HitLog : public ScriptBehaviour {
 public:
  void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }

  std::vector<ControllerColliderHit> hits;
};

// Makes another character walk each time its own is hit.
class HitLogThatMovesAnother : public HitLog {
 public:
  void OnControllerColliderHit(const ControllerColliderHit& hit) override {
    // The hit is logged before the other character moves, because that move reports hits of its
    // own within this call.
    HitLog::OnControllerColliderHit(hit);
    other->Move((Vector3::back * 4 + Physics::gravity) * kFrame);
  }

  Ref<CharacterController> other;
};

class CharacterControllerTest : public testing::Test {
 protected:
  // Walks as the player does, pressed to the ground. Answers how many of the moves ended in the air.
  int Walk(Vector3 velocity, float seconds) {
    int airborne = 0;
    for (int frame = 0; frame < Mathf::RoundToInt(seconds / kFrame); ++frame) {
      // Gravity is added as a steady velocity and does not build up, so each move presses down by
      // the same amount.
      walker->Move((velocity + Physics::gravity) * kFrame);
      airborne += !walker->isGrounded();
    }
    return airborne;
  }

  Vector3 Feet() const { return walker->transform()->position(); }
  void PlaceAt(Vector3 feet) { walker->transform()->set_position(feet); }

  // Rises along +z from z = 2.
  static Ref<BoxCollider> AddRamp(float degrees) {
    const Quaternion tilt = Quaternion::Euler(-degrees, 0, 0);
    // The block is 1 thick and 30 long. Stepping back half its thickness and half its length in
    // the tilted frame puts the near edge of its upper face at z = 2 on the floor.
    return AddBlock(Vector3(0, 0, 2) + tilt * Vector3(0, -0.5f, 15), {8, 1, 30}, {-degrees, 0, 0});
  }

  Ref<CharacterController> walker =
      SpawnObject("CharacterController: {radius: 0.4, height: 1.8, center: [0, 0.9, 0], stepOffset: 0.4}")
          ->GetComponent<CharacterController>();
};

TEST_F(CharacterControllerTest, KeepsItsPaceOverSeamsInFloorsAndWalls) {
  for (int tile = -1; tile < 30; ++tile) {
    // One-unit tiles put a seam under the walker and beside it at each unit of the way. Catching
    // on any would show in z, which must reach 5 * 4 = 20.
    AddBlock({0, -0.5f, static_cast<float>(tile)}, {4, 1, 1});
    AddBlock({1.5f, 1, static_cast<float>(tile)}, {1, 2, 1});
  }
  EXPECT_EQ(Walk({2, 0, 5}, 4), 0);
  EXPECT_NEAR(Feet().z, 20, 0.05f);
  EXPECT_NEAR(Feet().x, 1 - kRadius - kSkin, 0.005f);
  EXPECT_NEAR(Feet().y, kSkin, 0.005f);
  EXPECT_EQ(walker->collisionFlags(), kCollidedSides | kCollidedBelow);
}

TEST_F(CharacterControllerTest, ComesToRestInASharpCorner) {
  AddFloor();
  // The two walls lean towards each other and cross ahead of the walker, leaving a wedge of 40
  // degrees.
  AddBlock({-2, 1, 3}, {0.2f, 2, 16}, {0, 20, 0});
  AddBlock({2, 1, 3}, {0.2f, 2, 16}, {0, -20, 0});
  Walk({0.5f, 0, 5}, 3);
  const Vector3 rest = Feet();
  // Another second of pushing must neither shake the walker nor lift it off the ground.
  EXPECT_EQ(Walk({0.5f, 0, 5}, 1), 0);
  EXPECT_LT(Vector3::Distance(rest, Feet()), 0.002f);
  EXPECT_NEAR(Feet().y, kSkin, 0.005f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToItsOffsetAtAnyPace) {
  AddFloor();
  for (const float height : {0.05f, 0.2f, 0.3f, 0.4f, 0.45f, 0.6f}) {
    for (const Vector3 velocity : {Vector3(0, 0, 0.5f), Vector3(0, 0, 4), Vector3(0, 0, 15), Vector3(4, 0, 1)}) {
      const auto step = AddBlock({0, height / 2, 6}, {100, height, 10});
      PlaceAt(Vector3::zero);
      // Covers 2 forwards at any pace: 4 s at 0.5, but only 8 frames at 15. The step's front is at
      // z = 1, and its width of 100 leaves room for the mostly sideways walk.
      Walk(velocity, 2 / velocity.z);
      // Up to 0.4, the stepOffset, the feet end on top; 0.45 and 0.6 must leave them on the floor.
      EXPECT_NEAR(Feet().y - kSkin, height <= 0.4f ? height : 0, 0.01f) << height << " at " << velocity;
      DestroyImmediate(step->gameObject());
    }
  }
}

TEST_F(CharacterControllerTest, RunsUpSteepStairsWithoutLeavingTheGround) {
  AddFloor();
  for (int step = 1; step <= 10; ++step) {
    // Rise and tread are both 0.35, as steep as 45 degrees, and the tenth step's top is at 3.5.
    AddBlock({0, 0.175f * step, 6 + 0.35f * step}, {4, 0.35f * step, 10});
  }
  EXPECT_EQ(Walk({0, 0, 4}, 2), 0);
  EXPECT_NEAR(Feet().y, 3.5f + kSkin, 0.01f);
  EXPECT_NEAR(Feet().z, 8, 0.2f);
}

TEST_F(CharacterControllerTest, ClimbsAndStandsOnRampsUpToItsLimit) {
  AddFloor();
  for (const float degrees : {10.0f, 30.0f, 45.0f}) {
    const auto ramp = AddRamp(degrees);
    PlaceAt(Vector3::zero);
    EXPECT_EQ(Walk({0, 0, 4}, 2), 0) << degrees;
    // The full 4 * 2 = 8 is covered along z, so climbing does not slow the horizontal pace.
    EXPECT_NEAR(Feet().z, 8, 0.05f) << degrees;
    const Vector3 reached = Feet();
    // Gravity alone must not make a standing walker creep down the ramp.
    EXPECT_EQ(Walk(Vector3::zero, 1), 0) << degrees;
    EXPECT_LT(Vector3::Distance(reached, Feet()), 0.002f) << degrees;
    EXPECT_EQ(Walk({0, 0, -4}, 2), 0) << degrees;
    DestroyImmediate(ramp->gameObject());
  }
}

TEST_F(CharacterControllerTest, SlidesOffSlopesBeyondItsLimit) {
  AddFloor();
  AddRamp(55);
  Walk({0, 0, 4}, 3);
  EXPECT_LT(Feet().y, 0.1f);

  // The ramp is about 5.7 high at z = 6, so the walker drops some 2.3 onto it and then slides.
  // Frames spent sliding count as airborne, and it is grounded again only at the foot.
  PlaceAt({0, 8, 6});
  EXPECT_GT(Walk(Vector3::zero, 3), 30);
  EXPECT_LT(Feet().y, 0.1f);
  EXPECT_TRUE(walker->isGrounded());
}

TEST_F(CharacterControllerTest, NoMoveIsLongEnoughToPassThroughAThinWallFloorOrCeiling) {
  // The floor has no thickness, the ceiling has 0.01 and the wall is a single triangle, so a move
  // of 500 that checked only its end point would miss them.
  AddBlock(Vector3::zero, {50, 0, 50});
  AddBlock({0, 5, 0}, {50, 0.01f, 50});
  SpawnObject("MeshCollider: {vertices: [[-50, -9, 9], [50, -9, 9], [0, 50, 9]], triangles: [0, 1, 2]}");
  PlaceAt({0, 1, 0});
  EXPECT_EQ(walker->Move({0, 500, 0}), kCollidedAbove);
  EXPECT_EQ(walker->Move({0, 0, 500}), kCollidedSides);
  EXPECT_EQ(walker->Move({0, -500, 0}), kCollidedBelow);
  EXPECT_LT(Vector3::Distance(Feet(), {0, kSkin, 9 - kRadius - kSkin}), 0.005f);
}

TEST_F(CharacterControllerTest, RisesOutOfTheFloorItWasPlacedIn) {
  AddBlock({-5, -0.5f, 0}, {10, 1, 10});
  AddBlock({5, -0.5f, 0}, {10, 1, 10});
  for (const float depth : {0.1f, 0.5f, 0.9f, 1.3f}) {
    // The walker overlaps both blocks at their seam. At a depth of 1.3 its feet are even below the
    // floor's underside, yet the way out must still be up.
    PlaceAt({0.1f, -depth, 0});
    Walk(Vector3::zero, 0.2f);
    EXPECT_NEAR(Feet().y, kSkin, 0.005f) << depth;
  }
}

TEST_F(CharacterControllerTest, IsCarriedByALiftButNeverCrushedThroughTheFloor) {
  AddFloor();
  const Ref<Transform> slab = AddBlock({0, -0.5f, 0}, {3, 1, 3})->transform();
  for (int frame = 0; frame < 60; ++frame) {
    slab->Translate({0, 0.05f, 0});
    // A walk of kFrame is exactly one move, so the slab rises 0.05 before each, 3 in all.
    EXPECT_EQ(Walk(Vector3::zero, kFrame), 0);
  }
  EXPECT_NEAR(Feet().y, 3 + kSkin, 0.005f);

  // The slab's underside now hangs at y = 2, above the head at about 1.8, and comes down the full
  // 2 to the floor. The walker may be pushed aside but not downwards.
  PlaceAt({0, kSkin, 0});
  for (int frame = 0; frame < 40; ++frame) {
    slab->Translate({0, -0.05f, 0});
    Walk(Vector3::zero, kFrame);
    ASSERT_GT(Feet().y, 0);
  }
}

TEST_F(CharacterControllerTest, IgnoresTriggersItsOwnPartsAndIgnoredLayers) {
  const auto floor = AddFloor();
  AddBlock({0, 1, 2}, {4, 2, 0.5f})->isTrigger = true;
  AddBlock({0, 1, 4}, {4, 2, 0.5f})->gameObject()->set_layer(9);
  AddBlock({0, 1, 0.5f}, Vector3::one)->transform()->SetParent(walker->transform());
  const auto wall = AddBlock({0, 1, 6.5f}, {4, 2, 1});
  // Only the wall is left to stop the walker, since the boxes before it are a trigger, on the
  // ignored layer or its own child.
  Physics::IgnoreLayerCollision(9, 0);
  Walk({0, 0, 4}, 2);
  EXPECT_NEAR(Feet().z, 6 - kRadius - kSkin, 0.005f);

  const auto log = walker->gameObject()->AddComponent<HitLog>();
  Walk({0, 0, 4}, kFrame);
  // One move reports two hits: the wall met on the way forward, then the floor met by the downward
  // part.
  ASSERT_EQ(log->hits.size(), 2u);
  EXPECT_TRUE(log->hits[0].collider == wall);
  EXPECT_GT(Vector3::Dot(log->hits[0].normal, Vector3::back), 0.999f);
  EXPECT_TRUE(log->hits[1].collider == floor);
}

// A script may move a character while another's hits are being reported, each with what it met.
TEST_F(CharacterControllerTest, AMoveMadeFromAHitReportLeavesTheRestOfThatReportWhole) {
  const auto floor = AddFloor();
  const auto wall = AddBlock({0, 1, 6.5f}, {4, 2, 1});
  const auto otherGround = AddBlock({500, -0.5f, 0}, {4, 1, 20});
  const auto otherWall = AddBlock({500, 1, -3}, {4, 2, 1});
  const auto other =
      SpawnObject("{position: [500, 0, 0], CharacterController: {radius: 0.4, height: 1.8, center: [0, 0.9, 0]}}")
          ->GetComponent<CharacterController>();
  const auto otherLog = other->gameObject()->AddComponent<HitLog>();
  // Brings the walker up against the wall first, so that each logged move below hits both wall and
  // floor.
  Walk({0, 0, 4}, 2);

  const auto log = walker->gameObject()->AddComponent<HitLogThatMovesAnother>();
  log->other = other;
  Walk({0, 0, 4}, 30 * kFrame);
  // 30 moves with two hits each. The other character is moved once per hit, 60 * 4 / 60 = 4
  // backwards, enough to reach its wall about 2 away.
  ASSERT_EQ(log->hits.size(), 60u);
  for (size_t i = 0; i < log->hits.size(); i += 2) {
    EXPECT_TRUE(log->hits[i].collider == wall) << i;
    EXPECT_TRUE(log->hits[i + 1].collider == floor) << i;
  }
  EXPECT_NEAR(other->transform()->position().z, -2.5f + kRadius + kSkin, 0.005f);
  ASSERT_FALSE(otherLog->hits.empty());
  EXPECT_TRUE(otherLog->hits.back().collider == otherGround);
  EXPECT_TRUE(std::ranges::any_of(otherLog->hits, [&](const auto& hit) { return hit.collider == otherWall; }));
}

TEST_F(CharacterControllerTest, NeverEntersOrEscapesAClutteredRoomFarFromTheOrigin) {
  const Vector3 room(400, 50, -400);
  // A fixed seed, so that a failing leg comes up again on the next run.
  std::mt19937 random(7);
  const auto any = [&](float extent) { return std::uniform_real_distribution(-extent, extent)(random); };
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-7.0f, 7.0f}) {
      Vector3 offset;
      // Each side is 15 wide while the room measures 14, so the slabs overlap at the corners and
      // leave no gap.
      Vector3 size(15, 15, 15);
      offset[axis] = side;
      size[axis] = 0.05f;
      AddBlock(room + offset, size);
    }
  }
  for (int i = 0; i < 40; ++i) {
    // The clutter lies around the floor, 7 below the room's middle, turned at random so that it
    // forms sharp wedges.
    AddBlock(room + Vector3(any(7), any(1) - 6.5f, any(7)), Vector3(1.5f + any(1.4f), 1 + any(0.9f), 1.5f + any(1.4f)),
             {any(50), any(180), any(50)});
  }

  PlaceAt(room);
  for (int leg = 0; leg < 400; ++leg) {
    // Strides lean downwards, from -1.6 to 0.4 before scaling, to keep the walker among the
    // clutter. Each tenth leg takes strides 20 times as long as the others.
    const Vector3 stride = Vector3(any(1), any(1) - 0.6f, any(1)) * (leg % 10 == 0 ? 3 : 0.15f);
    for (int frame = 0; frame < 20; ++frame) {
      walker->Move(stride);
      for (const float height : {kRadius, 0.9f, 1.8f - kRadius}) {
        // Three spheres stand in for the capsule at its bottom, middle and top. The one overlap
        // expected is the walker's own collider; a second would mean it has entered something.
        ASSERT_EQ(Physics::OverlapSphere(Feet() + Vector3::up * height, kRadius).size(), 1u) << "leg " << leg;
      }
      ASSERT_TRUE(Bounds(room, Vector3::one * 14).Contains(Feet())) << "leg " << leg;
    }
  }
}

}  // namespace
}  // namespace quenzo
