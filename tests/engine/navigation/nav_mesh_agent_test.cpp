/*
 * Builds small worlds of box colliders under a NavMeshSurface, sends agents through them and
 * checks both the planned path and where the agent stands after a stretch of frames. A path is
 * asked for by SetDestination or NavMesh::CalculatePath, and stepping FrameLoop then moves the
 * agent along it. The ground is worked out from the colliders when it is first needed, so blocks
 * may be added after the surface but should be in place before the first question. The last test
 * compares that lazy build with one made ahead of the scene load.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <random>

#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/physics.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/resource_index.h"
#include "engine/scene/scene_manager.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// How far an agent may stand from its goal and still count as arrived.
constexpr float kGroundError = 0.08f;

// Gives each test a floor and a surface of its own. The surface member is initialised before the
// constructor body runs, so it exists before the floor is added.
class NavigationTest : public testing::Test {
 protected:
  NavigationTest() { AddFloor(40); }

  static Ref<NavMeshAgent> SpawnAgent(Vector3 position) {
    // The child box, 3 on a side, travels with the agent, so these tests also cover agents that
    // carry colliders over the ground they walk on.
    const Ref<GameObject> object = SpawnObject("{NavMeshAgent: {speed: 4}, children: [{BoxCollider: {size: 3}}]}");
    object->transform()->set_position(position);
    return object->GetComponent<NavMeshAgent>();
  }

  static float DistanceTo(const Ref<NavMeshAgent>& agent, Vector3 point) {
    return Vector3::Distance(agent->transform()->position(), point);
  }

  // A platform 3 high at z = 5 to 15, from whose front edge a link drops to the floor.
  static void AddPlatformWithADrop() {
    // The block is centred at half its height, so its top lies at y = 3.
    AddBlock({0, 1.5f, 10}, {10, 3, 10});
    SpawnObject("OffMeshLink: {start: [0, 3, 5.7], end: [0, 0, 3], biDirectional: false}");
  }

  Ref<GameObject> surface = SpawnObject("NavMeshSurface: {}");
};

TEST_F(NavigationTest, AnAgentWalksRoundAWallWhetherToldOnceOrEveryFrame) {
  const auto wall = AddBlock({0, 1.5f, 0}, {12, 3, 1});
  // The goal at x = 1 makes the way round the wall's right end, at x = 6, the shorter one. The
  // agent therefore arrives heading towards -x, which the check on forward relies on.
  const Vector3 goal(1, 0, 5);
  for (const bool repeats : {false, true}) {
    const auto agent = SpawnAgent({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination(goal));
    const float length = agent->remainingDistance();
    // The straight line is only about 10 long. Passing the wall's end with some clearance gives
    // roughly 7.6 + 2 + 6.8 = 16.4.
    EXPECT_NEAR(length, 16.5f, 1);
    // At speed 4 a length of 16.5 allows 4.1 s plus 0.3 s, so asking again on each frame must not
    // cost the agent its pace.
    for (float time = 0; time < length / agent->speed + 0.3f; time += FrameLoop::kDefaultStep) {
      if (repeats) agent->SetDestination(goal);
      FrameLoop::Step();
      ASSERT_GT(DistanceTo(agent, wall->ClosestPoint(agent->transform()->position())), 0.2f);
    }
    EXPECT_LT(DistanceTo(agent, goal), kGroundError);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(agent->transform()->forward().x, -0.5f);
    DestroyImmediate(agent->gameObject());
  }
}

TEST_F(NavigationTest, PathsTakeStairsAndRampsButNotCliffs) {
  AddBlock({0, 1, 10}, {30, 2, 6});
  for (int step = 1; step <= 4; ++step) {
    // Each step stands on the floor and is 0.5 higher and 0.5 further on than the last; the
    // fourth, 2 high, ends at z = 7, where the platform begins.
    AddBlock({-12, 0.25f * step, 4.75f + 0.5f * step}, {3, 0.5f * step, 0.5f});
  }
  // A tilt of 26.57 degrees over a length of 4.47 rises 2 over a run of 4, so the ramp's upper
  // face runs from the floor at z = 3 to the platform's edge at z = 7.
  AddBlock({12, 0.9f, 5.05f}, {3, 0.2f, 4.47f}, {-26.57f, 0, 0});
  AddBlock({0, 2, -10}, {6, 4, 6});

  for (const float side : {-1, 1}) {
    const auto agent = SpawnAgent({8 * side, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8 * side, 2, 10}));
    EXPECT_EQ(agent->path().status, NavMeshPathStatus::PathComplete);
    FrameLoop::StepFor(4.5f);
    EXPECT_LT(DistanceTo(agent, {8 * side, 2, 10}), kGroundError) << side;
  }

  NavMeshPath path;
  // Nothing leads up to this block, 4 high, so the path counts as found but is partial and ends on
  // the floor.
  ASSERT_TRUE(NavMesh::CalculatePath(Vector3::zero, {0, 4, -10}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_LT(path.corners.back().y, 0.5f);
  // A goal far off the floor gives no path, and the corners left from the call before are cleared.
  EXPECT_FALSE(NavMesh::CalculatePath(Vector3::zero, {90, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_TRUE(path.corners.empty());
}

// A body's middle, a metre above the floor beside a ledge that is higher still, stands on the floor: a way to it
// leads there in full, not to the ledge that lies nearer.
TEST_F(NavigationTest, APointAboveTheFloorBesideALedgeBelongsToTheFloor) {
  AddBlock({1.5f, 0.6f, 0}, {2, 1.2f, 6});
  // The ledge's upper edge is 0.15 across and 0.2 up, so 0.25 away, while the floor is 1 below.
  // Taking the nearest surface would pick the ledge.
  const Vector3 middle(0.35f, 1, 0);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, middle, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_LT(path.corners.back().y, 0.2f);
  // The spot is only 0.15 from the ledge's side, too near for an agent's clearance, hence the
  // wider tolerance.
  EXPECT_LT(Vector3::Distance(path.corners.back(), {middle.x, 0, middle.z}), 0.5f);
  const auto agent = SpawnAgent({-5, 0, 0});
  ASSERT_TRUE(agent->SetDestination(middle));
  FrameLoop::StepFor(2.5f);
  EXPECT_LT(DistanceTo(agent, {middle.x, 0, middle.z}), 0.5f);
}

TEST_F(NavigationTest, WarpFindsGroundButNeverInsideABuilding) {
  AddBlock({10, 4, 0}, {14, 8, 14});
  const auto agent = SpawnAgent(Vector3::zero);
  agent->baseOffset = 1;
  EXPECT_TRUE(agent->Warp({-5, 7, 0}));
  // The point is at floor level inside the block, whose roof is 8 above. A refused warp leaves the
  // agent where the last good one put it, baseOffset above the floor.
  EXPECT_FALSE(agent->Warp({10, 0, 0}));
  EXPECT_FALSE(agent->Warp({0, 0, 90}));
  EXPECT_LT(DistanceTo(agent, {-5, 1, 0}), kGroundError);
}

TEST_F(NavigationTest, AnAgentStopsResumesAndLetsItselfBeMoved) {
  const auto agent = SpawnAgent(Vector3::zero);
  agent->stoppingDistance = 2;
  agent->SetDestination({0, 0, 10});
  agent->Stop();
  // A stopped agent accepts being moved by its transform and is not pulled back to its path.
  agent->transform()->Translate({0.5f, 0, 0});
  FrameLoop::StepFor(1);
  EXPECT_LT(DistanceTo(agent, {0.5f, 0, 0}), kGroundError);

  // The destination outlives the stop and the move: from x = 8 the agent walks 6 and halts at x =
  // 2, its stoppingDistance from the goal.
  agent->transform()->set_position({8, 0, 10});
  agent->Resume();
  FrameLoop::StepFor(3);
  EXPECT_LT(DistanceTo(agent, {2, 0, 10}), kGroundError);

  agent->set_enabled(false);
  // A disabled agent lets go of its transform, so it may be put below the floor and stay there.
  agent->transform()->set_position({2, -1, 10});
  FrameLoop::Step();
  EXPECT_EQ(agent->transform()->position().y, -1);
}

TEST_F(NavigationTest, AgentsThatMeetHeadOnPassEachOther) {
  const auto north = SpawnAgent({0, 0, -4});
  const auto south = SpawnAgent({0, 0, 4});
  north->SetDestination({0, 0, 4});
  south->SetDestination({0, 0, -4});
  // Starts at the distance between the two agents, which walk towards each other on one line and
  // must step aside.
  float closest = 8;
  for (int frame = 0; frame < 240; ++frame) {
    FrameLoop::Step();
    closest = std::min(closest, DistanceTo(north, south->transform()->position()));
  }
  EXPECT_GT(closest, 0.45f);
  EXPECT_LT(DistanceTo(north, {0, 0, 4}), kGroundError);
}

TEST_F(NavigationTest, AOneWayLinkIsCrossedByItself) {
  AddPlatformWithADrop();
  const auto agent = SpawnAgent({2, 3, 10});
  for (int frame = 0; frame < 240; ++frame) {
    // Asked for again on each frame, also during the crossing, which must not start over because
    // of it.
    agent->SetDestination(Vector3::zero);
    FrameLoop::Step();
  }
  EXPECT_LT(DistanceTo(agent, Vector3::zero), kGroundError);
  // The link leads only downwards, so the way back ends short of the platform.
  agent->SetDestination({2, 3, 10});
  EXPECT_EQ(agent->path().status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavigationTest, ALinkCanBeCrossedByHand) {
  AddPlatformWithADrop();
  const auto agent = SpawnAgent({2, 3, 10});
  agent->autoTraverseOffMeshLink = false;
  agent->SetDestination(Vector3::zero);
  FrameLoop::StepFor(3);
  ASSERT_TRUE(agent->isOnOffMeshLink());
  EXPECT_LT(Vector3::Distance(agent->currentOffMeshLinkData().endPos, {0, 0, 3}), kGroundError);

  // While the link is crossed by hand the script owns the position: the agent stays in mid-air,
  // exactly where it was put.
  agent->transform()->set_position({0, 5, 4});
  FrameLoop::Step();
  EXPECT_EQ(agent->transform()->position(), Vector3(0, 5, 4));
  // Puts the agent at the link's end at once, without a frame, and its walk to the old destination
  // goes on from there.
  agent->CompleteOffMeshLink();
  EXPECT_LT(DistanceTo(agent, {0, 0, 3}), kGroundError);
  FrameLoop::StepFor(1.5f);
  EXPECT_LT(DistanceTo(agent, Vector3::zero), kGroundError);
}

TEST_F(NavigationTest, AnAgentOutlivesItsGround) {
  const auto agent = SpawnAgent(Vector3::zero);
  agent->SetDestination({0, 0, 10});
  DestroyImmediate(surface);
  FrameLoop::StepFor(0.5f);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->SetDestination({0, 0, 10}));
  // The floor's collider is still there, so a new surface is enough for the same agent to find
  // paths again.
  SpawnObject("NavMeshSurface: {}");
  EXPECT_TRUE(agent->SetDestination({0, 0, 10}));
}

TEST_F(NavigationTest, AnAgentNeverSticksOnALargeCrowdedMap) {
  AddFloor(120);
  for (int i = 0; i < 400; ++i) {
    // A grid of 20 by 20 blocks, 5.5 apart, starting at -52. Heights cycle through 1, 2.5, 4 and
    // 5.5, and each block is turned 37 degrees further than the one before.
    AddBlock({i % 20 * 5.5f - 52, 1, i / 20 * 5.5f - 52}, {2, 1 + i % 4 * 1.5f, 2.5f}, {0, i * 37.0f, 0});
  }
  const auto agent = SpawnAgent({-57, 0, -57});
  std::mt19937 random(3);
  std::uniform_real_distribution<float> across(-57, 57);
  for (int trip = 0; trip < 40; ++trip) {
    agent->speed = trip % 2 == 0 ? 4 : 12;
    ASSERT_TRUE(agent->SetDestination({across(random), 0, across(random)}));
    // The random point may fall inside a block, so the goal is read back from the agent.
    const Vector3 goal = agent->destination();
    // Allows a tenth more than the ideal time plus a second: 40 left at speed 4 gives 10 * 1.1 + 1
    // = 12 s.
    FrameLoop::StepFor(agent->remainingDistance() / agent->speed * 1.1f + 1);
    ASSERT_LT(DistanceTo(agent, goal), 2 * kGroundError) << "trip " << trip;
  }
}

// A floor and a wall across it, under a map that takes its own children: a path across goes round the wall.
void DefineWalledScene(const std::string& name) {
  // The crate is inactive at first. It lies on the way from the start to the wall's right end, so
  // switching it on changes the path.
  Resources::Define(name, std::string(kSceneKind), [] {
    return ContentNode::Parse(R"(
children:
  - name: Map
    NavMeshSurface: {onlyChildren: true}
    children:
      - {name: Floor, position: [0, -0.5, 0], BoxCollider: {size: [40, 1, 40]}}
      - {name: Wall, position: [0, 1.5, 0], BoxCollider: {size: [12, 3, 1]}}
      - {name: Crate, position: [3, 0.5, -4], BoxCollider: {size: [2, 1, 2]}, active: false}
)");
  });
}

std::vector<Vector3> PathAcross() {
  NavMeshPath path;
  // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
  // cannot be used here.
  EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {1, 0, 5}, NavMesh::AllAreas, path));
  return path.corners;
}

TEST(NavMeshSurfaceAhead, TheGroundBuiltAheadIsTheGroundBuiltLazilyUnlessTheMapChangedSinceItWasBuilt) {
  DefineWalledScene("tests/navigation/Walled");
  SceneManager::LoadScene("Walled");
  FrameLoop::Step();
  const std::vector<Vector3> lazily = PathAcross();
  const auto lazyGround = NavMeshSurface::CurrentGround();
  // A straight path would have two corners; a third shows that the wall was taken into account.
  ASSERT_GE(lazily.size(), 3u);

  for (const bool changed : {false, true}) {
    const GameObject& holder = SceneManager::BuildAhead("Walled");
    // The ground has to be built into the holder before LoadScene takes the prepared scene over.
    NavMeshSurface::BuildAheadIn(holder);
    SceneManager::LoadScene("Walled");
    FrameLoop::Step();
    if (changed) {
      // Switched on after the ground was built, before anything asked: the first question builds it afresh.
      GameObject::Find("Map")->transform()->Find("Crate")->gameObject()->SetActive(true);
      EXPECT_NE(PathAcross(), lazily);
      continue;
    }
    const auto aheadGround = NavMeshSurface::CurrentGround();
    // Ground is present although no path has been asked for since the load, and it is not the
    // object left from the first load.
    ASSERT_TRUE(aheadGround);
    EXPECT_NE(aheadGround, lazyGround);
    // Built before the scene woke, and taken as it stands: the first question asked does not build it again.
    const std::vector<Vector3> first = PathAcross();
    EXPECT_EQ(NavMeshSurface::CurrentGround(), aheadGround);
    ASSERT_EQ(first.size(), lazily.size());
    for (size_t corner = 0; corner < first.size(); ++corner) {
      EXPECT_EQ(first[corner].x, lazily[corner].x) << corner;
      EXPECT_EQ(first[corner].y, lazily[corner].y) << corner;
      EXPECT_EQ(first[corner].z, lazily[corner].z) << corner;
    }
    EXPECT_EQ(PathAcross(), first);
  }
}

}  // namespace
}  // namespace quenzo
