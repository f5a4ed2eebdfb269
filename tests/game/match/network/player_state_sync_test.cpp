#include "game/match/network/player_state_sync.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/match/player/player_controller.h"

namespace quenzo {
namespace {

// The snap value, the last of a record.
bool SendsSnap(const Ref<PlayerStateSync>& sync) {
  NetworkStream stream;
  static_cast<StreamObserver&>(*sync).OnSerializeView(stream, MessageInfo{});
  const protocol::Values& values = stream.written();
  return FromWire<bool>(values.back()).value();
}

TEST(PlayerStateSync, ATrailRewindTellsTheCopiesToJumpOnceRatherThanSlide) {
  const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  const Ref<PlayerStateSync> sync = body->GetComponent<PlayerStateSync>();
  const Ref<PlayerController> player = body->GetComponentInChildren<PlayerController>(true);
  ASSERT_TRUE(sync && player && player->myTransform && player->playerCamera);
  sync->player = player;
  EXPECT_FALSE(SendsSnap(sync));

  player->trailIndex = 1;  // One spot on the trail to go back to.
  player->Rewind();
  EXPECT_TRUE(SendsSnap(sync));
  EXPECT_FALSE(SendsSnap(sync));

  sync->snapRequested = true;
  EXPECT_TRUE(SendsSnap(sync));
  EXPECT_FALSE(SendsSnap(sync));
}

}  // namespace
}  // namespace quenzo
