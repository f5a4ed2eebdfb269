/*
 * Creates an EnemyPositionStream under each combination of the two global match flags and checks
 * that it is enabled only when both are set.
 */
#include "game/match/enemies/networked_enemy_host.h"

#include <gtest/gtest.h>

#include "game/match/state/match_type.h"

namespace quenzo {
namespace {

TEST(EnemyPositionStream, StreamsOnlyInARoomMatch) {
  // The flags are global, so the values found here are put back at the end for later tests.
  const bool multiplayer = MatchType::Current().IsMultiplayer;
  const bool internet = MatchType::Current().IsInternetMatch;
  const struct {
    bool multiplayer;
    bool internet;
    bool enabled;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const auto& entry : cases) {
    // Set before the component is added, as its state is read straight afterwards.
    MatchType::Current().IsMultiplayer = entry.multiplayer;
    MatchType::Current().IsInternetMatch = entry.internet;
    const Ref<EnemyPositionStream> stream = GameObject::Create("Creature")->AddComponent<EnemyPositionStream>();
    EXPECT_EQ(stream->enabled(), entry.enabled) << entry.multiplayer << entry.internet;
    DestroyImmediate(stream->gameObject());
  }
  MatchType::Current().IsMultiplayer = multiplayer;
  MatchType::Current().IsInternetMatch = internet;
}

}  // namespace
}  // namespace quenzo
