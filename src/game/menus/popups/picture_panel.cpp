/*
 * Fits one shared picture to the screen, shows it on a widget and slides its panel vertically when
 * content sets a sliding state. The picture, its link and its placement are static, so they can be
 * filled before a panel shows them. ShowPicture works only from Hidden, and Release destroys the
 * picture, clears all three and returns to Hidden. Update ends a slide either in Shown or, through
 * Release, in Hidden.
 */
#include "game/menus/popups/picture_panel.h"

#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_texture.h"
#include "game/core/platform/platform_info.h"

namespace quenzo {
namespace {

constexpr float kSlideDistance = 770;

}  // namespace

QUENZO_REGISTER(PicturePanel);

void PicturePanel::Describe(Schema<PicturePanel>& schema) {
  schema.Field("state", &PicturePanel::state)
      .Field("slideDuration", &PicturePanel::slideDuration)
      .Required("pictureWidget", &PicturePanel::pictureWidget)
      .Field("iosElement", &PicturePanel::iosElement)
      .Field("otherPlatformElement", &PicturePanel::otherPlatformElement)
      .Field("cornerElement", &PicturePanel::cornerElement);
}

void PicturePanel::Start() {
  const bool isIos = PlatformInfo::get_Platform() == PlatformInfo::kIos;
  if (iosElement) iosElement->SetActive(isIos);
  if (otherPlatformElement) otherPlatformElement->SetActive(!isIos);
  // At the top-left corner of the screen.
  if (cornerElement) {
    const float units = UIRoot::UnitsHigh();
    // At 1920 by 1080 pixels and 720 units high, left is -960 * 720 / 1080 = -640 and the top is
    // 360.
    const float left = -static_cast<float>(Screen::width() / 2) * units / static_cast<float>(Screen::height());
    cornerElement->transform()->set_localPosition({left, units / 2, 0});
  }
}

// The picture fits inside the screen, in its interface units, with its shape kept.
Vector2 PicturePanel::FittedSize(Vector2 picture, Vector2 screen) {
  const float units = UIRoot::UnitsHigh(static_cast<int>(screen.x), static_cast<int>(screen.y));
  // On a 1920 by 1080 screen 720 units high, a 1024 by 1024 picture is the taller shape and
  // becomes 720 by 720. A 2000 by 500 one takes the full width of 1280 and a height of 320.
  if (picture.y / picture.x >= screen.y / screen.x) return {picture.x * units / picture.y, units};
  const float width = screen.x * units / screen.y;
  return {width, picture.y * width / picture.x};
}

void PicturePanel::ShowPicture() {
  if (state != State::Hidden) return;
  if (!Picture) return Log::Warning("There is no picture to show");
  const Vector2 fitted =
      FittedSize(Vector2(static_cast<float>(Picture->width()), static_cast<float>(Picture->height())),
                 Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
  pictureWidget->keepAspectRatio = UIAspectRatioSource::Free;
  pictureWidget->set_mainTexture(Picture);
  pictureWidget->SetDimensions(Mathf::RoundToInt(fitted.x), Mathf::RoundToInt(fitted.y));
  // A finished slide out leaves the panel at -kSlideDistance, so it is centred again here.
  transform()->set_localPosition(Vector3::zero);
  state = State::Shown;
}

void PicturePanel::HidePicture() {
  if (state == State::Shown) Release();
}

void PicturePanel::Release() {
  pictureWidget->set_mainTexture(nullptr);
  // The shared reference is emptied as the picture is destroyed, so HasPicture turns false.
  Destroy(std::exchange(Picture, nullptr));
  LinkUrl.clear();
  Placement.clear();
  state = State::Hidden;
  gameObject()->SetActive(false);
}

void PicturePanel::Update() {
  if (state != State::SlidingIn && state != State::SlidingOut) return;
  const float goal = state == State::SlidingIn ? 0 : -kSlideDistance;
  const float y =
      Mathf::MoveTowards(transform()->localPosition().y, goal, kSlideDistance / slideDuration * Time::deltaTime());
  transform()->set_localPosition({0, y, 0});
  // MoveTowards returns the goal itself once it is within one step, so the exact comparison does
  // end the slide.
  if (y != goal) return;
  if (state == State::SlidingOut) return Release();
  state = State::Shown;
}

}  // namespace quenzo
