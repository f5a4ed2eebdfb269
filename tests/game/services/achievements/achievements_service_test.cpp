/*
 * Runs the achievements service through the frame loop: a report goes out in one frame and its
 * outcome is read back from the loaded achievements some frames later. Both tests share the one
 * service instance, so each steps frames before it relies on the sign-in, and again after a report
 * before it reads a percentage.
 */
#include "game/services/achievements/achievements_service.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

void StepFrames(int frames = 3) {
  for (int i = 0; i < frames; ++i)
    FrameLoop::Step();
}

// Gives -1 for an achievement that is not loaded, so a missing entry cannot pass for one at 0
// percent.
double Percent(const std::string& id) {
  const GameServiceAchievement* achievement = AchievementsService::get_Instance().GetLoadedAchievement(id);
  return achievement ? achievement->percentCompleted : -1;
}

// Progress adds to what the service last reported, and a completed achievement is not reported again.
TEST(AchievementsService, ProgressAddsToTheLoadedPercentAndStopsAtCompletion) {
  AchievementsService& service = AchievementsService::get_Instance();
  StepFrames();
  ASSERT_TRUE(AchievementsService::IsAuthenticated());
  EXPECT_FALSE(service.get_LoadedAchievements());

  EXPECT_FALSE(service.ReportAchievementProgress("sharpshooter", 40));  // The answer comes in a later frame.
  StepFrames();
  EXPECT_EQ(Percent("sharpshooter"), 40);

  // Sharpshooter is loaded at 40 and rises to 50. Veteran has nothing loaded yet, so its 10 counts
  // from zero.
  service.AddAchievementProgress("sharpshooter", 10);
  service.AddAchievementProgress("veteran", 10);
  StepFrames();
  EXPECT_EQ(Percent("sharpshooter"), 50);
  EXPECT_EQ(Percent("veteran"), 10);

  service.ReportAchievementProgress("veteran", 100);
  StepFrames();
  EXPECT_TRUE(service.IsAchievementCompleted("veteran"));
  EXPECT_TRUE(service.ReportAchievementProgress("veteran", 5));
  EXPECT_FALSE(service.IsAchievementCompleted("unknown"));
}

TEST(AchievementsService, ASignedOutPlayerReportsNoProgressAndAResetDropsWhatWasLoaded) {
  AchievementsService& first = AchievementsService::get_Instance();
  StepFrames();
  first.ReportAchievementProgress("veteran", 10);
  StepFrames();
  ASSERT_TRUE(first.get_LoadedAchievements());

  Social::SignOut();
  EXPECT_FALSE(AchievementsService::get_Instance().ReportAchievementProgress("veteran", 20));
  AchievementsService::Reset();
  // A second reset straight after the first must be harmless.
  AchievementsService::Reset();
  StepFrames();
  EXPECT_FALSE(AchievementsService::get_Instance().get_LoadedAchievements());
}

}  // namespace
}  // namespace quenzo
