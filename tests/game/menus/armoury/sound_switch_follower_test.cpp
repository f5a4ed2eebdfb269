/*
 * Spawns a root with two children, a sound source on each of the three, and flips the static sound
 * switch, stepping a frame after each flip so that the follower on the root can pass it on.
 */
#include "game/menus/armoury/sound_switch_follower.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/frame_loop.h"
#include "game/core/definitions/sound_options.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// The menu's sound sources follow the game's sound switch within a frame, and one that has gone is passed over.
TEST(SoundSwitchFollower, TheSourcesBelowFollowTheSoundSwitch) {
  SoundOptions::SoundEnabled = false;
  const Ref<GameObject> root = SpawnObject(R"(
AudioSource: {}
SoundSwitchFollower: {}
children:
  - {name: Chime, AudioSource: {}}
  - {name: Bell, AudioSource: {}}
)");
  const std::vector<Ref<AudioSource>> sources = root->GetComponentsInChildren<AudioSource>(true);
  ASSERT_EQ(sources.size(), 3u);
  for (const Ref<AudioSource>& source : sources)
    EXPECT_FALSE(source->enabled()) << "off from the start";

  SoundOptions::SoundEnabled = true;
  FrameLoop::Step();
  for (const Ref<AudioSource>& source : sources)
    EXPECT_TRUE(source->enabled());

  // Bell goes before the switch turns, so the follower meets the change with one source fewer.
  Destroy(root->transform()->Find("Bell")->gameObject());
  FrameLoop::Step();
  SoundOptions::SoundEnabled = false;
  FrameLoop::Step();
  EXPECT_FALSE(root->GetComponent<AudioSource>()->enabled());
  EXPECT_FALSE(root->transform()->Find("Chime")->GetComponent<AudioSource>()->enabled());
  // The switch is static and outlives the test, so it is left on for whatever runs next.
  SoundOptions::SoundEnabled = true;
}

}  // namespace
}  // namespace quenzo
