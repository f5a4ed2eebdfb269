/*
 * Steps the world through FrameLoop::StepFor and checks where bodies end up and which touch
 * messages their scripts hear. A test spawns objects from YAML, attaches a recording script before
 * the steps of interest, changes transforms or settings between calls to StepFor, then compares
 * the record with what it expects. The recorders append in call order, so comparing whole lists
 * checks number and order at once. Physics runs in steps of 0.02 s, as the expected speeds in the
 * force table show, so one StepFor usually covers several steps.
 */
#include <set>

#include "engine/physics/physics.h"
#include "engine/scene/frame_loop.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

using Messages = std::vector<std::string>;

// Stays are counted apart from the other messages, because their number depends on how many steps
// a call to StepFor covers, while the list of comings and goings does not.
class TouchLog : public ScriptBehaviour {
 public:
  void OnTriggerEnter(Ref<Collider>) override {
    messages.push_back("enter");
    // This must stay the last statement: it destroys the object that owns this script, so the
    // message is recorded before it and no member may be used after it.
    if (vanishes) DestroyImmediate(gameObject());
  }
  void OnTriggerStay(Ref<Collider>) override { ++stays; }
  void OnTriggerExit(Ref<Collider>) override { messages.push_back("exit"); }
  void OnCollisionEnter(const Collision& collision) override {
    // Any earlier message, a trigger's included, keeps this from being stored, so `first` belongs
    // to the first touch only while the list has not been filled or cleared by something else.
    // Tests read its contacts with at(0), which throws if no collision was stored.
    if (messages.empty()) first = collision;
    messages.push_back("touch");
  }
  void OnCollisionExit(const Collision&) override { messages.push_back("part"); }

  Messages messages;
  Collision first;
  int stays = 0;
  bool vanishes = false;
};

// A script that hears a touch come and go but has no handler for one that stays, and one that inherits its handler.
class ComingAndGoing : public ScriptBehaviour {
 public:
  void OnTriggerEnter(Ref<Collider>) override { ++enters; }
  int enters = 0;
};
// Declares no handler itself, so a check that looked only at the class's own members would miss
// the ones it inherits.
class InheritedStays : public TouchLog {};
// Handles collisions but not triggers, and does nothing in the handler: one kind of stay is enough
// to count as hearing them, whatever the body does.
class ContactStays : public ScriptBehaviour {
 public:
  void OnCollisionStay(const Collision&) override {}
};
// What each step's touches that stay told a body: the most contact points at once and the parties named.
class StayLog : public ScriptBehaviour {
 public:
  void OnCollisionStay(const Collision& collision) override {
    ++stays;
    // The largest single call is kept, not a sum, so points left over from an earlier step or
    // another pair would show as a count too high for the shape.
    most = std::max(most, collision.contacts.size());
    for (const ContactPoint& contact : collision.contacts) {
      // Compares with the script's own object, so this suits bodies whose collider sits beside the
      // script; a collider on a child would be counted as a stranger.
      if (contact.thisCollider->gameObject() != gameObject()) ++strangers;
    }
    parties.insert(collision.gameObject->name());
  }
  int stays = 0;
  size_t most = 0;
  int strangers = 0;
  std::set<std::string> parties;
};

// The Rigidbody has to be on the root of the YAML, since it is fetched from the spawned object;
// colliders may sit on children.
Ref<Rigidbody> SpawnBody(std::string_view yaml) {
  return SpawnObject(yaml)->GetComponent<Rigidbody>();
}

// The log goes on the component's own object. For a body that is also where touches of its
// children's colliders arrive, which the crate below relies on.
Ref<TouchLog> Watch(const Ref<Component>& component) {
  return component->gameObject()->AddComponent<TouchLog>();
}

TEST(Rigidbody, FallsAndComesToRestOnTheFloor) {
  const auto floor = AddFloor();
  // The box is centred half a metre above the crate's origin, so its underside is level with the
  // origin and the crate rests at y = 0, not 0.5.
  const auto crate =
      SpawnBody("{position: [0, 5, 0], Rigidbody: {}, children: [{BoxCollider: {center: [0, 0.5, 0]}}]}");
  const auto crateLog = Watch(crate);
  const auto floorLog = Watch(floor);
  FrameLoop::StepFor(0.5f);
  // Free fall for half a second covers 9.81 * 0.5² / 2 = 1.23 m, leaving y near 3.77; the
  // tolerance takes up the error of moving in discrete steps.
  EXPECT_NEAR(crate->transform()->position().y, 5 - 9.81f / 8, 0.15f);
  FrameLoop::StepFor(3);
  EXPECT_NEAR(crate->transform()->position().y, 0, 0.03f);
  EXPECT_LT(crate->velocity.magnitude(), 0.05f);
  EXPECT_EQ(crateLog->messages, Messages{"touch"});
  // One touch is told to both sides, each with the normal pointing towards the listener: up for
  // the crate, down for the floor.
  EXPECT_GT(crateLog->first.contacts.at(0).normal.y, 0.99f);
  EXPECT_LT(floorLog->first.contacts.at(0).normal.y, -0.99f);
  EXPECT_TRUE(floorLog->first.gameObject == crate->gameObject());

  // The crate must still be in the air at the check, or landing again would add a second "touch"
  // to the list.
  crate->AddForce(Vector3::up * 5, ForceMode::Impulse);
  FrameLoop::StepFor(0.3f);
  EXPECT_EQ(crateLog->messages, (Messages{"touch", "part"}));
}

// The pairs touching in a step are kept from step to step and reused for those of later steps: a touch that stays
// hears only its own step's points, and a pair that comes later names its own parties.
TEST(Rigidbody, ATouchThatStaysHearsOnlyItsOwnStepsContacts) {
  AddBlock({0, -0.5f, 0}, {4, 1, 4})->gameObject()->set_name("Near floor");
  AddBlock({20, -0.5f, 0}, {4, 1, 4})->gameObject()->set_name("Far floor");
  const auto first = SpawnBody("{name: First, position: [0, 1, 0], Rigidbody: {}, BoxCollider: {}}");
  const auto firstLog = first->gameObject()->AddComponent<StayLog>();
  FrameLoop::StepFor(2);
  // Switching the first body off and stepping ends its pair before the second body arrives, so the
  // second touch is met when there is an ended pair to reuse.
  first->gameObject()->SetActive(false);
  FrameLoop::StepFor(0.1f);
  const auto second = SpawnBody("{name: Second, position: [20, 1, 0], Rigidbody: {}, SphereCollider: {}}");
  const auto secondLog = second->gameObject()->AddComponent<StayLog>();
  FrameLoop::StepFor(2);

  // Falling half a metre takes about 0.32 s, or 16 steps, which leaves some 84 of the 100 steps
  // for resting contact.
  EXPECT_GT(firstLog->stays, 50);
  EXPECT_LE(firstLog->most, 4u);
  EXPECT_EQ(firstLog->parties, std::set<std::string>{"Near floor"});
  EXPECT_GT(secondLog->stays, 50);
  // A ball on a flat top meets it at one point, while a box may have four, so any point left over
  // from the box's pair would raise this above one.
  EXPECT_EQ(secondLog->most, 1u);
  EXPECT_EQ(secondLog->strangers + firstLog->strangers, 0);
  EXPECT_EQ(secondLog->parties, std::set<std::string>{"Far floor"});
}

// With no body in the world, colliders that move look for no pairs and the step moves nothing; a body that comes
// later still meets them where they now are, and one trigger with a controller is heard meanwhile.
TEST(Rigidbody, MeetsWhatMovedWhileTheWorldHadNoBodies) {
  const auto floor = AddFloor();
  const auto zone = AddBlock({0, 5, 0}, {2, 2, 2});
  zone->isTrigger = true;
  const auto zoneLog = Watch(zone);
  const Ref<Transform> walker = SpawnObject("{position: [10, 5, 0], CharacterController: {}}")->transform();
  FrameLoop::StepFor(0.2f);
  // The floor moves while no body exists. The crate's later rest at 2.5 puts its underside at 2;
  // had it met the floor at its old place, it would have fallen to 0.5.
  floor->transform()->set_position({0, 1.5f, 0});
  walker->set_position({0, 5, 0});
  FrameLoop::StepFor(0.2f);
  EXPECT_EQ(zoneLog->messages, Messages{"enter"});
  walker->set_position({10, 5, 0});

  // Spans y from 2.5 to 3.5, below the zone's underside at 4, so the zone's log holds the walker's
  // messages alone.
  const auto crate = SpawnBody("{position: [0, 3, 0], Rigidbody: {}, BoxCollider: {}}");
  const auto crateLog = Watch(crate);
  FrameLoop::StepFor(2);
  EXPECT_NEAR(crate->transform()->position().y, 2.5f, 0.03f);
  EXPECT_EQ(crateLog->messages, Messages{"touch"});
  EXPECT_EQ(zoneLog->messages, (Messages{"enter", "exit"}));
}

TEST(Rigidbody, ForcesActForOneStepAndSpareWhatIsFrozenOrKinematic) {
  const struct {
    const char* settings;
    ForceMode mode;
    // With a push of 100 and a step of 0.02 s, Force gives 100 / 2 * 0.02 = 1, Impulse 100 / 2 =
    // 50, Acceleration 100 * 0.02 = 2 and VelocityChange 100. Mass counts in the first two only.
    float speed;
  } cases[] = {{"mass: 2", ForceMode::Force, 1},          {"mass: 2", ForceMode::Impulse, 50},
               {"mass: 2", ForceMode::Acceleration, 2},   {"mass: 2", ForceMode::VelocityChange, 100},
               {"constraints: 2", ForceMode::Impulse, 0}, {"isKinematic: true", ForceMode::Impulse, 0}};
  for (const auto& [settings, mode, speed] : cases) {
    // Doubled braces are fmt's way of writing literal ones. The bodies have no colliders, so those
    // of earlier cases can stay in the world without getting in the way.
    const auto body = SpawnBody(fmt::format("Rigidbody: {{useGravity: false, {}}}", settings));
    body->AddForce({100, 0, 0}, mode);
    FrameLoop::StepFor(1);
    EXPECT_NEAR(body->velocity.x, speed, 0.001f) << settings;
    // Speed is constant after the first step, so a second's travel equals it. Where the speed is 0
    // the tolerance is 0 too, and the body must not have moved at all.
    EXPECT_NEAR(body->transform()->position().x, speed, speed * 0.03f) << settings;
  }
}

TEST(Rigidbody, AFastProjectileHitsAThinWall) {
  AddBlock({0, 0, 20}, {10, 10, 0.05f});
  for (const char* shape : {"BoxCollider: {size: 0.1}", "SphereCollider: {radius: 0.05}"}) {
    // At 300 m/s a step covers 6 m, from z = 18 to 24, so testing only the end positions would
    // miss the wall. At 3 m/s the shot still arrives after about 0.64 s, within the second given.
    for (const float speed : {3.0f, 30.0f, 300.0f}) {
      const auto shot = SpawnBody(fmt::format("{{position: [0, 0, 18], Rigidbody: {{useGravity: false}}, {}}}", shape));
      const auto log = Watch(shot);
      shot->velocity = Vector3::forward * speed;
      FrameLoop::StepFor(1);
      EXPECT_LT(shot->transform()->position().z, 20) << shape << speed;
      ASSERT_FALSE(log->messages.empty()) << shape << speed;
      // The wall's near face is at 20 - 0.05 / 2 = 19.975; the contact must lie there even when a
      // step would have ended far beyond it.
      EXPECT_NEAR(log->first.contacts.at(0).point.z, 19.975f, 0.01f) << shape << speed;
      EXPECT_LT(log->first.contacts.at(0).normal.z, -0.99f) << shape << speed;
      DestroyImmediate(shot->gameObject());
    }
  }
}

TEST(Rigidbody, BouncesAndKnocksOtherBodies) {
  AddFloor();
  const auto ball = SpawnBody("{position: [0, 3, 0], Rigidbody: {bounciness: 0.6}, SphereCollider: {}}");
  FrameLoop::StepFor(0.85f);
  // The ball's underside falls 2.5 m in about 0.71 s and lands at 7 m/s; 0.6 of that is 4.2, and
  // gravity takes off about 1.3 by the time of the check.
  EXPECT_GT(ball->velocity.y, 2);

  const auto cue = SpawnBody("{position: [-2, 10, 0], Rigidbody: {useGravity: false}, SphereCollider: {}}");
  const auto target = SpawnBody("{position: [0, 10, 0], Rigidbody: {useGravity: false}, SphereCollider: {}}");
  cue->velocity = {4, 0, 0};
  FrameLoop::StepFor(1);
  // With equal masses and no bounciness set, the two share the cue's momentum: 4 becomes 2 each.
  // They meet at y = 10, well clear of the floor and the bouncing ball.
  EXPECT_NEAR(target->velocity.x, 2, 0.1f);
}

TEST(Rigidbody, ObeysChangesMadeInFlight) {
  const auto floor = AddFloor();
  const auto body = SpawnBody("{position: [0, 1, 0], Rigidbody: {isKinematic: true}, SphereCollider: {}}");
  FrameLoop::StepFor(1);
  EXPECT_EQ(body->transform()->position().y, 1);
  body->isKinematic = false;
  body->transform()->set_position({7, 1, 0});
  FrameLoop::StepFor(1);
  EXPECT_LT(Vector3::Distance(body->transform()->position(), {7, 0.5f, 0}), 0.03f);
  // The body already rests on the floor here, so the new layer rule has to end a touch in
  // progress, not just prevent new ones. A second of free fall then takes it about 4.9 m down.
  floor->gameObject()->set_layer(8);
  Physics::IgnoreLayerCollision(0, 8);
  FrameLoop::StepFor(1);
  EXPECT_LT(body->transform()->position().y, -3);
}

TEST(Trigger, HearsControllersAndBodiesButNotBareColliders) {
  const struct {
    const char* visitor;
    bool heard;
  } cases[] = {{"CharacterController: {}", true},
               {"{Rigidbody: {isKinematic: true}, children: [{BoxCollider: {}}]}", true},
               {"{Rigidbody: {useGravity: false}, SphereCollider: {isTrigger: true}}", true},
               {"{CharacterController: {}, layer: 4}", false},
               {"BoxCollider: {}", false}};
  Physics::IgnoreLayerCollision(0, 4);
  for (const auto& [yaml, heard] : cases) {
    SCOPED_TRACE(yaml);
    const auto zone = AddBlock({10, 0, 0}, {6, 6, 6});
    zone->isTrigger = true;
    const Ref<Transform> visitor = SpawnObject(yaml)->transform();
    const auto logs = {Watch(zone), Watch(visitor)};
    // The zone spans x from 7 to 13: the visitor starts outside, enters at 10, stays in at 11,
    // which must not cause a second "enter", and is out at 20.
    for (const float x : {0, 10, 11, 20}) {
      visitor->set_position({x, 0, 0});
      FrameLoop::StepFor(0.1f);
    }
    for (const auto& log : logs) {
      EXPECT_EQ(log->messages, (heard ? Messages{"enter", "exit"} : Messages{}));
      EXPECT_EQ(log->stays > 0, heard);
    }
    DestroyImmediate(zone->gameObject());
    DestroyImmediate(visitor->gameObject());
  }
}

// A touch that stays is sent only to objects with a script that handles it, its own or inherited; the rest of the
// touch reaches every script.
TEST(Trigger, ATouchThatStaysReachesTheScriptsThatHandleIt) {
  EXPECT_FALSE(TypeOf<ComingAndGoing>().hearsStays);
  EXPECT_FALSE(TypeOf<ScriptBehaviour>().hearsStays);
  EXPECT_TRUE(TypeOf<TouchLog>().hearsStays);
  EXPECT_TRUE(TypeOf<InheritedStays>().hearsStays);
  EXPECT_TRUE(TypeOf<ContactStays>().hearsStays);

  const auto zone = AddBlock({10, 0, 0}, {6, 6, 6});
  zone->isTrigger = true;
  const Ref<GameObject> quiet = SpawnObject("CharacterController: {}");
  const Ref<GameObject> listening = SpawnObject("CharacterController: {}");
  const Ref<ComingAndGoing> alone = quiet->AddComponent<ComingAndGoing>();
  const Ref<ComingAndGoing> beside = listening->AddComponent<ComingAndGoing>();
  const Ref<InheritedStays> inherited = listening->AddComponent<InheritedStays>();
  for (const float x : {0, 10, 11, 20}) {
    quiet->transform()->set_position({x, 0, 0});
    // Standing at z = 3 puts this controller across the zone's side face, so it still touches the
    // zone while keeping clear of the quiet one at z = 0.
    listening->transform()->set_position({x, 0, 3});
    FrameLoop::StepFor(0.1f);
  }
  EXPECT_FALSE(quiet->HearsStays());
  EXPECT_TRUE(listening->HearsStays());
  // The object's answer has to follow its scripts both ways: adding a handler turns it on, and
  // destroying the last one turns it off again.
  const Ref<TouchLog> added = quiet->AddComponent<TouchLog>();
  EXPECT_TRUE(quiet->HearsStays());
  DestroyImmediate(added);
  EXPECT_FALSE(quiet->HearsStays());
  EXPECT_EQ(alone->enters, 1);
  EXPECT_EQ(beside->enters, 1);
  EXPECT_EQ(inherited->messages, (Messages{"enter", "exit"}));
  EXPECT_GT(inherited->stays, 0);
}

// A touch that stays is told to the body that its collider belongs to in each step, also one that came meanwhile.
TEST(Trigger, ATouchThatStaysReachesABodyAddedMeanwhile) {
  const auto zone = AddBlock({0, 0, 0}, {6, 6, 6});
  zone->isTrigger = true;
  const Ref<GameObject> carrier = SpawnObject("{children: [{CharacterController: {}}]}");
  const auto carrierLog = carrier->AddComponent<TouchLog>();
  const auto zoneLog = Watch(zone);
  FrameLoop::StepFor(0.1f);
  EXPECT_EQ(carrierLog->stays, 0);

  // The child's controller now belongs to this body, so its stays reach the carrier. The touch
  // itself began earlier, which is why the carrier's list ends with an "exit" that no "enter"
  // precedes.
  carrier->AddComponent<Rigidbody>()->isKinematic = true;
  FrameLoop::StepFor(0.1f);
  EXPECT_GT(carrierLog->stays, 0);
  carrier->transform()->set_position({20, 0, 0});
  FrameLoop::StepFor(0.1f);
  EXPECT_EQ(carrierLog->messages, Messages{"exit"});
  EXPECT_EQ(zoneLog->messages, (Messages{"enter", "exit"}));
}

// The body a collider belongs to follows its moves between trees, also while its place in the world stays the same.
TEST(Trigger, ATouchThatStaysFollowsTheColliderToAnotherBody) {
  const auto zone = AddBlock({0, 0, 0}, {6, 6, 6});
  zone->isTrigger = true;
  const Ref<GameObject> carrier = SpawnObject("Rigidbody: {isKinematic: true}");
  const auto carrierLog = carrier->AddComponent<TouchLog>();
  const Ref<GameObject> walker = SpawnObject("CharacterController: {}");
  FrameLoop::StepFor(0.1f);
  EXPECT_EQ(carrierLog->stays, 0);

  // Both objects are at the origin, so the new parent leaves the walker's place unchanged and
  // nothing but the change of parent can reveal the new body. The carrier has no collider, so any
  // stay it hears comes from the walker.
  walker->transform()->SetParent(carrier->transform());
  FrameLoop::StepFor(0.1f);
  const int carried = carrierLog->stays;
  EXPECT_GT(carried, 0);

  walker->transform()->SetParent(nullptr);
  FrameLoop::StepFor(0.1f);
  const int left = carrierLog->stays;
  FrameLoop::StepFor(0.1f);
  EXPECT_EQ(carrierLog->stays, left);
  // One stay may still reach the former body after the walker leaves it; the further steps above
  // must add none.
  EXPECT_LE(left - carried, 1);
}

TEST(Trigger, MayVanishInItsOwnCallbackAndEntersAfreshWhenSwitchedBackOn) {
  const auto player = SpawnObject("CharacterController: {}")->AddComponent<TouchLog>();
  const auto pickup = SpawnObject("SphereCollider: {isTrigger: true}")->AddComponent<TouchLog>();
  pickup->vanishes = true;
  const auto zone = SpawnObject("BoxCollider: {isTrigger: true}")->AddComponent<TouchLog>();
  FrameLoop::StepFor(0.1f);
  EXPECT_FALSE(pickup);

  // Off and on again with no step between: the zone must still forget the old touch and enter
  // anew, and neither side hears an "exit".
  zone->gameObject()->SetActive(false);
  zone->gameObject()->SetActive(true);
  FrameLoop::StepFor(0.1f);
  EXPECT_EQ(zone->messages, (Messages{"enter", "enter"}));
  // One "enter" from the pickup and two from the zone. The pickup's destruction sends the player
  // no "exit".
  EXPECT_EQ(player->messages, (Messages{"enter", "enter", "enter"}));
}

// A character that stands still hears a trigger come, go, stop being one, be ignored, vanish and come back, as one
// that moves would: what it last met is not taken for what it meets now.
TEST(Trigger, AStillCharacterHearsEveryChangeAboutIt) {
  const auto player = SpawnObject("CharacterController: {}")->AddComponent<TouchLog>();
  Ref<SphereCollider> sphere =
      SpawnObject("SphereCollider: {isTrigger: true, radius: 0.5}")->GetComponent<SphereCollider>();
  sphere->transform()->set_position({10, 0, 0});
  Physics::IgnoreLayerCollision(0, 4);
  const std::function<void()> spawnAnother = [&] {
    sphere = SpawnObject("SphereCollider: {isTrigger: true, radius: 0.5}")->GetComponent<SphereCollider>();
    sphere->transform()->set_position({0.8f, 0, 0});
  };
  // Each row starts from the state the one before left, so their order matters. At 0.85 along both
  // axes the centres are 1.20 apart and the shapes part though their bounds still overlap; at 0.6
  // they are 0.85 apart and touch. Ignoring the layer or ceasing to be a trigger brings an "exit";
  // being destroyed or switched off does not.
  const struct {
    const char* change;
    std::function<void()> make;
    Messages heard;
  } steps[] = {
      {"far off", [] {}, {}},
      {"comes in", [&] { sphere->transform()->set_position({0.8f, 0, 0}); }, {"enter"}},
      {"moves within", [&] { sphere->transform()->set_position({0.7f, 0.2f, 0}); }, {}},
      {"leaves its bounds", [&] { sphere->transform()->set_position({5, 0, 0}); }, {"exit"}},
      {"comes back", [&] { sphere->transform()->set_position({0.8f, 0, 0}); }, {"enter"}},
      {"to its bounds' corner", [&] { sphere->transform()->set_position({0.85f, 0, 0.85f}); }, {"exit"}},
      {"in from the corner", [&] { sphere->transform()->set_position({0.6f, 0, 0.6f}); }, {"enter"}},
      {"stops being a trigger", [&] { sphere->isTrigger = false; }, {"exit"}},
      {"is one again", [&] { sphere->isTrigger = true; }, {"enter"}},
      {"on an ignored layer", [&] { sphere->gameObject()->set_layer(4); }, {"exit"}},
      {"back on its own", [&] { sphere->gameObject()->set_layer(0); }, {"enter"}},
      {"vanishes", [&] { DestroyImmediate(sphere->gameObject()); }, {}},
      {"another in its place", spawnAnother, {"enter"}},
      {"switched off", [&] { sphere->gameObject()->SetActive(false); }, {}},
      {"switched on", [&] { sphere->gameObject()->SetActive(true); }, {"enter"}},
  };
  for (const auto& [change, make, heard] : steps) {
    SCOPED_TRACE(change);
    player->messages.clear();
    make();
    FrameLoop::StepFor(0.1f);
    EXPECT_EQ(player->messages, heard);
  }
  // The rule is held by Physics and not by the objects destroyed below, so it is lifted
  // explicitly.
  Physics::IgnoreLayerCollision(0, 4, false);
  DestroyImmediate(sphere->gameObject());
  DestroyImmediate(player->gameObject());
}

// Which trigger each message came from.
class NamedTouches : public ScriptBehaviour {
 public:
  void OnTriggerEnter(Ref<Collider> other) override { messages.push_back("enter " + other->gameObject()->name()); }
  void OnTriggerStay(Ref<Collider> other) override { messages.push_back("stay " + other->gameObject()->name()); }
  void OnTriggerExit(Ref<Collider> other) override { messages.push_back("exit " + other->gameObject()->name()); }
  Messages messages;
};

// Triggers that a character meets in the same step, between others that it stays in, are heard once each and in
// the order of their making, as those that stay are, and each leaves once.
TEST(Trigger, ManyMetInOneStepAreHeardOnceInTheOrderOfTheOthers) {
  const auto player = SpawnObject("CharacterController: {}")->AddComponent<NamedTouches>();
  std::vector<Ref<GameObject>> zones;
  for (int made = 1; made <= 6; ++made) {
    zones.push_back(SpawnObject("SphereCollider: {isTrigger: true, radius: 0.5}"));
    zones.back()->set_name(fmt::format("Z{}", made));
    // Z2 and Z5 start within the player's reach; the others wait at ten metres times their number.
    zones.back()->transform()->set_position({made == 2 || made == 5 ? 0.8f : 10.0f * made, 0, 0});
  }
  FrameLoop::StepFor(0.1f);
  ASSERT_EQ(player->messages.at(0), "enter Z2");
  ASSERT_EQ(player->messages.at(1), "enter Z5");

  player->messages.clear();
  for (const int made : {1, 3, 4, 6})
    zones[made - 1]->transform()->set_position({0.8f, 0, 0});
  zones[4]->transform()->set_position({50, 0, 0});
  FrameLoop::StepFor(0.1f);
  // The "exit" comes first, then enters and stays mixed in order of making: Z2's stay falls
  // between the enters of Z1 and Z3 instead of after all the new ones.
  const Messages firstStep{"exit Z5", "enter Z1", "stay Z2", "enter Z3", "enter Z4", "enter Z6"};
  const Messages eachStepAfter{"stay Z1", "stay Z2", "stay Z3", "stay Z4", "stay Z6"};
  ASSERT_GE(player->messages.size(), firstStep.size());
  EXPECT_EQ(Messages(player->messages.begin(), player->messages.begin() + firstStep.size()), firstStep);
  // The number of further steps is not assumed; the five stays must simply repeat. Entry 6 is Z1,
  // entry 10 is Z6 and entry 11 is Z1 again.
  for (size_t at = firstStep.size(); at < player->messages.size(); ++at) {
    EXPECT_EQ(player->messages[at], eachStepAfter[(at - firstStep.size()) % eachStepAfter.size()]) << at;
  }
  // No remainder means that no step was cut short or told a stay twice.
  EXPECT_EQ((player->messages.size() - firstStep.size()) % eachStepAfter.size(), 0u);

  player->messages.clear();
  // Z5 is already at this place and has left the player, so moving it again must add no second
  // "exit".
  for (const Ref<GameObject>& zone : zones)
    zone->transform()->set_position({50, 0, 0});
  FrameLoop::StepFor(0.1f);
  EXPECT_EQ(player->messages, (Messages{"exit Z1", "exit Z2", "exit Z3", "exit Z4", "exit Z6"}));
  for (const Ref<GameObject>& zone : zones)
    DestroyImmediate(zone);
  DestroyImmediate(player->gameObject());
}

}  // namespace
}  // namespace quenzo
