/*
 * Checks where the player is put at an offline start, from the level's name or from a tagged
 * object in the scene. PlaceIn fills the start rows, stores the name in static state, places a new
 * player and returns where he ended up. The table must run before the mark is created, because the
 * mark stays in the scene and takes the place of the level's row.
 */
#include "game/match/setup/match_scene_initializer.h"

#include <gtest/gtest.h>

#include "game/match/waves/campaign_level_state.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// What PlaceIn reports; heading is the turn about y, in degrees.
struct Start {
  Vector3 position;
  float heading;
};

// Placed offline, away from any scene: the set-up stays asleep, and the player lands where the rules say.
Start PlaceIn(const std::string& level) {
  const Ref<GameObject> holder = GameObject::Create("Setup");
  // Must come before AddComponent, which would wake the component at once on an active object.
  holder->SetActive(false);
  const Ref<MatchSceneInitializer> setup = holder->AddComponent<MatchSceneInitializer>();
  setup->FillOfflineStarts();
  CampaignLevelState::currentLevelName = level;
  const Ref<GameObject> player = GameObject::Create("Player");
  setup->PlacePlayer(player);
  return {player->transform()->position(), player->transform()->eulerAngles().y};
}

TEST(MatchSceneInitializer, ALevelWithoutAStartMarkStartsAtItsRowAndAMarkOverridesIt) {
  TrainingState::MarkTrainingFinished();
  const struct {
    const char* level;
    Vector3 position;
    float heading;
  } cases[] = {
      {"Orchard", {12, 1, 9}, 0},                      // Level 1.
      {"Graveyard", {-42, 1, -10.487f}, 0},            // Level 3.
      {"Farmyard", {-1.596549f, 2.5f, 2.684792f}, 0},  // Level 11.
      {"", {-0.72f, 1.75f, -13.23f}, 0},               // No level.
  };
  for (const auto& row : cases) {
    const Start start = PlaceIn(row.level);
    EXPECT_LT((start.position - row.position).magnitude(), 1e-4f) << row.level;
    EXPECT_NEAR(start.heading, row.heading, 1e-3f) << row.level;
  }
  // The last row's name is still the current level here, and it counts as number 0.
  ASSERT_EQ(CampaignLevelState::GetLevelNumber(), 0);

  const Ref<GameObject> mark = GameObject::Create("Start");
  mark->set_tag("PlayerStart");
  mark->transform()->set_position({3, 1, 4});
  mark->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  // Graveyard's row would give (-42, 1, -10.487) and heading 0; the mark's place and its quarter
  // turn come back instead.
  const Start marked = PlaceIn("Graveyard");
  EXPECT_LT((marked.position - Vector3(3, 1, 4)).magnitude(), 1e-4f);
  EXPECT_NEAR(marked.heading, 90, 1e-3f);
}

}  // namespace
}  // namespace quenzo
