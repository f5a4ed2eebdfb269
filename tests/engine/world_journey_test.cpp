// The engine's modules together, on a furnished map.
#include "engine/animation/animation.h"
#include "engine/art/model.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

// Walks straight ahead under gravity, and notes what happens to it.
class Rambler : public ScriptBehaviour {
 public:
  // The string is the name by which the walk clip's event asks for the method in the last test, so
  // it must match that event's functionName.
  static void Describe(Schema<Rambler>& schema) { schema.Method("OnStep", &Rambler::OnStep); }

  float speed = 0;
  int steps = 0;
  // Holds one tag for each entry, in order of entry; a zone entered twice is listed twice.
  std::vector<std::string> zonesEntered;

 private:
  void Update() override {
    // Gravity is added as a steady velocity, not built up over frames, so the figure falls at a
    // constant rate and is pressed to the ground even at speed 0.
    GetComponent<CharacterController>()->Move((transform()->forward() * speed + Physics::gravity) * Time::deltaTime());
  }
  void OnTriggerEnter(Ref<Collider> zone) override { zonesEntered.push_back(zone->gameObject()->tag()); }
  void OnStep() { ++steps; }
};

QUENZO_REGISTER(Rambler);

class WorldJourney : public testing::Test {
 protected:
  void SetUp() override {
    SceneManager::LoadScene("Village");
    FrameLoop::Step();
  }

  static Ref<GameObject> AddFigure(Vector3 position) {
    return Instantiate(Resources::Load<GameObject>("figure/player"), position, Quaternion::identity);
  }

  // The figure is made with no rotation, so forward is +z. It isn't stopped on return: its Rambler
  // goes on moving it in any frames stepped later.
  static Ref<Rambler> WalkNorth(Vector3 from, float seconds) {
    const Ref<GameObject> figure = AddFigure(from);
    figure->AddComponent<CharacterController>()->set_center({0, 1, 0});
    figure->GetComponent<Animation>()->Play("Walk");
    const Ref<Rambler> rambler = figure->AddComponent<Rambler>();
    rambler->speed = 4;
    FrameLoop::StepFor(seconds);
    return rambler;
  }

  static void Photograph(std::string_view name, Vector3 eye, Vector3 target) {
    Camera::main()->transform()->set_position(eye);
    Camera::main()->transform()->LookAt(target);
    Display::SaveScreenshot(TestFolders::Screenshot(name));
  }
};

TEST_F(WorldJourney, AFigureClimbsStairsAndRampsAndIsStoppedByWalls) {
  const Ref<Rambler> onStairs = WalkNorth({-21.5f, 0.1f, 5}, 3.6f);
  // The walks below step the same scene, and this figure would walk on during them.
  onStairs->speed = 0;
  EXPECT_NEAR(onStairs->transform()->position().y, 4.5f, 0.1f);
  Photograph("world_stairs", {-25.5f, 4, 7}, {-19, 3.5f, 17});

  // Unhindered, 5 seconds at speed 4 would carry it 20 units, from z -1 to 19; stopping near 11.2
  // shows that something blocked it.
  const Ref<Rambler> onRamp = WalkNorth({15, 0.1f, -1}, 5);
  EXPECT_NEAR(onRamp->transform()->position().y, 2, 0.1f);
  EXPECT_NEAR(onRamp->transform()->position().z, 11.2f, 0.2f) << "the railing stops it";
  Photograph("world_ramp", {12, 3.4f, -2}, {15, 3, 12});

  // Here the free walk would end at z 32, well past the wall.
  const Ref<Rambler> atWall = WalkNorth({0, 0.1f, 12}, 5);
  EXPECT_NEAR(atWall->transform()->position().z, 25.5f, 0.1f);
  EXPECT_TRUE(atWall->GetComponent<CharacterController>()->isGrounded());
  EXPECT_EQ(atWall->zonesEntered, std::vector<std::string>{"RedSpawn"});
}

TEST_F(WorldJourney, AnAgentFindsItsWayRoundTheFountain) {
  const Ref<NavMeshAgent> agent = AddFigure({0, 0, -7})->AddComponent<NavMeshAgent>();
  const Vector3 goal(0, 0, 7);
  ASSERT_TRUE(agent->SetDestination(goal));
  for (int frame = 0; frame < 420; ++frame) {
    FrameLoop::Step();
    // The straight line from z -7 to 7 runs through the origin, so checking the distance in every
    // frame proves the detour, which the final position alone could not.
    ASSERT_GT(agent->transform()->position().magnitude(), 2.5f);
  }
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), goal), 0.5f);
  Photograph("world_square", {0.5f, 2.8f, -11}, {1, 1.4f, 4});
}

TEST_F(WorldJourney, ARayTellsHeadFromBody) {
  Model::Attach(AddFigure({0, 0, -14}), "figure/hitboxes");
  const auto colliderAt = [](float height) {
    RaycastHit hit;
    // The ray starts 4 units short of the figure and reaches 2 beyond it, so height alone decides
    // what it hits.
    Physics::Raycast(Vector3(0, height, -18), Vector3::forward, hit, 6);
    return hit.collider;
  };
  EXPECT_TRUE(colliderAt(1.8f).As<SphereCollider>());
  EXPECT_TRUE(colliderAt(1).As<BoxCollider>());
  EXPECT_FALSE(colliderAt(2.3f));
}

TEST_F(WorldJourney, TheWalkSwingsTheLegsAndFiresItsEvents) {
  const Ref<AnimationClip> walk = Resources::Load<AnimationClip>("figure/walk");
  // The loop runs over a copy, since destroying a root changes the list of roots.
  for (const Ref<Transform>& root : std::vector(GameObject::Roots())) {
    if (root->name().starts_with("Villager")) DestroyImmediate(root->gameObject());
  }
  walk->AddEvent({.time = walk->length / 4, .functionName = "OnStep"});
  // Over three lengths of the clip the event falls due at 0.25, 1.25 and 2.25 lengths, hence three
  // steps. The walk ends on a whole cycle, the pose in which the leg is measured.
  const Ref<Rambler> rambler = WalkNorth({0, 0.1f, -19}, 3 * walk->length);
  EXPECT_EQ(rambler->steps, 3);
  EXPECT_NEAR(rambler->transform()->Find("rightLeg")->localEulerAngles().x, 40, 5);
}

}  // namespace
}  // namespace quenzo
