#include "game/match/enemies/networked_enemy_host.h"

#include <gtest/gtest.h>

#include "game/core/definitions/global_definitions.h"

namespace quenzo {
namespace {

TEST(EnemyPositionStream, StreamsOnlyInARoomMatch) {
  const bool multiplayer = GlobalDefinitions::IsMultiplayer;
  const bool internet = GlobalDefinitions::IsInternetMatch;
  const struct {
    bool multiplayer;
    bool internet;
    bool enabled;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const auto& entry : cases) {
    GlobalDefinitions::IsMultiplayer = entry.multiplayer;
    GlobalDefinitions::IsInternetMatch = entry.internet;
    const Ref<EnemyPositionStream> stream = GameObject::Create("Creature")->AddComponent<EnemyPositionStream>();
    EXPECT_EQ(stream->enabled(), entry.enabled) << entry.multiplayer << entry.internet;
    DestroyImmediate(stream->gameObject());
  }
  GlobalDefinitions::IsMultiplayer = multiplayer;
  GlobalDefinitions::IsInternetMatch = internet;
}

}  // namespace
}  // namespace quenzo
