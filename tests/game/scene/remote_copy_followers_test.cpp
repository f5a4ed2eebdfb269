/*
 * Spawns a small body with a view and a head, and checks after one frame how the head is turned.
 * In a multiplayer match the head takes its pitch from the view and its heading from the body;
 * otherwise the follower disables itself.
 */
#include "game/scene/motion/remote_copy_followers.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "game/match/state/match_type.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// Another player's copy: a body turned to the east, whose view looks 30 degrees down.
Ref<GameObject> RemoteCopy() {
  return SpawnObject(
      "NetworkView: {synchronization: \"Off\"}\n"
      "rotation: [0, 90, 0]\n"
      "children:\n"
      "  - {name: View, rotation: [30, 0, 0]}\n"
      "  - {name: Head, RemotePitchFollower: {rotationSource: View}}\n");
}

TEST(RemotePitchFollower, TiltsWithTheViewAndFacesWithTheBody) {
  // Set before the spawn, so the follower finds the match already multiplayer when it starts.
  MatchType::Current().IsMultiplayer = true;
  const Ref<Transform> head = RemoteCopy()->transform()->Find("Head");
  FrameLoop::Step();
  EXPECT_NEAR(head->eulerAngles().x, 30, 0.01f);
  EXPECT_NEAR(head->eulerAngles().y, 90, 0.01f);
  EXPECT_NEAR(head->eulerAngles().z, 0, 0.01f);
}

TEST(RemotePitchFollower, StaysOffOutsideAMatch) {
  const Ref<Transform> head = RemoteCopy()->transform()->Find("Head");
  FrameLoop::Step();
  // The view still looks 30 degrees down here, so a pitch of 0 shows that nothing was copied.
  EXPECT_FALSE(head->GetComponent<RemotePitchFollower>()->enabled());
  EXPECT_NEAR(head->eulerAngles().x, 0, 0.01f);
}

}  // namespace
}  // namespace quenzo
