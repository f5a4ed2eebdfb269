/*
 * Plays sets of slides on screens built with a chosen number of picture slots, and steps the frame
 * loop to let time pass. A first viewing holds back the Continue button until the page has run,
 * and the set counts as seen only after its last page. Continue then either turns to the next page
 * or closes the screen. Textures must be defined before the screen that shows them is spawned.
 */
#include "game/scene/widgets/slide_show_screen.h"

#include "engine/base/content_node.h"
#include "engine/device/profile.h"
#include "engine/scene/frame_loop.h"
#include "game/storage/storage.h"
#include "support/test_folders.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// Slides defined by a test stay defined for the process: a test that defines more than another shows its own set.
Ref<SlideShowScreen> SpawnScreen(int slots, std::string_view set = "training") {
  // The slot names in slideImages must equal the names of the children, so both texts grow in the
  // same loop. With no slots the screen has only its Continue button.
  std::string images;
  std::string children = "{name: Continue}";
  for (int i = 0; i < slots; ++i) {
    images += fmt::format("{}Slot{}", i == 0 ? "" : ", ", i);
    children += fmt::format(", {{name: Slot{}, UITexture: {{}}}}", i);
  }
  return SpawnObject(fmt::format("SlideShowScreen: {{slideImages: [{}], continueButton: Continue, pictureSet: {}}}\n"
                                 "children: [{}]",
                                 images, set, children))
      ->GetComponent<SlideShowScreen>();
}

bool ContinueShows(const Ref<SlideShowScreen>& screen) {
  return screen->transform()->Find("Continue")->gameObject()->activeSelf();
}

TEST(SlideShowScreen, UsesAtMostFourSlotsAndStartsEmpty) {
  Profile::Open(TestFolders::Temporary());
  // Six slots are cut to four, and a screen with none must still spawn.
  for (const auto& [slots, used] : {std::pair{2, 2}, std::pair{6, 4}, std::pair{0, 0}}) {
    const Ref<SlideShowScreen> screen = SpawnScreen(slots);
    EXPECT_EQ(screen->get_SlideCount(), used) << slots;
    for (const std::string& caption : screen->get_Captions()) {
      EXPECT_EQ(caption, "");
    }
  }
}

TEST(SlideShowScreen, MustBeWatchedOnceAndMayThenBeLeftAtOnce) {
  Profile::Open(TestFolders::Temporary());
  // Two pictures fill the two slots exactly, so there is no further page.
  for (const int number : {1, 2}) {
    Resources::Define(SlideShowScreen::SlideTexture("training", number), "texture",
                      [] { return ContentNode::Parse("size 2; fill white"); });
  }
  const Ref<SlideShowScreen> first = SpawnScreen(2);
  FrameLoop::StepFor(1);
  EXPECT_TRUE(first->get_FirstViewing());
  EXPECT_FALSE(ContinueShows(first));
  EXPECT_FALSE(first->get_HasMoreSlides());
  // With the second already passed, this is longer than both slides take, so the button appears
  // and the set is marked as seen.
  FrameLoop::StepFor(2 * SlideShowScreen::kSecondsASlide);
  EXPECT_TRUE(ContinueShows(first));
  EXPECT_TRUE(SlideShowScreen::WasSeen("training"));

  const Ref<SlideShowScreen> again = SpawnScreen(2);
  // One frame is enough now, because the mark left by the first screen lifts the wait.
  FrameLoop::Step();
  EXPECT_FALSE(again->get_FirstViewing());
  EXPECT_TRUE(ContinueShows(again));
  again->OnContinueClicked();
  EXPECT_FALSE(again->gameObject()->activeSelf());
}

TEST(SlideShowScreen, AFullPageLeadsToTheNext) {
  Profile::Open(TestFolders::Temporary());
  // Three pictures for two slots make a full page and a second page with one slide.
  for (const int number : {1, 2, 3}) {
    Resources::Define(SlideShowScreen::SlideTexture("tour", number), "texture",
                      [] { return ContentNode::Parse("size 2; fill white"); });
  }
  const Ref<SlideShowScreen> screen = SpawnScreen(2, "tour");
  FrameLoop::StepFor(2 * SlideShowScreen::kSecondsASlide + 0.5f);
  EXPECT_TRUE(screen->get_HasMoreSlides());
  EXPECT_TRUE(ContinueShows(screen));
  // The first page has run, but picture 3 has not been shown, so the set is not yet seen.
  EXPECT_FALSE(SlideShowScreen::WasSeen("tour"));
  // With slides left, Continue turns the page and the screen stays active; the second slot has no
  // picture on the new page.
  screen->OnContinueClicked();
  EXPECT_EQ(screen->get_Captions()[1], "");
  FrameLoop::StepFor(SlideShowScreen::kSecondsASlide + 0.5f);
  EXPECT_FALSE(screen->get_HasMoreSlides());
  EXPECT_TRUE(SlideShowScreen::WasSeen("tour"));
  EXPECT_TRUE(screen->gameObject()->activeSelf());
}

}  // namespace
}  // namespace quenzo
