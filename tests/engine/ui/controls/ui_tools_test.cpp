/*
 * Listens to every start of an audio source to check that a clip asked for twice at once starts
 * once, while another clip still starts.
 */
#include "engine/ui/controls/ui_tools.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

TEST(NGUITools, AClipPlayedTwiceAtOnceSoundsOnce) {
  const Ref<AudioClip> click = Create<AudioClip>(Score{.length = 0.2f});
  const Ref<AudioClip> open = Create<AudioClip>(Score{.length = 0.3f});
  std::vector<Ref<AudioClip>> heard;
  AudioSource::Started().Add([&](const Ref<AudioSource>&, const Ref<AudioClip>& clip) { heard.push_back(clip); });

  NGUITools::PlaySound(click);
  NGUITools::PlaySound(click);  // The button's own click and its handler's, for one press.
  NGUITools::PlaySound(open);
  EXPECT_EQ(heard, (std::vector{click, open}));
  // After 0.15 seconds the click counts as new, although the clip itself lasts 0.2.
  FrameLoop::StepFor(0.15f);
  NGUITools::PlaySound(click);  // The next press.
  EXPECT_EQ(heard.size(), 3u);
  // The handler holds a reference to the local list, so it has to go before the test returns.
  AudioSource::Started().Clear();
}

}  // namespace
}  // namespace quenzo
