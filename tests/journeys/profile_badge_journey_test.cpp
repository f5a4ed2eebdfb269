#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/profile/profile_badge.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/levels/player_experience.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class ProfileBadgeJourney : public Journey {
 protected:
  const TestProfile profile = TrainedProfile();
};

// The badge shows the player's own level and experience; an award makes its bar blink and its trail catch up, a
// level-up empties the trail first, and a tap opens the profile on its leagues page. The menu leaves it out, as its
// level bar says the same, so the journey sets it where the menu had it.
TEST_F(ProfileBadgeJourney, TheBadgeFollowsTheExperienceAndOpensTheLeagues) {
  Play(profile, [](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    EXPECT_FALSE(ProfileBadge::instance) << "the menu shows the level twice";
    const Ref<GameObject> menu = game.Find("MenuScreen/Central");
    ASSERT_TRUE(menu);
    // The league's plate stands there now: the badge takes its place.
    game.Find("MenuScreen/Central/League")->SetActive(false);
    Instantiate(Resources::Load<GameObject>("online/profile/profile_badge"), menu->transform());
    game.WaitUntil("the badge", [] { return static_cast<bool>(ProfileBadge::instance); });
    const Ref<ProfileBadge> badge = ProfileBadge::instance;
    const Ref<PlayerExperience> experience = PlayerExperience::Instance;
    ASSERT_TRUE(experience);
    game.Wait(0.5f);
    EXPECT_EQ(badge->get_ShownLevel(), experience->get_CurrentLevel());
    const int needed = PlayerExperience::experienceThresholds().at(experience->get_CurrentLevel());
    EXPECT_EQ(badge->GetExperienceText(), fmt::format("{} / {}", experience->get_Experience(), needed));
    game.Screenshot("menu_profile_badge");

    // Part of a level: the fill grows at once, the trail after the blinks.
    const float before = badge->GetFill();
    experience->AddExperience(std::max(1, (needed - experience->get_Experience()) / 2));
    game.Step();
    game.Step();
    EXPECT_GT(badge->GetFill(), before);
    EXPECT_TRUE(badge->get_Blinking());
    EXPECT_LT(badge->GetTrail(), badge->GetFill());
    game.WaitUntil("the blinks", [&] { return !badge->get_Blinking(); }, 3);
    EXPECT_FLOAT_EQ(badge->GetTrail(), badge->GetFill());

    // A level-up starts the bar again: the trail empties before it catches up.
    const int level = experience->get_CurrentLevel();
    experience->AddExperience(needed);
    game.WaitUntil("the next level", [&] { return badge->get_ShownLevel() == level + 1; }, 5);
    EXPECT_EQ(badge->GetTrail(), 0);
    game.WaitUntil("the blinks", [&] { return !badge->get_Blinking(); }, 3);
    EXPECT_FLOAT_EQ(badge->GetTrail(), badge->GetFill());

    // The level-up's window, and what follows it.
    game.WaitUntil(
        "the badge to be free",
        [&] {
          if (game.CanTap("Continue")) game.Tap("Continue");
          return game.CanTap("Badge");
        },
        20);
    game.Tap("Badge");
    game.WaitUntil("the profile", [] {
      const Ref<ProfileWindow> window = ProfileWindow::get_Instance();
      return window && window->gameObject()->activeInHierarchy();
    });
  });
}

}  // namespace
}  // namespace quenzo
