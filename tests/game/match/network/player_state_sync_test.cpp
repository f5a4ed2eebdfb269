/*
 * Serialises the player's state into a stream and picks single values out of the record by their
 * place, to see what the copies on other machines would be told. The first two tests use a dormant
 * body and link the player by hand; the last one instantiates a live body to see how the component
 * sets itself up offline.
 */
#include "game/match/network/player_state_sync.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_rewind.h"
#include "game/match/state/match_type.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Writing a record is not free of effects: it uses up a pending snap request. Two calls in a row
// can therefore give different records, and the tests below rely on that.
protocol::Values Record(const Ref<PlayerStateSync>& sync) {
  NetworkStream stream;
  static_cast<StreamObserver&>(*sync).OnSerializeView(stream, MessageInfo{});
  return stream.written();
}

// The snap value, the last of a record.
bool SendsSnap(const Ref<PlayerStateSync>& sync) {
  // Rests on the order of the record: a value appended after the snap would be read in its place.
  return FromWire<bool>(Record(sync).back()).value();
}

// The pose flag, the sixth value, which keeps the copy's steps quiet.
bool SendsQuietSteps(const Ref<PlayerStateSync>& sync) {
  return FromWire<bool>(Record(sync).at(5)).value();
}

TEST(PlayerStateSync, ATrailRewindTellsTheCopiesToJumpOnceRatherThanSlide) {
  const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  const Ref<PlayerStateSync> sync = body->GetComponent<PlayerStateSync>();
  const Ref<PlayerController> player = body->GetComponentInChildren<PlayerController>(true);
  ASSERT_TRUE(sync && player && player->myTransform && player->playerCamera);
  sync->player = player;
  EXPECT_FALSE(SendsSnap(sync));

  // The rewind needs a recorded spot; the request it raises then goes out in one record and is
  // gone from the next.
  player->rewind->rewindTrail.Record({}, 1);  // One spot on the trail to go back to.
  player->rewind->Rewind();
  EXPECT_TRUE(SendsSnap(sync));
  EXPECT_FALSE(SendsSnap(sync));

  // Setting the flag directly has the same effect as a rewind: one record carries it.
  sync->snapRequested = true;
  EXPECT_TRUE(SendsSnap(sync));
  EXPECT_FALSE(SendsSnap(sync));
}

TEST(PlayerStateSync, QuietBootsGoWithThePose) {
  const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  const Ref<PlayerStateSync> sync = body->GetComponent<PlayerStateSync>();
  sync->player = body->GetComponentInChildren<PlayerController>(true);
  EXPECT_FALSE(SendsQuietSteps(sync));
  // The change of boots shows in the very next record, with no other call between.
  Storage::SetString(ItemStorageKeys::get_WornBootsKey(), "hunter_boots");
  EXPECT_TRUE(SendsQuietSteps(sync));
  Storage::SetString(ItemStorageKeys::get_WornBootsKey(), "");
  EXPECT_FALSE(SendsQuietSteps(sync));
}

TEST(PlayerStateSync, OfflineItStaysStillButIsKnownToItsPlayer) {
  // Set before the body is created, so that the component already finds the match offline when it
  // starts and turns itself off.
  MatchType::Current().IsMultiplayer = false;
  const auto body = Instantiate(Resources::Load<GameObject>(PlayerController::kPrefab));
  const Ref<PlayerStateSync> sync = body->GetComponent<PlayerStateSync>();
  ASSERT_TRUE(sync);
  EXPECT_FALSE(sync->enabled());
  EXPECT_EQ(body->GetComponentInChildren<PlayerController>(true)->stateSync, sync);
}

}  // namespace
}  // namespace quenzo
