#include "game/menus/popups/picture_panel.h"

#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/global_definitions.h"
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
      .Field("otherPlatformElement", &PicturePanel::otherPlatformElement);
}

void PicturePanel::Start() {
  const bool isIos = PlatformInfo::get_Platform() == PlatformInfo::kIos;
  if (iosElement) iosElement->SetActive(isIos);
  if (otherPlatformElement) otherPlatformElement->SetActive(!isIos);
}

void PicturePanel::ShowPicture() {
  if (state != State::Hidden) return;
  if (!Picture) return Log::Warning("There is no picture to show");
  const Vector2 screen = Vector2(Screen::width(), Screen::height()) / GlobalDefinitions::get_ScreenScaleFactor();
  const Vector2 size(Picture->width(), Picture->height());
  const Vector2 fitted = size * std::min(screen.x / size.x, screen.y / size.y);
  pictureWidget->keepAspectRatio = UIAspectRatioSource::Free;
  pictureWidget->set_mainTexture(Picture);
  pictureWidget->SetDimensions(Mathf::RoundToInt(fitted.x), Mathf::RoundToInt(fitted.y));
  transform()->set_localPosition(Vector3::zero);
  state = State::Shown;
}

void PicturePanel::HidePicture() {
  if (state == State::Shown) Release();
}

void PicturePanel::Release() {
  pictureWidget->set_mainTexture(nullptr);
  Destroy(std::exchange(Picture, nullptr));
  LinkUrl.clear();
  state = State::Hidden;
  gameObject()->SetActive(false);
}

void PicturePanel::Update() {
  if (state != State::SlidingIn && state != State::SlidingOut) return;
  const float goal = state == State::SlidingIn ? 0 : -kSlideDistance;
  const float y =
      Mathf::MoveTowards(transform()->localPosition().y, goal, kSlideDistance / slideDuration * Time::deltaTime());
  transform()->set_localPosition({0, y, 0});
  if (y != goal) return;
  if (state == State::SlidingOut) return Release();
  state = State::Shown;
}

}  // namespace quenzo
