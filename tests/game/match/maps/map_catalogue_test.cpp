#include "game/match/maps/map_catalogue.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {
namespace {

// This build is 12.0.0; the player is at level 3 with no rank points.
constexpr char kCatalogue[] = R"({
  "maps": [
    {"name": "MarketTown", "minVersion": "1.0", "maxVersion": "12.0.0"},
    {"name": "markettown", "minVersion": "1.0", "maxVersion": "1.0"},
    {"name": "ContainerPort", "minVersion": "12.0.1", "maxVersion": "99.0"},
    {"name": "DuneBazaar", "minVersion": "1.0", "maxVersion": "11.9"},
    {"name": "FrostOutpost", "minVersion": "1.0", "maxVersion": "99.0"},
    {"name": "NeonBlock", "minVersion": "1.0", "maxVersion": "99.0"},
    {"name": "NoSuchMap", "minVersion": "1.0", "maxVersion": "99.0"},
    3,
    {"minVersion": "1.0"}
  ],
  "lists": [
    {"category": "teamFight", "entries": [
      {"name": "MarketTown", "minLevel": 3},
      {"name": "FrostOutpost", "minLevel": 4},
      {"name": "NeonBlock", "minPoints": 1},
      {"name": "ContainerPort"},
      {"name": "MARKETTOWN"}
    ]},
    {"category": "noSuchCategory", "entries": [{"name": "NeonBlock"}]},
    {"entries": [{"name": "FrostOutpost"}]}
  ]
})";

std::vector<std::string> Names(const std::vector<Ref<MapEntry>>& maps) {
  std::vector<std::string> names;
  for (const Ref<MapEntry>& map : maps)
    names.push_back(MapCatalogue::GetEntryName(map));
  return names;
}

void StepWhileLoading(const Ref<MapCatalogue>& catalogue) {
  for (int frame = 0; frame < 10 && catalogue->loading; ++frame)
    FrameLoop::Step();
  ASSERT_FALSE(catalogue->loading);
}

TEST(MapCatalogue, AReadKeepsTheMapsOfThisBuildAndTheEntriesThePlayerHasEarned) {
  const Ref<GameObject> player = GameObject::Create("Player");
  player->AddComponent<PlayerExperience>()->SetCurrentLevel(3);
  const Ref<MapCatalogue> catalogue = GameObject::Create("Maps")->AddComponent<MapCatalogue>();
  StepWhileLoading(catalogue);
  ASSERT_FALSE(catalogue->maps.empty()) << "the built-in catalogue";

  catalogue->loading = true;
  catalogue->StartCoroutine(catalogue->Parse(kCatalogue));
  StepWhileLoading(catalogue);

  // The first listing of a name wins; a build above the highest or below the lowest version leaves the map out.
  EXPECT_EQ(Names(catalogue->maps), (std::vector<std::string>{"MarketTown", "FrostOutpost", "NeonBlock"}));
  EXPECT_EQ(catalogue->maps.front()->maxVersion, "12.0.0");
  ASSERT_TRUE(catalogue->FindByName("MARKETTOWN"));
  EXPECT_FALSE(catalogue->FindByName("ContainerPort"));

  // An entry counts from its level on, is skipped below its points, and counts as often as it is listed; an unknown
  // category is the free-for-all's, and a list without one is no list.
  const MapList* teams = catalogue->FindMapList(GameMode::kTeamFight);
  ASSERT_TRUE(teams);
  EXPECT_EQ(Names(teams->maps), (std::vector<std::string>{"MarketTown", "MarketTown"}));
  const MapList* freeForAll = catalogue->FindMapList(MapCategory::kFreeForAll);
  ASSERT_TRUE(freeForAll);
  EXPECT_EQ(Names(freeForAll->maps), (std::vector<std::string>{"NeonBlock"}));
  EXPECT_EQ(catalogue->mapLists.size(), 2u);
  EXPECT_FALSE(catalogue->FindByName("FrostOutpost")->HasMode(GameMode::kTeamFight));
  EXPECT_EQ(catalogue->GetMapCount(MapCategory::kDuel), 0);
  EXPECT_EQ(catalogue->GetLargestListSize(), 2);

  DestroyImmediate(catalogue->gameObject());
  DestroyImmediate(player);
}

TEST(MapCatalogue, CategoriesOpenByLevelAndNameTheirModes) {
  EXPECT_EQ(MapCatalogue::GetUnlockedCategories(0), std::vector<int>{});
  EXPECT_EQ(MapCatalogue::GetUnlockedCategories(2), (std::vector<int>{0, 2}));
  EXPECT_EQ(MapCatalogue::GetUnlockedCategories(9), (std::vector<int>{0, 2, 1, 4, 3, 5}));
  EXPECT_EQ(MapCatalogue::ToModeNumbers({7, 6, 3, 0}), (std::vector<int>{8, 3, 0}));
}

}  // namespace
}  // namespace quenzo
