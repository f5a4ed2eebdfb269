/*
 * Clicks one button that shows the match table and one that hides it, and reads the table's active
 * flag after each click. The last click comes while the shared experience controller is busy and
 * must change nothing.
 */
#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/resources.h"
#include "game/match/results/match_table_screen.h"
#include "game/progression/levels/experience_controller.h"
#include "game/scene/switches/small_switches.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// The table's buttons open and close it, but not while the level-up holds the screen.
TEST(MatchTableButton, OpensAndClosesTheTableUnlessTheLevelUpIsBusy) {
  const Ref<GameObject> screen = Instantiate(Resources::Load<GameObject>(MatchTableScreen::kPrefab));
  // The screen gets its first frame before the table is switched off, so its own start-up cannot
  // undo that.
  FrameLoop::Step();
  const Ref<GameObject> table = screen->transform()->Find("Table")->gameObject();
  const Ref<MatchTableButton> open =
      SpawnObject("{name: Open, MatchTableButton: {show: true}}")->GetComponent<MatchTableButton>();
  const Ref<MatchTableButton> close =
      SpawnObject("{name: Close, MatchTableButton: {show: false}}")->GetComponent<MatchTableButton>();
  table->SetActive(false);
  open->OnClick();
  EXPECT_TRUE(table->activeSelf());
  close->OnClick();
  EXPECT_FALSE(table->activeSelf());

  ExperienceController::Instance = GameObject::Create("Experience")->AddComponent<ExperienceController>();
  ExperienceController::Instance->isBusy = true;
  open->OnClick();
  EXPECT_FALSE(table->activeSelf());
  // The object is reached through Instance, so it is destroyed first; clearing the pointer then
  // keeps the busy controller out of later tests.
  DestroyImmediate(ExperienceController::Instance->gameObject());
  ExperienceController::Instance = nullptr;
  DestroyImmediate(screen);
}

}  // namespace
}  // namespace quenzo
