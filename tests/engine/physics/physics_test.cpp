#include "engine/physics/physics.h"

#include <cmath>
#include <random>

#include "engine/physics/simulation/proxy.h"
#include "engine/physics/simulation/world.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

TEST(Physics, RaysFindEveryKindOfShapeScaledAndTurned) {
  const struct {
    const char* object;
    float distance;
  } cases[] = {
      {"{BoxCollider: {size: [1, 1, 3]}, scale: 2}", 7},
      {"{BoxCollider: {size: [4, 1, 1], center: [1, 0, 0]}, rotation: [0, 90, 0]}", 7},
      {"{SphereCollider: {radius: 1}, scale: [3, 1, 1]}", 7},
      {"{CapsuleCollider: {radius: 0.5, height: 4}}", 9.5f},
      {"{CapsuleCollider: {radius: 0.5, height: 4, direction: 2}}", 8},
      {"{CharacterController: {radius: 0.3}, rotation: [90, 0, 0]}", 9.7f},
      {"{MeshCollider: {vertices: [[-1, -1, 1], [1, -1, 1], [0, 1, 1]], triangles: [0, 1, 2]}, scale: 2}", 12},
  };
  for (const auto& [yaml, distance] : cases) {
    SCOPED_TRACE(yaml);
    const Ref<GameObject> object = SpawnObject(yaml);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, distance, 0.001f);
    EXPECT_NEAR(hit.point.z, distance - 10, 0.001f);
    EXPECT_NEAR(hit.normal.z, -1, 0.001f);
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, Vector3::forward, distance - 0.01f));
    EXPECT_FALSE(Physics::Raycast({5, 0, -10}, Vector3::forward));
    EXPECT_FALSE(Physics::Raycast(hit.point + Vector3::forward * 0.1f, Vector3::forward));
    DestroyImmediate(object);
  }
}

TEST(Physics, ARayTellsHeadFromBodyAsSoonAsTheyMove) {
  const Ref<GameObject> figure = SpawnObject(R"(
    BoxCollider: {center: [0, 0.7, 0], size: [0.8, 1.4, 0.5]}
    children: [{name: Head, position: [0, 1.7, 0], SphereCollider: {radius: 0.3}}])");
  RaycastHit hit;
  EXPECT_FALSE(Physics::Linecast({5, 1.7f, 0}, {5, 1.7f, 150}));
  figure->transform()->set_position({5, 0, 140});
  ASSERT_TRUE(Physics::Linecast({5, 1.7f, 0}, {5, 1.7f, 150}, hit));
  EXPECT_TRUE(hit.collider.As<SphereCollider>());
  ASSERT_TRUE(Physics::Linecast({5, 1, 0}, {5, 1, 150}, hit));
  EXPECT_TRUE(hit.collider.As<BoxCollider>());

  hit.collider->set_enabled(false);
  EXPECT_FALSE(Physics::Linecast({5, 1, 0}, {5, 1, 150}, hit));
  figure->GetComponentInChildren<SphereCollider>()->set_radius(1);
  EXPECT_TRUE(Physics::Linecast({5, 1, 0}, {5, 1, 150}));
}

// A query brings up to date only the colliders whose place or shape changed since the last one, however many stand
// still: those under a moved parent, one moved again after its place was read elsewhere, one given a new parent, one
// reshaped and one new; one destroyed while waiting is simply dropped.
TEST(Physics, AQueryVisitsOnlyTheCollidersThatMoved) {
  for (int i = 0; i < 100; ++i) {
    AddBlock({i * 3.f, 0, -50}, Vector3::one);
  }
  const Ref<GameObject> figure = SpawnObject(R"(
    BoxCollider: {center: [0, 0.7, 0], size: [0.8, 1.4, 0.5]}
    children: [{name: Head, position: [0, 1.7, 0], SphereCollider: {radius: 0.3}}])");
  const Ref<Transform> head = figure->transform()->Find("Head");
  physics::World& world = physics::World::Get();
  EXPECT_FALSE(Physics::Linecast({5, 1.7f, 0}, {5, 1.7f, 150}));
  EXPECT_EQ(world.movedCount(), 0u);
  EXPECT_FALSE(Physics::Linecast({5, 1.7f, 0}, {5, 1.7f, 150}));
  EXPECT_EQ(world.movedCount(), 0u);

  figure->transform()->set_position({5, 0, 140});
  figure->transform()->Translate({0, 0, 1});
  EXPECT_EQ(world.movedCount(), 2u);
  EXPECT_TRUE(Physics::Linecast({5, 1.7f, 0}, {5, 1.7f, 150}));
  EXPECT_EQ(world.movedCount(), 0u);

  EXPECT_EQ(head->position().z, 141);
  figure->transform()->set_position({-5, 0, 140});
  EXPECT_EQ(world.movedCount(), 2u);
  EXPECT_FALSE(Physics::Linecast({5, 1.7f, 0}, {5, 1.7f, 150}));
  EXPECT_TRUE(Physics::Linecast({-5, 1.7f, 0}, {-5, 1.7f, 150}));

  const Ref<BoxCollider> block = AddBlock({0, 0, 0}, Vector3::one);
  EXPECT_EQ(world.movedCount(), 1u);
  EXPECT_TRUE(Physics::Linecast({0, 0, -5}, {0, 0, 5}));
  block->transform()->SetParent(figure->transform(), false);
  EXPECT_EQ(world.movedCount(), 1u);
  EXPECT_FALSE(Physics::Linecast({0, 0, -5}, {0, 0, 5}));
  EXPECT_TRUE(Physics::Linecast({-5, -0.3f, 130}, {-5, -0.3f, 150}));
  figure->GetComponentInChildren<SphereCollider>()->set_radius(2);
  EXPECT_EQ(world.movedCount(), 1u);
  EXPECT_TRUE(Physics::Linecast({-6.5f, 1.7f, 0}, {-6.5f, 1.7f, 150}));

  figure->transform()->set_position({20, 0, 140});
  DestroyImmediate(block->gameObject());
  EXPECT_EQ(world.movedCount(), 2u);
  EXPECT_TRUE(Physics::Linecast({20, 1.7f, 0}, {20, 1.7f, 150}));
  EXPECT_FALSE(Physics::Linecast({20, 0, 130}, {20, 0, 138}));
}

TEST(Physics, RaycastAllSortsAndFilters) {
  const auto far = AddBlock({0, 0, 9}, Vector3::one);
  const auto trigger = AddBlock({0, 0, 3}, Vector3::one);
  const auto unseen = AddBlock({0, 0, 6}, Vector3::one);
  trigger->isTrigger = true;
  unseen->gameObject()->set_layer(2);
  const auto depths = [](int mask, Physics::Triggers triggers) {
    std::vector<float> found;
    for (const RaycastHit& hit : Physics::RaycastAll({Vector3::zero, Vector3::forward}, 100, mask, triggers)) {
      found.push_back(hit.transform->position().z);
    }
    return found;
  };
  EXPECT_EQ(depths(Physics::DefaultRaycastLayers, Physics::Triggers::Collide), (std::vector<float>{3, 9}));
  EXPECT_EQ(depths(Physics::AllLayers, Physics::Triggers::Ignore), (std::vector<float>{6, 9}));
}

// A ray or a ball takes the nearest hit; of two colliders met at the same distance, the one enabled first, however
// the two were enabled, and the same one that comes first of all the hits.
TEST(Physics, TheNearestHitIsTakenAndOfEquallyNearOnesTheFirstEnabled) {
  AddBlock({0, 0, 12}, Vector3::one);
  const auto first = AddBlock({0, 0, 6}, Vector3::one);
  const auto second = AddBlock({0, 0, 6}, Vector3::one);
  AddBlock({0, 0, 3}, Vector3::one)->gameObject()->set_layer(2);
  const Ray ray(Vector3::zero, Vector3::forward);
  for (const bool reenableFirst : {false, true}) {
    SCOPED_TRACE(reenableFirst);
    if (reenableFirst) {
      first->set_enabled(false);
      first->set_enabled(true);
    }
    const Ref<BoxCollider> expected = reenableFirst ? second : first;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100));
    EXPECT_EQ(hit.collider, expected);
    EXPECT_FLOAT_EQ(hit.distance, 5.5f);
    EXPECT_EQ(Physics::RaycastAll(ray, 100).front().collider, expected);
    ASSERT_TRUE(Physics::SphereCast(ray, 0.2f, hit, 100));
    EXPECT_EQ(hit.collider, expected);
    EXPECT_TRUE(Physics::Raycast(ray.origin, ray.direction, 6));
    EXPECT_FALSE(Physics::Raycast(ray.origin, ray.direction, 5));
    EXPECT_FALSE(Physics::SphereCast(ray, 0.2f, hit, 5));
    EXPECT_FALSE(hit.collider);
  }
}

TEST(Physics, OverlapsGoByShapeNotByBounds) {
  AddBlock(Vector3::zero, {10, 1, 0.2f}, {0, 45, 0});
  SpawnObject(
      "{position: [0, 20, 0], MeshCollider: {vertices: [[0, 0, 0], [9, 0, 0], [0, 0, 9]], triangles: [0, 1, 2]}}");
  SpawnObject("{position: [0, 40, 0], SphereCollider: {radius: 4}}");
  const struct {
    Vector3 center;
    size_t count;
  } cases[] = {{{0, 0, 0}, 1},  {{3, 0, -3}, 1}, {{3, 0, 3}, 0},       {{2, 20, 2}, 1},
               {{8, 20, 8}, 0}, {{0, 40, 0}, 1}, {{3.9f, 43.9f, 0}, 0}};
  for (const auto& [center, count] : cases) {
    EXPECT_EQ(Physics::OverlapSphere(center, 0.5f).size(), count) << center;
    EXPECT_EQ(Physics::OverlapBox(center, Vector3::one / 2, Quaternion::Euler(0, 30, 0)).size(), count) << center;
  }
}

// Rolling ground of 48 by 48 squares of a metre, two triangles each, placed as `placement` says, with the world's
// vertex of every square.
Ref<MeshCollider> AddGround(
    std::vector<Vector3>& corners,
    std::string_view placement = "{position: [-30, -5, 8], rotation: [4, 30, 0], scale: [1.5, 1, 1.5]}") {
  constexpr int kSide = 48;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (int z = 0; z <= kSide; ++z) {
    for (int x = 0; x <= kSide; ++x) {
      vertices.emplace_back(x, 2 * std::sin(x * 0.4f) * std::cos(z * 0.3f) + (x % 7 == 0 ? 1.5f : 0.f), z);
    }
  }
  for (int z = 0; z < kSide; ++z) {
    for (int x = 0; x < kSide; ++x) {
      const int corner = z * (kSide + 1) + x;
      triangles.insert(triangles.end(), {corner, corner + kSide + 1, corner + 1});
      triangles.insert(triangles.end(), {corner + 1, corner + kSide + 1, corner + kSide + 2});
    }
  }
  const Ref<GameObject> ground = SpawnObject(placement);
  const Ref<MeshCollider> collider = ground->AddComponent<MeshCollider>();
  collider->SetMesh(vertices, triangles);
  for (const Vector3& vertex : vertices)
    corners.push_back(ground->transform()->TransformPoint(vertex));
  return collider;
}

// What a cast over a mesh found when it was offered every triangle in the box that holds the whole cast.
std::optional<physics::Touch> CastThroughWholeBox(const physics::Proxy& mesh, const Ray& ray, float radius,
                                                  float maxDistance) {
  std::optional<physics::Touch> nearest;
  const physics::Capsule ball{ray.origin, ray.origin, radius};
  mesh.ForEachSolid(physics::SweptBounds(ray, radius, maxDistance), [&](const physics::Solid& solid) {
    const auto touch = radius == 0 ? physics::CastRay(ray.origin, ray.direction, maxDistance, solid)
                       : physics::Separation(ball, solid).distance <= -radius
                           ? std::nullopt
                           : physics::Sweep(ball, ray.direction, maxDistance, solid);
    if (touch && (!nearest || touch->distance < nearest->distance)) nearest = touch;
  });
  return nearest;
}

const physics::Proxy& ProxyOf(const Ref<Collider>& collider) {
  physics::World::Get().Refresh();
  for (const physics::Proxy* proxy : physics::World::Get().ProxiesIn(Bounds(Vector3::zero, Vector3::one * 1000))) {
    if (proxy->collider() == collider) return *proxy;
  }
  throw std::logic_error("the collider has no proxy");
}

// A ray or a ball cast over a mesh meets, along the mesh's tree, only the triangles near its way, and hits what it
// hit when it was offered every triangle in the box that holds the whole cast, in that box's order: the same
// triangle, point and normal, also where it meets an edge or a corner that several triangles share.
TEST(Physics, CastsOverAMeshMeetOnlyTheTrianglesAlongThemAndHitWhatTheirWholeBoxWouldHit) {
  std::vector<Vector3> corners;
  const physics::Proxy& ground = ProxyOf(AddGround(corners));
  const auto byBox = [&](const Ray& ray, float radius, float maxDistance) {
    return CastThroughWholeBox(ground, ray, radius, maxDistance);
  };
  const auto offered = [&](const Ray& ray, float maxDistance, bool along) {
    int count = 0;
    const auto visit = [&](const physics::Solid&) { ++count; };
    if (along) {
      ground.ForEachSolidAlong(ray, 0, maxDistance, visit);
    } else {
      ground.ForEachSolid(physics::SweptBounds(ray, 0, maxDistance), visit);
    }
    return count;
  };

  std::minstd_rand random(7);
  std::uniform_real_distribution<float> unit(-1, 1);
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    const Vector3 origin(unit(random) * 40 - 10, 4 + unit(random) * 6, unit(random) * 40 + 40);
    // A quarter aim at a corner of the squares, where up to six triangles meet.
    const Vector3 aim = i % 4 == 0 ? corners[random() % corners.size()]
                                   : Vector3(unit(random) * 50 - 10, unit(random) * 4 - 4, unit(random) * 50 + 40);
    const Ray ray(origin, (aim - origin).normalized());
    const float maxDistance = i % 5 == 0 ? physics::kLongestCast : 5 + (unit(random) + 1) * 60;
    const float radius = i % 3 == 0 ? 0.3f : 0;
    SCOPED_TRACE(testing::Message() << "cast " << i);
    const auto expected = byBox(ray, radius, maxDistance);
    const auto found = radius == 0 ? ground.CastRay(ray, maxDistance) : ground.CastSphere(ray, radius, maxDistance);
    ASSERT_EQ(found.has_value(), expected.has_value());
    if (!found) continue;
    ++hits;
    EXPECT_EQ(found->distance, expected->distance);
    EXPECT_EQ(found->point, expected->point);
    EXPECT_EQ(found->normal, expected->normal);
  }
  EXPECT_GT(hits, 100);

  // A long shot slanting down across the whole ground to its far corner: its box holds most of it.
  const Vector3 far = corners.back();
  const Ray across(corners.front() + Vector3(0, 12, 0), (far - corners.front() - Vector3(0, 12, 0)).normalized());
  const float length = Vector3::Distance(across.origin, far);
  EXPECT_GT(offered(across, length, false), 4000);
  EXPECT_LT(offered(across, length, true), 100);
  EXPECT_GT(offered(across, length, true), 0);
}

// Casts along the axes over a ground that is neither turned nor scaled, whose edges and corners lie exactly on the
// cast's lines: straight down onto a corner or an edge that several triangles share, level along a ridge of edges,
// starting on the ground, from below it, of no length at all, and balls that start touching or inside it. Each hits
// what the walk of the whole box hit, with the same point and normal.
TEST(Physics, CastsAlongTheAxesOverAMeshHitWhatTheirWholeBoxWouldHit) {
  std::vector<Vector3> corners;
  const physics::Proxy& ground = ProxyOf(AddGround(corners, "{position: [-20, 0, -20]}"));
  const Vector3 corner = corners[20 * 49 + 21];
  const Vector3 ridge = corners[14 * 49 + 14];  // Where a column of squares is raised.
  const Vector3 edgeMiddle = (corners[10 * 49 + 10] + corners[10 * 49 + 11]) / 2;
  const struct {
    const char* what;
    Vector3 origin;
    Vector3 direction;
    float radius;
    float maxDistance;
  } cases[] = {
      {"down onto a corner", corner + Vector3::up * 5, Vector3::down, 0, 100},
      {"down onto the middle of an edge", edgeMiddle + Vector3::up * 5, Vector3::down, 0, 100},
      {"down onto a raised corner", ridge + Vector3::up * 5, Vector3::down, 0, 100},
      {"down, ending on the corner", corner + Vector3::up * 5, Vector3::down, 0, 5},
      {"up from below a corner", corner + Vector3::down * 5, Vector3::up, 0, 100},
      {"level along a row of corners", corners[20 * 49] + Vector3(-3, 0, 0), Vector3::right, 0, 100},
      {"level along a column of corners", corners[21] + Vector3(0, 0, -3), Vector3::forward, 0, 100},
      {"starting on a corner", corner, Vector3::down, 0, 100},
      {"of no length, on a corner", corner, Vector3::down, 0, 0},
      {"of no length, on an edge", edgeMiddle, Vector3::forward, 0, 0},
      {"a long way down", corner + Vector3::up * 5, Vector3::down, 0, physics::kLongestCast},
      {"a ball down onto a corner", corner + Vector3::up * 5, Vector3::down, 0.3f, 100},
      {"a ball down onto a raised corner", ridge + Vector3::up * 5, Vector3::down, 0.3f, 100},
      {"a ball level along a row of corners", corners[20 * 49] + Vector3(-3, 0.3f, 0), Vector3::right, 0.3f, 100},
      {"a ball touching the ground", corner + Vector3::up * 0.3f, Vector3::down, 0.3f, 10},
      {"a ball half in the ground", corner + Vector3::up * 0.1f, Vector3::right, 0.3f, 10},
      {"a ball of no length, in the ground", corner, Vector3::down, 0.3f, 0},
      {"a wide ball", corner + Vector3::up * 9, Vector3::down, 4, 100},
  };
  int hits = 0;
  for (const auto& [what, origin, direction, radius, maxDistance] : cases) {
    SCOPED_TRACE(what);
    const Ray ray(origin, direction);
    const auto expected = CastThroughWholeBox(ground, ray, radius, maxDistance);
    const auto found = radius == 0 ? ground.CastRay(ray, maxDistance) : ground.CastSphere(ray, radius, maxDistance);
    ASSERT_EQ(found.has_value(), expected.has_value());
    if (!found) continue;
    ++hits;
    EXPECT_EQ(found->distance, expected->distance);
    EXPECT_EQ(found->point, expected->point);
    EXPECT_EQ(found->normal, expected->normal);
  }
  EXPECT_GE(hits, 14);
}

TEST(Physics, NumbersThatAreNotNumbersHitNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto block = AddBlock({nan, 0, 0}, Vector3::one);
  AddFloor();
  EXPECT_FALSE(Physics::Raycast({nan, 1, 0}, Vector3::down));
  EXPECT_FALSE(Physics::Raycast(Vector3::up, Vector3::zero));
  EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero, nan).empty());
  EXPECT_EQ(Physics::OverlapSphere(Vector3::zero, 1).size(), 1u);
  block->transform()->set_position(Vector3::zero);
  EXPECT_EQ(Physics::OverlapSphere(Vector3::zero, 1).size(), 2u);
}

}  // namespace
}  // namespace quenzo
