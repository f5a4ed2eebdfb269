#include <gtest/gtest.h>

#include "engine/device/application.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/text/gui_text.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/flow/scene_loader.h"
#include "game/localization/localizer.h"
#include "game/match/enemies/scene/store_banner.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_guards.h"
#include "support/journey.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

class StoreBannerJourney : public Journey {};

// Opens the menu as a device of that platform would, and puts the store's banner on it behind its platform gate.
Ref<GameObject> OpenMenuOn(Game& game, RuntimePlatform platform) {
  Application::set_platform(platform);
  SceneLoader::get_Instance()->LoadScene("MainMenu");
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] { return static_cast<bool>(MainMenuController::instance); });
  return SpawnObject(
      "{name: StoreBannerPlace, PlatformGatedObject: {}, children: [{name: StoreBanner, prefab: "
      "menus/main/store_banner}]}");
}

// Where the store shows the banner, its creatures come in one after another with the caption, the closing caption
// follows, and it holds the menu's buttons until it goes by itself at the end of its clip.
TEST_F(StoreBannerJourney, TheBannerComesInTurnAndGoesWhenItsClipEnds) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    const Ref<GameObject> place = OpenMenuOn(game, RuntimePlatform::IPhonePlayer);
    const float start = Time::time();
    game.WaitUntil("the banner", [] { return StoreBannerCheck::bannerShowing; }, 2);
    const Ref<GameObject> banner = place->transform()->Find("StoreBanner")->gameObject();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(MenuGuards::IsMenuInputBlocked()) << "the banner counts as an open window";
    const Ref<GameObject> caption = banner->transform()->Find("Caption")->gameObject();
    ASSERT_TRUE(caption);
    const auto shownItems = [&] {
      int shown = 0;
      for (const char* item : {"Shambler", "Brute", "Spitter", "Juggernaut"})
        shown += banner->transform()->Find(fmt::format("Rig/Stage/{}", item))->gameObject()->activeSelf();
      return shown;
    };
    // Items at 1.0, 1.1, 1.2 and 1.3 s, the caption with the fourth.
    game.WaitUntil("the first item", [&] { return shownItems() > 0; }, 2);
    EXPECT_NEAR(Time::time() - start, 1.0f, 0.1f);
    EXPECT_FALSE(caption->activeSelf());
    game.WaitUntil("every item", [&] { return shownItems() == 4; }, 1);
    EXPECT_NEAR(Time::time() - start, 1.3f, 0.1f);
    EXPECT_TRUE(caption->activeSelf());
    game.Wait(0.5f);
    game.Screenshot("store_banner_items");

    // The closing caption at 4.4 s, over the half that opens the store.
    const Ref<GUIText> text = caption->GetComponent<GUIText>();
    const std::string closing = Localizer::Get(StoreBanner::kClosingCaptionTerm);
    game.WaitUntil("the closing caption", [&] { return text->text == closing; }, 4);
    EXPECT_NEAR(Time::time() - start, 4.4f, 0.1f);
    EXPECT_FLOAT_EQ(caption->transform()->localPosition().x, StoreBanner::kClosingCaptionX);
    game.Screenshot("store_banner_closing");

    // Gone at 10 s, and the menu answers again.
    game.WaitUntil("the banner to go", [&] { return !banner; }, 7);
    EXPECT_NEAR(Time::time() - start, 10.0f, 0.2f);
    EXPECT_FALSE(StoreBannerCheck::bannerShowing);
    EXPECT_FALSE(MenuGuards::IsMenuInputBlocked());
  });
}

// A press on the banner's left half opens the store page and takes the banner away; its right half does nothing.
TEST_F(StoreBannerJourney, ItsLeftHalfOpensTheStorePage) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    const Ref<GameObject> place = OpenMenuOn(game, RuntimePlatform::IPhonePlayer);
    game.WaitUntil("the banner", [] { return StoreBannerCheck::bannerShowing; }, 2);
    game.Wait(2);
    const Ref<GameObject> banner = place->transform()->Find("StoreBanner")->gameObject();
    const Ref<Camera> camera = banner->transform()->Find("Rig/Camera")->GetComponent<Camera>();
    ASSERT_TRUE(camera->targetTexture);
    const Rect picture = StoreBanner::PictureArea(720, 720.f / 768, static_cast<float>(camera->targetTexture->width()),
                                                  static_cast<float>(camera->targetTexture->height()));
    // From the bottom-left corner: the picture lies at the screen's foot.
    const float middleHeight = picture.height / 2;
    std::vector<std::string> opened;
    const auto subscription = Application::UrlOpened().Add([&](std::string url) { opened.push_back(url); });
    game.TapAt({picture.width * 0.75f, middleHeight});
    EXPECT_TRUE(opened.empty()) << "the right half is only a picture";
    EXPECT_TRUE(banner);
    game.TapAt({picture.width * 0.25f, middleHeight});
    Application::UrlOpened().Remove(subscription);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened.front().find("https://"), std::string::npos);
    game.Step();
    EXPECT_FALSE(banner);
    EXPECT_FALSE(StoreBannerCheck::bannerShowing);
  });
}

// While the store's listing is not confirmed there is no banner, and nothing of it holds the menu.
TEST_F(StoreBannerJourney, AnUnconfirmedListingShowsNone) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    OnlineTuning::StoreListingReady = false;
    const Ref<GameObject> place = OpenMenuOn(game, RuntimePlatform::IPhonePlayer);
    game.Wait(2);
    EXPECT_FALSE(place->activeSelf());
    EXPECT_FALSE(StoreBannerCheck::bannerShowing);
  });
}

}  // namespace
}  // namespace quenzo
