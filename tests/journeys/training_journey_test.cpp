// The training as a player on a keyboard and mouse meets it between its lessons.

#include "engine/input/cursor.h"
#include "engine/input/input_feed.h"
#include "game/menus/pause/pause_toggle.h"
#include "support/journey.h"

namespace quenzo {
namespace {

using TrainingJourney = Journey;

constexpr char kWalkWithKeys[] = "Walk with W A S D to the green ring";
constexpr char kWalkByTouch[] = "Use the stick on the left to walk to the green ring";

// A pause frees the mouse, and the hints still name the keys after Resume, by the button or by Escape; a finger on
// the screen turns them to touch.
TEST_F(TrainingJourney, AfterAPauseTheHintsStillNameTheKeys) {
  Play(FreshProfile(), [](Game& game) {
    game.FailOnLayoutFaults(true);
    game.WaitForScene("Training");
    game.WaitToSee("Drag on the right to look around, or click and move the mouse");
    game.TapAt({900, 420});
    ASSERT_TRUE(Cursor::IsCaptured());
    for (int frame = 0; frame < 20; ++frame) {
      InputFeed::MouseMoveBy({14, 0});
      game.Step();
    }
    game.WaitToSee(kWalkWithKeys);
    for (const bool byButton : {true, false}) {
      game.Back();
      game.WaitToSee("Paused");
      byButton ? game.Tap("Resume") : game.Back();
      game.WaitUntil("the training to run again", [] { return !PauseToggle::instance->get_IsPaused(); });
      game.Wait(0.5f);
      EXPECT_FALSE(Cursor::IsCaptured());
      EXPECT_TRUE(game.Sees(kWalkWithKeys)) << (byButton ? "after Resume" : "after Escape");
      EXPECT_FALSE(game.Sees(kWalkByTouch));
      game.LookAtScreen(byButton ? "resumed by the button" : "resumed by escape");
      game.TapAt({900, 420});
      ASSERT_TRUE(Cursor::IsCaptured());
    }
    game.Back();
    game.WaitToSee("Paused");
    game.Tap("Resume");
    InputFeed::TouchDown(1, {900, 300});
    game.Step();
    InputFeed::TouchUp(1);
    game.WaitToSee(kWalkByTouch, 2);
  });
}

}  // namespace
}  // namespace quenzo
