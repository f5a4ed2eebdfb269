// Each map holds what every mode that lists it needs, and its two sides are alike.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/scene/frame_loop.h"
#include "game/match/maps/map_catalogue.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// A lower bound on the objects carrying a tag; a map may hold more.
struct Need {
  const char* tag;
  int atLeast;
};

// By the catalogue's category; the duel's are also those of its respawns.
const std::map<int, std::vector<Need>>& NeedsByCategory() {
  static const std::map<int, std::vector<Need>> needs = {
      {0, {{"PlayerSpawn", 4}, {"BonusZone", 2}}},
      {1, {{"CoopSpawn", 2}, {"EnemyZone", 2}, {"BonusZone", 2}}},
      {2, {{"RedSpawn", 2}, {"BlueSpawn", 2}, {"BonusZone", 2}}},
      {3, {{"PlayerSpawn", 6}, {"StartCrate", 6}, {"BonusZone", 2}}},
      {4, {{"RedSpawn", 2}, {"BlueSpawn", 2}, {"RedBase", 1}, {"BlueBase", 1}}},
      {5, {{"RedSpawn", 2}, {"BlueSpawn", 2}, {"CaptureSpot", 3}}},
      {6, {{"PlayerSpawn", 4}}},
      {7, {{"RedSpawn", 1}, {"BlueSpawn", 1}, {"PlayerSpawn", 2}}},
  };
  return needs;
}

// Turns the catalogue's lists of maps by category into categories by map, so that each map is
// spawned once however many lists name it. A map listed twice in one category gets that number
// twice, which only repeats its checks.
std::map<std::string, std::vector<int>> CategoriesByMap() {
  const Ref<TextAsset> document = Resources::Load<TextAsset>("maps/catalogue");
  const std::optional<JsonValue> root = JsonValue::Parse(document->text);
  std::map<std::string, std::vector<int>> categories;
  for (const JsonValue& list : root->Get("lists").AsList()) {
    const int category = MapCatalogue::ParseCategoryName(list.Get("category"));
    for (const JsonValue& entry : list.Get("entries").AsList())
      categories[entry.Get("name").ToText()].push_back(category);
  }
  return categories;
}

std::string ModelOf(const std::string& map) {
  for (const std::string& name : Resources::Names("model", "maps/")) {
    // The slash makes the whole last part of the path match, so a map whose name merely ends in
    // this one is not taken.
    if (name.ends_with("/" + map)) return name;
  }
  return "";
}

Vector3 Centre(const std::vector<Ref<GameObject>>& objects) {
  Vector3 sum;
  for (const Ref<GameObject>& object : objects)
    sum = sum + object->transform()->position();
  // With no objects the sum is returned as it is, which avoids dividing by zero.
  return objects.empty() ? sum : sum / static_cast<float>(objects.size());
}

// The red side, turned half round the middle of the map, lies on the blue side.
void ExpectFairSides(const std::string& map, const char* red, const char* blue) {
  const Vector3 redCentre = Centre(GameObject::FindGameObjectsWithTag(red));
  const Vector3 blueCentre = Centre(GameObject::FindGameObjectsWithTag(blue));
  // A half turn about the vertical axis negates x and z and keeps the height: (10, 2, 5) must meet
  // (-10, 2, -5) within 1.5. Only the centres are compared, so single spawns may differ.
  EXPECT_LT(Vector3::Distance({-redCentre.x, redCentre.y, -redCentre.z}, blueCentre), 1.5f)
      << map << ": " << red << " and " << blue << " are not alike";
}

TEST(MapModes, EachMapHoldsWhatItsModesNeedWithFairSides) {
  const auto categories = CategoriesByMap();
  // Without this floor an empty catalogue would pass, as the loop would check nothing.
  ASSERT_GE(categories.size(), 10u);
  for (const auto& [map, listed] : categories) {
    const std::string model = ModelOf(map);
    ASSERT_FALSE(model.empty()) << map << " has no model";
    const Ref<GameObject> world = SpawnObject("map: " + model);
    FrameLoop::Step();
    for (const int category : listed) {
      // A category missing from the table makes at() throw, so a new one in the catalogue needs
      // its row there first.
      for (const Need& need : NeedsByCategory().at(category)) {
        EXPECT_GE(GameObject::FindGameObjectsWithTag(need.tag).size(), static_cast<size_t>(need.atLeast))
            << map << " in category " << category << " needs " << need.atLeast << " of " << need.tag;
      }
      if (category == 2 || category == 4 || category == 5) ExpectFairSides(map, "RedSpawn", "BlueSpawn");
      if (category == 4) ExpectFairSides(map, "RedBase", "BlueBase");
      if (category == 5) {
        const Vector3 spots = Centre(GameObject::FindGameObjectsWithTag("CaptureSpot"));
        // Height is dropped, so only the sideways distance of the spots' centre from the origin
        // counts: spots at x -20, 0 and 20 average to 0 and favour neither side.
        EXPECT_LT(Vector3(spots.x, 0, spots.z).magnitude(), 1.5f) << map << ": the capture spots favour a side";
      }
    }
    // The tag searches name no map, so this one must be gone before the next is spawned, or its
    // objects would be counted too.
    DestroyImmediate(world);
    FrameLoop::Step();
  }
}

TEST(MapModes, TheLastStandingMapNumbersItsSpawnsAndCrates) {
  const Ref<GameObject> world = SpawnObject("map: " + ModelOf("LastIsle"));
  FrameLoop::Step();
  // Counting by tag would not notice two objects with the same number; looking up the names 0 to 5
  // finds any gap.
  for (int index = 0; index < 6; ++index) {
    EXPECT_TRUE(world->transform()->Find(fmt::format("PlayerSpawn{}", index))) << index;
    EXPECT_TRUE(world->transform()->Find(fmt::format("StartCrate{}", index))) << index;
  }
}

}  // namespace
}  // namespace quenzo
