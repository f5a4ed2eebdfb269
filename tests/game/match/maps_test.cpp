/*
 * Spawns the shipped map models one at a time and searches each for tagged marker objects. A first
 * pass drops every marker to the ground, asks whether a body fits there and whether the navigation
 * mesh joins it to the first grounded marker. A second pass casts level rays from eye height along
 * the facing of the spawn markers. Both read the one live scene, so a map has to be spawned and
 * stepped before the checks. Failures are added rather than asserted, so one run lists all the bad
 * markers it meets.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/scene/frame_loop.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

constexpr const char* kMarkerTags[] = {"PlayerStart", "PlayerSpawn", "RedSpawn",    "BlueSpawn",  "CoopSpawn",
                                       "RedBase",     "BlueBase",    "CaptureSpot", "StartCrate", "BonusZone",
                                       "EnemyZone",   "BossPoint",   "LevelExit",   "BonusMarker"};
constexpr float kStepHeight = 0.35f;
constexpr float kBodyRadius = 0.4f;
// Where a player first appears, anywhere in the area, he looks along its facing: something nearer than this fills
// the first view or corners him.
constexpr const char* kSpawnTags[] = {"PlayerSpawn", "RedSpawn", "BlueSpawn", "CoopSpawn", "PlayerStart"};
constexpr float kEyeHeight = 1.6f;
constexpr float kOpenView = 5;

// The ray starts 0.35 above the point and is 1.7 long, so it finds ground from 0.35 above the
// marker to 1.35 below it. A marker sunk slightly into the floor therefore still counts as
// grounded.
std::optional<Vector3> GroundUnder(Vector3 point) {
  RaycastHit hit;
  const bool found = Physics::Raycast(point + Vector3::up * kStepHeight, Vector3::down, hit, 1 + 2 * kStepHeight,
                                      Physics::AllLayers, QueryTriggerInteraction::Ignore);
  return found ? std::optional(hit.point) : std::nullopt;
}

// Anywhere in an area a body must fit.
bool IsClear(const GameObject& marker, Vector3 ground) {
  const Ref<BoxCollider> area = marker.GetComponent<BoxCollider>();
  // The body's centre may be at the very edge of the area, so its radius is added: a half-size of
  // 2 gives a reach of 2.4. Without a collider only the body's own 0.4 is tested.
  const float reach = kBodyRadius + (area ? area->bounds().extents.x : 0);
  // The box spans 0.35 to 2 m above the ground (half height 0.825, centre at 1.175). Leaving out
  // the lowest part keeps the floor itself and low steps from counting as obstacles.
  const float halfHeight = (2 - kStepHeight) / 2;
  return Physics::OverlapBox(ground + Vector3::up * (kStepHeight + halfHeight), {reach, halfHeight, reach},
                             Quaternion::identity, Physics::AllLayers, QueryTriggerInteraction::Ignore)
      .empty();
}

bool CanWalk(Vector3 from, Vector3 to) {
  NavMeshPath path;
  // The status is tested before the corners are read, and the last corner must lie within 1 m of
  // the goal, so a path ending elsewhere is refused.
  return NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path) && path.status == NavMeshPathStatus::PathComplete &&
         Vector3::Distance(path.corners.back(), to) < 1;
}

void CheckMarkers(const std::string& map) {
  std::optional<Vector3> first;
  for (const char* tag : kMarkerTags) {
    for (const Ref<GameObject>& marker : GameObject::FindGameObjectsWithTag(tag)) {
      const Vector3 at = marker->transform()->position();
      const std::string where = fmt::format("{}: {} at {:.1f},{:.1f},{:.1f}", map, tag, at.x, at.y, at.z);
      const std::optional<Vector3> ground = GroundUnder(at);
      // Later paths all start here. The last branch below may read it because a marker with ground
      // has set it by then.
      if (!first) first = ground;
      if (!ground) {
        ADD_FAILURE() << where << " is off the ground";
      } else if (!IsClear(*marker, *ground)) {
        ADD_FAILURE() << where << " is in something";
      } else if (!CanWalk(*first, *ground)) {
        ADD_FAILURE() << where << " cannot be walked to";
      }
    }
  }
  EXPECT_TRUE(first) << map << " has no markers";
}

// A player is placed anywhere in the area's box, measured along the world's axes, and turned as the area is.
std::vector<Vector3> PlacesIn(const GameObject& marker) {
  const Ref<BoxCollider> area = marker.GetComponent<BoxCollider>();
  // The collider's size is local, so the scale is applied: size 2 at scale 3 gives a half of 3.
  // Without a collider the half is zero and all five places coincide.
  const Vector3 half = area ? Vector3::Scale(area->size(), marker.transform()->localScale()) * 0.5f : Vector3::zero;
  std::vector<Vector3> places = {Vector3::zero};
  for (const float x : {-half.x, half.x}) {
    for (const float z : {-half.z, half.z})
      places.emplace_back(x, 0, z);
  }
  return places;
}

void CheckFirstViews(const std::string& map) {
  for (const char* tag : kSpawnTags) {
    for (const Ref<GameObject>& marker : GameObject::FindGameObjectsWithTag(tag)) {
      const Vector3 at = marker->transform()->position();
      const std::optional<Vector3> ground = GroundUnder(at);
      // CheckMarkers has already reported this one, as its tags include the spawn tags.
      if (!ground) continue;
      Vector3 facing = marker->transform()->forward();
      // Flattened so that a tilted marker does not aim the ray into the floor.
      facing.y = 0;
      for (const Vector3& place : PlacesIn(*marker)) {
        RaycastHit hit;
        if (Physics::Raycast(*ground + place + Vector3::up * kEyeHeight, facing.normalized(), hit, kOpenView,
                             Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
          ADD_FAILURE() << fmt::format(
              "{}: {} at {:.1f},{:.1f},{:.1f} faces something {:.1f} m away from {:+.1f},{:+.1f}", map, tag, at.x, at.y,
              at.z, hit.distance, place.x, place.z);
        }
      }
    }
  }
}

class Maps : public testing::TestWithParam<const char*> {};

TEST_P(Maps, EveryMarkerStandsClearAndEverySpawnFacesOpenGround) {
  for (const std::string& map : Resources::Names("model", std::string("maps/") + GetParam())) {
    const Ref<GameObject> world = SpawnObject("map: " + map);
    FrameLoop::Step();
    CheckMarkers(map);
    CheckFirstViews(map);
    // Destroyed at once, because the tag search would otherwise find these markers again under the
    // next map's name.
    DestroyImmediate(world);
  }
}

// The folder doubles as the test's name, so a new folder must keep to the letters, digits and
// underscores that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Shipped, Maps, testing::Values("versus", "social", "arenas", "campaign"),
                         [](const auto& folder) { return folder.param; });

}  // namespace
}  // namespace quenzo
