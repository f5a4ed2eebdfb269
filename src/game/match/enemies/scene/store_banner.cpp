/*
 * Runs the banner from its first frame to its removal. Start launches the Intro coroutine, which
 * gives the camera a texture to draw into, brings the items in on a timer and finally closes the
 * banner. Meanwhile OnGUI paints that texture on the screen and turns a press into the store link.
 * The static bannerShowing flag goes up when Intro begins and comes down on either way out, Close
 * or OnDisable.
 */
#include "game/match/enemies/scene/store_banner.h"

#include "engine/animation/animation.h"
#include "engine/device/application.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/ui/immediate/gui.h"
#include "engine/ui/text/gui_text.h"
#include "game/core/definitions/device_screen.h"
#include "game/localization/localizer.h"
#include "game/menus/popups/popup_queue.h"
#include "game/startup/app_store_info.h"

namespace quenzo {

QUENZO_REGISTER(StoreBanner);

void StoreBanner::Describe(Schema<StoreBanner>& schema) {
  schema.Field("buttonStyle", &StoreBanner::buttonStyle)
      .Field("animatedObject", &StoreBanner::animatedObject)
      .Field("cameraObject", &StoreBanner::cameraObject)
      .Field("items", &StoreBanner::items)
      .Field("captionObject", &StoreBanner::captionObject)
      .Field("startDelay", &StoreBanner::startDelay)
      .Field("itemDelay", &StoreBanner::itemDelay)
      .Field("endDelay", &StoreBanner::endDelay);
}

// GUI coordinates run downwards from the top, hence the subtraction. On a screen 720 high at scale
// 1.5, a 512 by 160 picture becomes 768 by 240 and starts at y = 480; its button is 384 wide.
Rect StoreBanner::PictureArea(float screenHeight, float scale, float width, float height) {
  return {0, screenHeight - height * scale, width * scale, height * scale};
}

Rect StoreBanner::ButtonArea(Rect picture) {
  return {picture.x, picture.y, picture.width / 2, picture.height};
}

bool StoreBanner::IsLinkPopupShown() {
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  return queue && (queue->IsCurrent(PopupKind::Promo) || queue->IsCurrent(PopupKind::StorePrompt));
}

void StoreBanner::Start() {
  StartCoroutine(&StoreBanner::Intro);
}

Routine StoreBanner::Intro() {
  StoreBannerCheck::bannerShowing = true;
  renderCamera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
  // A target texture already set on the camera is kept, and OnGUI then uses that texture's own
  // size.
  if (renderCamera && !renderCamera->targetTexture) {
    renderCamera->targetTexture = Create<RenderTexture>(kPictureWidth, kPictureHeight);
  }
  caption = captionObject ? captionObject->GetComponent<GUIText>() : nullptr;
  const Ref<Animation> animation = animatedObject ? animatedObject->GetComponent<Animation>() : nullptr;
  const Ref<AnimationState> intro = animation ? animation->GetState(kIntroClip) : nullptr;
  // Only the clip's length matters here: it sets how long the banner stays.
  const float duration = intro ? intro->length() : 0;

  co_await WaitForSeconds(startDelay);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]) items[i]->SetActive(true);
    // The caption is tied to the last index, so with no items it isn't switched on here. The last
    // item is followed by itemDelay like the others.
    if (i + 1 == items.size() && captionObject) captionObject->SetActive(true);
    co_await WaitForSeconds(itemDelay);
  }
  co_await WaitForSeconds(endDelay);
  if (caption) {
    Vector3 at = caption->transform()->localPosition();
    at.x = kClosingCaptionX;
    caption->transform()->set_localPosition(at);
    caption->text = Localizer::Get(kClosingCaptionTerm);
  }
  // The time already spent is summed from the delays. Three items at the defaults make 1 + 0.3 + 3
  // = 4.3 seconds, so a 10 second clip leaves 5.7 for the closing caption.
  const float shown = startDelay + itemDelay * static_cast<float>(items.size()) + endDelay;
  co_await WaitForSeconds(duration - shown);
  Close();
}

void StoreBanner::OnGUI() {
  // While such a popup is up the banner is neither drawn nor pressable, but Intro's timing runs
  // on.
  if (IsLinkPopupShown() || !renderCamera || !renderCamera->targetTexture) return;
  GUI::enabled = true;
  GUI::depth = kGuiDepth;
  const Ref<RenderTexture> picture = renderCamera->targetTexture;
  const Rect area = PictureArea(static_cast<float>(Screen::height()), DeviceScreen::get_ScreenScaleFactor(),
                                static_cast<float>(picture->width()), static_cast<float>(picture->height()));
  GUI::DrawTexture(area, picture);
  if (GUI::Button(ButtonArea(area), "", buttonStyle)) {
    // Closing first lowers the flag before the player is sent out to the store page.
    Close();
    Application::OpenURL(AppStoreInfo::GetStoreTag());
  }
}

void StoreBanner::OnDisable() {
  // A banner that is hidden or taken away with its scene before its end is no longer on screen either.
  StoreBannerCheck::bannerShowing = false;
}

void StoreBanner::Close() {
  // Lowered here rather than left to the object's destruction; OnDisable clearing it again changes
  // nothing.
  StoreBannerCheck::bannerShowing = false;
  Destroy(gameObject());
}

}  // namespace quenzo
