/*
 * Plays the running game and checks the profile window as a player meets it: its counters and
 * layout, the editing of the name, the weapon and pet of its figure, and its opening without a
 * server. A journey takes a saved profile, hands Play a script, waits for the menu, opens the
 * window, and then compares labels, game state or screen rectangles. The fixture's helpers depend
 * on that order, menu first and profile second, because the later ones use objects that the menu
 * brings up.
 */
#include <fmt/ranges.h>

#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_camera.h"
#include "game/items/pets/definition_collection.h"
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

// The helpers are static so that scripts written as lambdas without a capture can call them.
class ProfileJourney : public Journey {
 protected:
  static void AwaitMenu(Game& game) {
    game.WaitForScene("MainMenu");
    // The scene's name alone is not enough: the controller must exist and have finished its
    // start-up work before taps on the menu can be relied on.
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    game.Wait(0.5f);
  }

  static void OpenProfile(Game& game) {
    game.Tap("Profile");
    game.WaitUntil("the profile", [] { return ProfileWindow::get_Instance()->get_IsOpen(); }, 5);
    game.Wait(0.5f);
  }

  static void AwaitMenuBack(Game& game) {
    // The controller is used here without a null check, so this needs a menu that AwaitMenu has
    // already seen.
    game.WaitUntil("the menu", [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); });
    EXPECT_FALSE(ProfileWindow::get_Instance()->get_IsOpen());
    EXPECT_TRUE(game.CanTap("Settings"));
  }
};

TEST_F(ProfileJourney, TheProfileShowsTheCountersAndANameOfBlanksBecomesTheDefaultName) {
  // The counters are saved before the script runs; 10 kills over 4 deaths give the ratio of 2.5
  // expected below.
  const TestProfile profile = TrainedProfile().Prepared([] {
    ProfileWindow::kills = 10;
    ProfileWindow::deaths = 4;
    ProfileWindow::SaveStats();
  });
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    ProfileWindow::LoadStats();
    // The logo of the player's clan, as the service sends it.
    OnlineServices::Instance->clanLogo =
        "iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAEElEQVR4nGP4z8AARwzEcQCukw/x0F8jngAAAABJRU5ErkJggg==";
    OpenProfile(game);
    EXPECT_EQ(game.TextOf("Ratio/Value"), "2.5");
    EXPECT_EQ(game.TextOf("Kills/Value"), "10");
    // The expected text is built once, from the account id of this moment, which is why the
    // sign-in is awaited first.
    game.WaitToSee("ID: " + OnlineServices::Instance->AccountId, 5);
    game.Screenshot("profile_window");
    // The clan's logo stands between the name and the league's plate, clear of both.
    {
      // The helper returns the clashes it finds, so an empty list passes and a failure names the
      // parts concerned.
      const std::vector<std::string> overlaps =
          Overlapping(game, {"Main/LogoFrame", "Main/League", "Main/Nickname", "Main/IdRow"});
      EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    }
    // The campaign's totals stand inside their panel, their icons too.
    {
      const std::vector<std::string> parts = {"Box1/Value/Icon", "Box2/Value/Icon", "Box3/Value/Icon",
                                              "Coins/Value/Icon", "Gems/Value/Icon"};
      const std::vector<std::string> outside = Outside(game, "Campaign", parts);
      EXPECT_TRUE(outside.empty()) << fmt::format("{}", fmt::join(outside, ", "));
    }
    // Each count of stars is named by its world, in a line clear of the counts and of the coins and gems below.
    {
      EXPECT_EQ(game.TextOf("Box1World"), "Harvest Hollow");
      EXPECT_EQ(game.TextOf("Box2World"), "Rustworks");
      EXPECT_EQ(game.TextOf("Box3World"), "Starfall");
      const std::vector<std::string> names = {"Box1World", "Box2World", "Box3World"};
      const std::vector<std::string> outside = Outside(game, "Campaign", names);
      EXPECT_TRUE(outside.empty()) << fmt::format("{}", fmt::join(outside, ", "));
      const std::vector<std::string> overlaps =
          Overlapping(game, {"Box1World", "Box2World", "Box3World", "Box1/Value", "Box2/Value", "Box3/Value",
                             "Coins/Value", "Gems/Value"});
      EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    }

    // Thirty presses are more than the 20 characters that a long name is cut to below, so nothing
    // of such a name is left to join the new text.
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
    // Kept as a copy, so that the visits and the final check of the stage compare with the weapon
    // seen before the profile was first opened.
    const std::string held = stage->get_Preview()->get_WeaponTag();
    EXPECT_FALSE(held.empty());
    // A weapon chosen afresh on each opening could match the menu's once by luck; five visits make
    // that unlikely to pass.
    for (int visit = 0; visit < 5; ++visit) {
      OpenProfile(game);
      // Starts empty on each visit, so a profile without an active figure fails the comparison
      // instead of passing on the last visit's weapon.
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
    // Closes by the window's own button, where the journeys above go back instead.
    game.Tap("Window/Close");
    AwaitMenuBack(game);
  });
}

// The figure and the pet beside it stand within the figure's panel of the profile, whichever pet it is and on a wide
// screen or a squarer one.
TEST_F(ProfileJourney, TheFigureAndItsPetStayWithinTheFiguresPanel) {
  const std::vector<std::string> families = {"puppy", "bee", "parrot", "owl"};
  for (const auto [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
    for (const std::string& family : families) {
      // The family is captured by value, so the preparation does not lean on the loop's variable
      // whenever it is run.
      TestProfile keeper = TrainedProfile().WithScreen(width, height).Prepared([family] {
        const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
        pets->AddPet(family);
        pets->SetSelection(pets->FindPetById(family)->id);
      });
      Play(keeper, [&](Game& game) {
        AwaitMenu(game);
        OpenProfile(game);
        Ref<CharacterPreview> preview;
        // The search is not limited to the profile, so the parent check is what singles out its
        // figure from any other active one.
        for (const Ref<CharacterPreviewHolder>& holder : FindObjectsOfType<CharacterPreviewHolder>()) {
          if (holder->gameObject()->activeInHierarchy() && holder->get_Preview() &&
              holder->gameObject()->GetComponentInParent<ProfileWindow>())
            preview = holder->get_Preview();
        }
        ASSERT_TRUE(preview) << family;
        // The pet may appear later than the figure, and the measuring loop uses it without a
        // check.
        game.WaitUntil(family, [&] { return preview->get_PetObject() != nullptr; });
        const Rect panel = PixelsOf(game, "Main/Stage");
        ASSERT_GT(panel.width, 0);
        // Through the pet's show-off and a few beats of the wings after it.
        Rect widest;
        for (int frame = 0; frame < 90; ++frame, game.Step()) {
          for (const Ref<Transform>& part : {preview->transform(), preview->get_PetObject()->transform()}) {
            const Rect seen = FigureRect(game, part, UICamera::mainCamera());
            ASSERT_GT(seen.width, 0) << family;
            // A width of zero marks that nothing has been measured yet, so the first rectangle is
            // taken whole; joining it to the blank one would stretch the result to the origin.
            // Later ones widen it: x 300..500 followed by 280..450 gives 280..500.
            widest = widest.width > 0
                         ? Rect::MinMaxRect(std::min(widest.xMin(), seen.xMin()), std::min(widest.yMin(), seen.yMin()),
                                            std::max(widest.xMax(), seen.xMax()), std::max(widest.yMax(), seen.yMax()))
                         : seen;
          }
        }
        game.Screenshot(fmt::format("profile_pet_{}_{}x{}", family, width, height));
        const std::string where =
            fmt::format("{} at {}x{}: the two cover x {}..{} y {}..{}, the panel x {}..{} y {}..{}", family, width,
                        height, widest.xMin(), widest.xMax(), widest.yMin(), widest.yMax(), panel.xMin(), panel.xMax(),
                        panel.yMin(), panel.yMax());
        EXPECT_GE(widest.xMin(), panel.xMin()) << where;
        EXPECT_LE(widest.xMax(), panel.xMax()) << where;
        EXPECT_GE(widest.yMin(), panel.yMin()) << where;
        EXPECT_LE(widest.yMax(), panel.yMax()) << where;
      });
    }
  }
}

}  // namespace
}  // namespace quenzo
