#include <fmt/ranges.h>

#include "engine/device/player_prefs.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/appearance/character_preview_holder.h"
#include "support/journey.h"
#include "support/layout.h"

namespace quenzo {
namespace {

class ProfileJourney : public Journey {
 protected:
  static void AwaitMenu(Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    game.Wait(0.5f);
  }

  static void OpenProfile(Game& game) {
    game.Tap("Profile");
    game.WaitUntil("the profile", [] { return ProfileWindow::get_Instance()->get_IsOpen(); }, 5);
    game.Wait(0.5f);
  }

  static void AwaitMenuBack(Game& game) {
    game.WaitUntil("the menu", [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); });
    EXPECT_FALSE(ProfileWindow::get_Instance()->get_IsOpen());
    EXPECT_TRUE(game.CanTap("Settings"));
  }
};

TEST_F(ProfileJourney, TheProfileShowsTheCountersAndANameOfBlanksBecomesTheDefaultName) {
  const TestProfile profile = TrainedProfile().Prepared([] {
    ProfileWindow::kills = 10;
    ProfileWindow::deaths = 4;
    ProfileWindow::SaveStats();
  });
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    ProfileWindow::LoadStats();
    OpenProfile(game);
    EXPECT_EQ(game.TextOf("Ratio/Value"), "2.5");
    EXPECT_EQ(game.TextOf("Kills/Value"), "10");
    game.WaitToSee("ID: " + OnlineServices::Instance->AccountId, 5);
    game.Screenshot("profile_window");
    // The campaign's totals stand inside their panel, their icons too.
    {
      const std::vector<std::string> parts = {"Box1/Value/Icon", "Box2/Value/Icon", "Box3/Value/Icon",
                                              "Coins/Value/Icon", "Gems/Value/Icon"};
      const std::vector<std::string> outside = Outside(game, "Campaign", parts);
      EXPECT_TRUE(outside.empty()) << fmt::format("{}", fmt::join(outside, ", "));
    }

    const auto clearName = [&] {
      game.Tap("Nickname");
      for (int i = 0; i < 30; ++i)
        game.Press(KeyCode::Backspace);
    };
    clearName();
    game.Type("   \n");
    game.Wait(0.5f);
    EXPECT_EQ(ProfileWindow::GetNickname(), ProfileWindow::GetDefaultNickname());
    clearName();
    game.Type("An extremely long name that goes on and on\n");
    game.Wait(0.5f);
    EXPECT_EQ(ProfileWindow::GetNickname(), "An extremely long na");
    game.Back();
    AwaitMenuBack(game);
  });
}

// The figure of the profile holds the weapon that the figure on the menu's stage holds, one of those carried, each
// time the profile opens.
TEST_F(ProfileJourney, TheProfilesFigureHoldsTheWeaponOfTheMenusFigure) {
  Play(TrainedProfile(), [](Game& game) {
    AwaitMenu(game);
    const Ref<LobbySceneObject> stage = LobbySceneObject::Instance;
    ASSERT_TRUE(stage && stage->get_Preview());
    const std::string held = stage->get_Preview()->get_WeaponTag();
    EXPECT_FALSE(held.empty());
    for (int visit = 0; visit < 5; ++visit) {
      OpenProfile(game);
      std::string shown;
      for (const Ref<CharacterPreviewHolder>& holder : FindObjectsOfType<CharacterPreviewHolder>()) {
        if (holder->gameObject()->activeInHierarchy() && holder->get_Preview())
          shown = holder->get_Preview()->get_WeaponTag();
      }
      EXPECT_EQ(shown, held) << "visit " << visit;
      if (visit == 0) game.Screenshot("profile_figure_weapon");
      game.Back();
      AwaitMenuBack(game);
    }
    EXPECT_EQ(stage->get_Preview()->get_WeaponTag(), held);
  });
}

TEST_F(ProfileJourney, WithTheServerDownTheProfileOpensWithoutAnIdAndCloses) {
  Play(TrainedProfile().Offline(), [](Game& game) {
    AwaitMenu(game);
    OpenProfile(game);
    EXPECT_FALSE(game.CanTap("IdRow/Copy"));
    game.WaitToSee("The server cannot be reached", 5);
    game.Screenshot("profile_window_offline");
    game.Tap("Window/Close");
    AwaitMenuBack(game);
  });
}

}  // namespace
}  // namespace quenzo
