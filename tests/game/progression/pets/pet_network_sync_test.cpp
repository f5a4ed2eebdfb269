#include "game/progression/pets/pet_network_sync.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/net/session/replicator.h"
#include "engine/net/session/session.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "game/match/state/match_type.h"
#include "game/progression/pets/pet_kinds.h"

namespace quenzo {
namespace {

// Another player's copy of a flying pet in a room.
class PetCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchType::Current().IsMultiplayer = true;
    MatchType::Current().IsInternetMatch = true;
    const Ref<GameObject> object = GameObject::CreateDormant("Pet");
    GameObject::Create(PetBehaviour::kModelChild, object->transform());
    pet = object->AddComponent<FlyingPetBehaviour>();
    sync = object->AddComponent<PetNetworkSync>();
    sync->pet = pet;
    pet->networkSync = sync;
    object->EnterScene();
    pet->set_IsMine(false);
    FrameLoop::Step();
    sync->set_enabled(false);  // The test plays it back by hand.
  }

  // States from the given time on, a tenth of a second apart, each a unit further along x.
  void Feed(double from, int count, float x0 = 0) {
    for (int i = 0; i < count; ++i) {
      PetNetState state;
      state.position = {x0 + static_cast<float>(i), 0, 0};
      state.time = from + 0.1 * i;
      sync->ReceiveState(state, true);
    }
  }

  Vector3 At() const { return sync->transform()->position(); }

  Ref<FlyingPetBehaviour> pet;
  Ref<PetNetworkSync> sync;
};

// The copy stays put until the buffer's oldest state is newer than its clock, then starts from that state and glides
// towards the newer ones.
TEST_F(PetCopy, WaitsForAFullBufferThenGlidesAfterTheSender) {
  Feed(10, PetNetworkSync::kBufferSize - 1);
  EXPECT_TRUE(sync->get_ResyncPending());
  sync->Playback(0.05f);
  EXPECT_EQ(At(), Vector3::zero);
  Feed(10.7, 1, 7);
  EXPECT_FALSE(sync->get_ResyncPending());
  EXPECT_DOUBLE_EQ(sync->get_PlaybackTime(), 10);
  EXPECT_EQ(At(), Vector3::zero);  // Placed at the oldest state.
  sync->Playback(0.05f);
  EXPECT_NEAR(At().x, 0.5f, 1e-4f);  // Half way to the state a tenth of a second on.
  EXPECT_NEAR(sync->get_PlaybackTime(), 10.05, 1e-9);
}

// Once the clock reaches the newest state there is nothing to glide to: the copy waits where it is, with no division
// by an empty span, and takes up the sender again once newer states come.
TEST_F(PetCopy, ADryBufferFreezesTheCopyRatherThanThrowingItAway) {
  Feed(10, PetNetworkSync::kBufferSize);
  for (int frame = 0; frame < 60; ++frame) {
    sync->Playback(0.05f);
    ASSERT_TRUE(std::isfinite(At().x) && std::isfinite(At().y) && std::isfinite(At().z)) << "frame " << frame;
    ASSERT_LE(At().x, 7.0f + 1e-4f) << "frame " << frame;
  }
  const Vector3 frozen = At();
  EXPECT_GT(frozen.x, 6.0f);
  EXPECT_TRUE(sync->get_ResyncPending());
  const double frozenAt = sync->get_PlaybackTime();
  sync->Playback(0.05f);
  EXPECT_EQ(sync->get_PlaybackTime(), frozenAt);
  EXPECT_EQ(At(), frozen);

  Feed(12, PetNetworkSync::kBufferSize, 20);  // The sender again, further on.
  EXPECT_FALSE(sync->get_ResyncPending());
  sync->Playback(0.05f);
  EXPECT_GT(At().x, frozen.x);
  EXPECT_TRUE(std::isfinite(At().x));
}

// After a jump over a gap onto the newest state the clock equals that state's time: the next frame has nothing
// newer to glide to, and must not divide by the empty span between them.
TEST_F(PetCopy, AJumpOntoTheNewestStateLeavesNothingToDivideBy) {
  Feed(10, PetNetworkSync::kBufferSize);
  sync->Playback(0.8f);  // A long frame takes the clock past the buffer.
  PetNetState far;
  far.position = {50, 0, 0};
  far.time = 20;
  sync->ReceiveState(far, true);
  far.position = {51, 0, 0};
  far.time = 20.1;
  sync->ReceiveState(far, true);
  sync->Playback(1 / 60.f);
  EXPECT_EQ(At(), (Vector3{51, 0, 0}));
  EXPECT_DOUBLE_EQ(sync->get_PlaybackTime(), 20.1);
  for (const float frame : {0.f, 1 / 60.f, 1 / 60.f}) {  // A frame of no time, as while the game is paused.
    sync->Playback(frame);
    EXPECT_EQ(At(), (Vector3{51, 0, 0}));
  }
  EXPECT_TRUE(sync->get_ResyncPending());
}

// A state marked as a jump, or one more than four seconds ahead of the clock, is jumped to rather than glided into.
TEST_F(PetCopy, JumpsWhereTheSenderJumpedOrTheStreamHadAGap) {
  Feed(10, PetNetworkSync::kBufferSize);
  sync->Playback(0.05f);
  PetNetState jump;
  jump.position = {50, 2, 0};
  jump.time = 11;
  jump.teleport = true;
  sync->ReceiveState(jump, true);
  EXPECT_TRUE(sync->get_ResyncPending());
  EXPECT_DOUBLE_EQ(sync->get_PlaybackTime(), 11);
  Feed(11.1, PetNetworkSync::kBufferSize - 1, 51);
  sync->Playback(0.05f);
  EXPECT_EQ(At(), (Vector3{50, 2, 0}));  // The jump, once it is the oldest state, is taken at once.

  // A gap: the clock is far behind the only newer states.
  Feed(30, PetNetworkSync::kBufferSize, 100);
  sync->Playback(0.05f);
  EXPECT_GE(At().x, 100.0f);
  EXPECT_GE(sync->get_PlaybackTime(), 30.0);
}

// A room's clock that jumps by more than a thousand seconds re-anchors the playback; on the local network it does not.
TEST_F(PetCopy, AClockJumpInARoomReanchorsThePlayback) {
  Feed(10, PetNetworkSync::kBufferSize);
  PetNetState late;
  late.time = 5000;
  sync->ReceiveState(late, false);
  EXPECT_FALSE(sync->get_ResyncPending());
  sync->ReceiveState(late, true);
  EXPECT_TRUE(sync->get_ResyncPending());
  EXPECT_DOUBLE_EQ(sync->get_PlaybackTime(), 5000);
}

// A copy told that the pet vanished goes to the hiding place and buffers nothing until it is shown again.
TEST_F(PetCopy, AHiddenCopyIgnoresStatesUntilShown) {
  Feed(10, PetNetworkSync::kBufferSize);
  sync->ReceiveVisibility(false, false);
  EXPECT_TRUE(sync->get_Paused());
  EXPECT_EQ(At(), PetNetworkSync::kHidingPlace);
  Feed(20, 1);
  EXPECT_DOUBLE_EQ(sync->get_States().front().time, 10.7);
  sync->Playback(0.05f);
  EXPECT_EQ(At(), PetNetworkSync::kHidingPlace);
  sync->ReceiveVisibility(true, true);
  EXPECT_FALSE(sync->get_Paused());
  Feed(20, 1);
  EXPECT_DOUBLE_EQ(sync->get_States().front().time, 20);
}

// Another player's game calls a pet's methods by their names on its object, whichever component describes them: the
// calls that the games already out there send each reach a pet made from its prefab.
TEST(PetRemoteCalls, TheNamesThatOtherGamesSendReachThePet) {
  constexpr int kView = 7002;
  const Ref<GameObject> object = InstantiateDormant(Resources::Load<GameObject>("pets/puppy"));
  object->GetComponent<NetworkView>()->set_viewID(kView);
  object->EnterScene();
  const Ref<PetBehaviour> pet = object->GetComponent<PetBehaviour>();
  ASSERT_TRUE(pet->networkSync);
  EXPECT_EQ(pet->networkSync->pet, pet);
  const auto deliver = [](std::string method, protocol::Values arguments) {
    protocol::Message message = protocol::Call{
        .sender = 7, .time = 1, .view = kView, .method = std::move(method), .arguments = std::move(arguments)};
    Session::Get().replicator().Handle(message);
  };
  deliver("SetNameRpc", {std::string("Rex")});
  EXPECT_EQ(pet->get_DisplayName(), "Rex");
  deliver("SetHealthRpc", {40.0f});
  EXPECT_FLOAT_EQ(pet->get_Health(), 40);
  deliver("ApplyDamageRpc", {15.0f, 3});
  EXPECT_FLOAT_EQ(pet->get_Health(), 25);
  deliver("KilledByRpc", {3});
  deliver("SetOwnerRpc", {1001});
  EXPECT_FALSE(pet->get_Owner());
  deliver("ReceiveVisibility", {false, false});
  EXPECT_TRUE(pet->networkSync->get_Paused());
}

}  // namespace
}  // namespace quenzo
