#include "game/match/enemies/networked_enemy_host.h"

#include <gtest/gtest.h>

#include "game/core/definitions/match_flags.h"

namespace quenzo {
namespace {

TEST(EnemyPositionStream, StreamsOnlyInARoomMatch) {
  const bool multiplayer = MatchFlags::IsMultiplayer;
  const bool internet = MatchFlags::IsInternetMatch;
  const struct {
    bool multiplayer;
    bool internet;
    bool enabled;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const auto& entry : cases) {
    MatchFlags::IsMultiplayer = entry.multiplayer;
    MatchFlags::IsInternetMatch = entry.internet;
    const Ref<EnemyPositionStream> stream = GameObject::Create("Creature")->AddComponent<EnemyPositionStream>();
    EXPECT_EQ(stream->enabled(), entry.enabled) << entry.multiplayer << entry.internet;
    DestroyImmediate(stream->gameObject());
  }
  MatchFlags::IsMultiplayer = multiplayer;
  MatchFlags::IsInternetMatch = internet;
}

}  // namespace
}  // namespace quenzo
