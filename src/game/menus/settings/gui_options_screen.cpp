/*
 * Draws the options screen and reads its controls in the same immediate-mode pass. Each pass of
 * OnGUI hands the stored settings to the controls and writes what they return straight back, so
 * the stored values are the state and the screen keeps no copy that it relies on. Update, apart
 * from the drawing, makes the busy overlay follow the store, and OnDisable and OnDestroy take the
 * overlay down.
 */
#include "game/menus/settings/gui_options_screen.h"

#include "engine/audio/audio_listener.h"
#include "engine/device/player_prefs.h"
#include "engine/device/store.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/immediate/gui.h"
#include "game/core/definitions/device_screen.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/scene/audio/sound_switch_prefs.h"
#include "game/startup/busy_overlay.h"

namespace quenzo {
namespace {

// An unset texture counts as zero by zero, so a picture or style left empty gives an empty
// rectangle instead of a null access.
Vector2 SizeOf(const Ref<Texture>& texture) {
  return texture ? Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height())) : Vector2();
}

Vector2 SizeOf(const GUIStyle& style) {
  return SizeOf(Ref<Texture>(style.normal.background));
}

}  // namespace

QUENZO_REGISTER(GuiOptionsScreen);

void GuiOptionsScreen::Describe(Schema<GuiOptionsScreen>& schema) {
  schema.Field("exitStyle", &GuiOptionsScreen::exitStyle)
      .Field("toggleStyle", &GuiOptionsScreen::toggleStyle)
      .Field("storeStyle", &GuiOptionsScreen::storeStyle)
      .Field("sliderStyle", &GuiOptionsScreen::sliderStyle)
      .Field("thumbStyle", &GuiOptionsScreen::thumbStyle)
      .Field("panelPicture", &GuiOptionsScreen::panelPicture)
      .Field("titlePicture", &GuiOptionsScreen::titlePicture)
      .Field("background", &GuiOptionsScreen::background)
      .Field("sliderTrack", &GuiOptionsScreen::sliderTrack)
      .Field("sliderThumb", &GuiOptionsScreen::sliderThumb)
      .Field("productId", &GuiOptionsScreen::productId);
}

void GuiOptionsScreen::Update() {
  BusyOverlay::Show(Store::IsBusy());
}

void GuiOptionsScreen::OnDisable() {
  // Update no longer runs on a disabled screen, so an overlay raised for a purchase would stay up
  // without this.
  BusyOverlay::Show(false);
}

void GuiOptionsScreen::OnDestroy() {
  BusyOverlay::Show(false);
}

// Centres the switch on the screen's width and on centreY, at its picture's size times scale.
// Returns the state after this pass, which the caller has to store.
bool GuiOptionsScreen::Toggle(const GUIStyle& style, float centreY, bool value, float scale) const {
  const Vector2 size = SizeOf(style) * scale;
  const float width = static_cast<float>(Screen::width());
  return GUI::Toggle(Rect(width / 2 - size.x / 2, centreY - size.y / 2, size.x, size.y), value, "", style);
}

void GuiOptionsScreen::OnGUI() {
  GUI::depth = 2;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // Pixels per layout unit: on a screen 1536 pixels high d is 2, and the margin of 21 units takes
  // 42 pixels.
  const float d = height / kReferenceHeight;
  // The background is 1366 units wide and centred. At 1024 by 768 its left edge is at 512 - 683 =
  // -171, so 171 pixels are cut off on either side.
  GUI::DrawTexture(Rect(width / 2 - 683 * d, 0, 1366 * d, height), background);
  const Vector2 panel = SizeOf(panelPicture) * d;
  GUI::DrawTexture(Rect(width / 2 - panel.x / 2, 0.52f * height - panel.y / 2, panel.x, panel.y), panelPicture);
  // The title alone is sized by the device's scale factor, not by d.
  const float s = DeviceScreen::get_ScreenScaleFactor();
  const Vector2 title = SizeOf(titlePicture) * s;
  GUI::DrawTexture(Rect(width / 2 - title.x / 2, 0.08f * height, title.x, title.y), titlePicture);

  const bool sound = Toggle(toggleStyle, 0.52f * height, SoundSwitchPrefs::IsOn(SoundSwitchPrefs::SoundKey, true), d);
  // Set on every pass, so the listener's volume follows the stored switch even when nobody touches
  // it.
  AudioListener::volume = sound ? 1 : 0;
  SoundSwitchPrefs::SetInt(SoundSwitchPrefs::SoundKey, sound ? 1 : 0);
  PlayerPrefs::Save();
  PlayerOptions::set_ChatShown(Toggle(toggleStyle, 0.72f * height, PlayerOptions::get_ChatShown(), d));
  PlayerPrefs::Save();

  const Vector2 exit = SizeOf(exitStyle) * d;
  // Both terms are in layout units before d is applied: with d at 2, a picture 100 units high
  // starts 242 pixels above the bottom edge and ends 42 above it.
  if (GUI::Button(Rect(kMargin * d, height - d * (SizeOf(exitStyle).y + kMargin), exit.x, exit.y), "", exitStyle)) {
    if (const Ref<SceneLoader> loader = SceneLoader::get_Instance()) loader->LoadScene(SceneNames::kMainMenu);
  }
  GUI::enabled = !Store::IsBusy();
  const Vector2 store = SizeOf(storeStyle) * d;
  const Rect storeArea(width / 2 - store.x / 2, height - d * (SizeOf(storeStyle).y + kMargin), store.x, store.y);
  // With no product id the button is still drawn, but a click buys nothing.
  if (GUI::Button(storeArea, "", storeStyle) && !productId.empty()) Store::Buy(productId, nullptr);
  // The enabled flag is shared by the controls that follow, so without this the slider would be
  // locked along with the purchase.
  GUI::enabled = true;

  // The styles are copied so that the sizes for this screen do not overwrite those in the fields.
  GUIStyle track = sliderStyle;
  track.fixedWidth = SizeOf(sliderTrack).x * d;
  track.fixedHeight = SizeOf(sliderTrack).y * d;
  GUIStyle thumb = thumbStyle;
  thumb.fixedWidth = SizeOf(sliderThumb).x * d;
  thumb.fixedHeight = SizeOf(sliderThumb).y * d;
  const Rect slider(width / 2 - track.fixedWidth / 2, 0.81f * height - track.fixedHeight / 2, track.fixedWidth,
                    track.fixedHeight);
  // The slider starts from the stored sensitivity on each pass; sliderValue only receives the
  // result.
  sliderValue =
      GUI::HorizontalSlider(slider, PlayerOptions::get_LookSensitivity(), kSliderLow, kSliderHigh, track, thumb);
  PlayerOptions::set_LookSensitivity(sliderValue);
}

}  // namespace quenzo
