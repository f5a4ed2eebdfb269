/*
 * Takes the rewarded video popup through its states, from the initial one through idle and loading
 * to playing or an error, and records the events it raises. The fixture builds the popup with its
 * three display objects and stores what Closed, Rewarded and Started report. Tests advance it with
 * calls to Watch and Close, answers to the system dialog, and frames.
 */
#include <gtest/gtest.h>

#include "engine/base/main_thread.h"
#include "engine/device/ad_kit.h"
#include "engine/device/settings.h"
#include "engine/device/system_dialogs.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/services/ads/rewarded_video_popup.h"

namespace quenzo {
namespace {

struct PopupFixture {
  PopupFixture() {
    popup = GameObject::Create("Popup")->AddComponent<RewardedVideoPopup>();
    popup->loadingObject = GameObject::Create("Loading");
    popup->playingObject = GameObject::Create("Playing");
    popup->errorObject = GameObject::Create("Error");
    // Each closing is stored as true only if the video was watched, so every other outcome reads
    // as false.
    popup->Closed.Add(
        [this](const RequestResultArgs& outcome) { closed.push_back(outcome.status == RequestResultArgs::kWatched); });
    popup->Rewarded.Add([this] { ++rewarded; });
    popup->Started.Add([this] { ++started; });
  }
  // One frame: what the kit posted, then the popup's tick.
  void Frame() { FrameLoop::Step(); }

  Ref<RewardedVideoPopup> popup;
  std::vector<bool> closed;
  int rewarded = 0;
  int started = 0;
};

TEST(RewardedVideoPopup, TheFirstEventOnlyLeavesTheInitialStateAndAWatchedVideoRewardsOnce) {
  PopupFixture fixture;
  fixture.popup->Watch();  // Before the first frame: only to idle.
  EXPECT_EQ(fixture.closed, std::vector<bool>{false});
  EXPECT_EQ(fixture.started, 0);
  fixture.popup->Watch();
  EXPECT_EQ(fixture.started, 1);
  EXPECT_TRUE(fixture.popup->loadingObject->activeSelf());
  fixture.Frame();
  fixture.Frame();
  ASSERT_TRUE(dynamic_cast<PopupShowingState*>(&fixture.popup->get_State()));
  EXPECT_TRUE(fixture.popup->playingObject->activeSelf());
  SystemDialogs::Answer(1);  // Watched it all.
  for (int i = 0; i < 4; ++i)
    fixture.Frame();
  EXPECT_EQ(fixture.rewarded, 1);
  // The leading false comes from leaving the initial state, before any video was started.
  EXPECT_EQ(fixture.closed, (std::vector<bool>{false, true}));
}

TEST(RewardedVideoPopup, ClosingTheVideoOrHavingNoneEndsNotWatched) {
  PopupFixture fixture;
  // Here a frame, not a call to Watch, takes the popup out of its initial state, so the next Watch
  // really starts a video.
  fixture.Frame();
  fixture.popup->Watch();
  fixture.Frame();
  fixture.Frame();
  fixture.popup->Close();  // While it plays.
  EXPECT_EQ(fixture.closed, (std::vector<bool>{false, false}));
  // Closing the popup leaves the video's dialog open. It is answered and the posted work run
  // before the next video is asked for.
  SystemDialogs::Answer(0);
  MainThread::RunPosted();

  Settings::Set(AdKit::kFillSetting, "none");
  fixture.popup->Watch();
  fixture.Frame();
  fixture.Frame();
  ASSERT_TRUE(dynamic_cast<PopupErrorState*>(&fixture.popup->get_State()));
  EXPECT_TRUE(fixture.popup->errorObject->activeSelf());
  fixture.popup->Close();
  EXPECT_EQ(fixture.rewarded, 0);
  EXPECT_EQ(fixture.closed.back(), false);
}

}  // namespace
}  // namespace quenzo
