/*
 * Turns touches into a stick's offset or a pad's motion, and presses on the pad's buttons into
 * messages. Start lays out the rectangles, which the touch handling and the drawing then share.
 * Each Update passes every touch to Touched, which claims a finger, makes the other sticks let go
 * of it and moves the knob or measures the motion; the dead band is applied last. The list of
 * sticks is shared by all instances and is rebuilt when a stick finds itself missing from it or
 * one has been disabled.
 */
#include "game/scene/walker/touch_stick.h"

#include <algorithm>
#include <cmath>

#include "engine/device/player_prefs.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/immediate/gui.h"

namespace quenzo {
namespace {

// A whole pixel count scaled from the reference height, as the button layout takes it.
float Scaled(int height, int size) {
  // The division is between integers and drops the fraction: 100 on a screen 720 high gives 112,
  // not 112.5.
  return static_cast<float>(height * size / static_cast<int>(TouchStick::kReferenceHeight));
}

// Immediate-mode rectangles count y down from the top.
Rect FromTop(const Rect& area) {
  // On a screen 640 high, an area at y 100 and 50 high is drawn at 490.
  return {area.x, static_cast<float>(Screen::height()) - area.y - area.height, area.width, area.height};
}

}  // namespace

QUENZO_REGISTER(TouchStick);

void TouchStick::Describe(Schema<TouchStick>& schema) {
  schema.Field("padMode", &TouchStick::padMode)
      .Field("deadBand", &TouchStick::deadBand)
      .Field("rescale", &TouchStick::rescale)
      .Field("withButtons", &TouchStick::withButtons)
      .Field("fireTexture", &TouchStick::fireTexture)
      .Field("altTexture", &TouchStick::altTexture)
      .Field("altPulseTexture", &TouchStick::altPulseTexture)
      .Field("messageTarget", &TouchStick::messageTarget)
      .Field("screenOffset", &TouchStick::screenOffset);
}

void TouchStick::Start() {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  const float scale = height / kReferenceHeight;
  const char* picture = padMode ? kPadTexture : kStickTexture;
  knobRect = padMode ? Rect(-200, 0, 200, 125) : Rect(0, 0, 128, 128);
  if (Resources::Exists(picture)) knobTexture = Resources::Load<Texture>(picture);
  if (padMode) {
    Vector3 position = transform()->position();
    position.x = 1;
    transform()->set_position(position);
  }
  knobRect = {knobRect.x * scale, knobRect.y * scale, knobRect.width * scale, knobRect.height * scale};
  homeRect = knobRect;
  homeRect.x += screenOffset.x * width;
  homeRect.y += screenOffset.y * height;
  LayOutButtons(width, height);
  screenOffset.x = 0;
  screenOffset.y = 0;

  if (padMode) {
    // Taken after LayOutButtons, which replaces homeRect with the button zone when there are
    // buttons.
    padZone = homeRect;
    return;
  }
  // A stick's home is fixed here whatever the offset or the buttons made of it; only the size of
  // knobRect is kept.
  homeRect = Rect(0.1f * height, 0.1f * height, knobRect.width, knobRect.height);
  halfSize = homeRect.size() / 2;
  homeCenter = homeRect.position() + halfSize;
  // Half a knob either way from home, so that output spans -1 to 1. At 640 high with a 128 knob,
  // home is 64 and x runs from 0 to 128; at 128 the output is (128 + 64 - 128) / 64 = 1.
  knobBounds.min = homeRect.position() - halfSize;
  knobBounds.max = homeRect.position() + halfSize;
}

void TouchStick::LayOutButtons(float width, float height) {
  const int screenHeight = static_cast<int>(height);
  if (withButtons) {
    homeRect = Rect(0.5f * width, 0, 0.5f * width, 0.6f * height);
    cornerTexture = knobTexture;
    if (cornerTexture) {
      const int w = cornerTexture->width();
      const int h = cornerTexture->height();
      cornerRect = Rect(width - 1.1f * static_cast<float>(w) * height / kReferenceHeight,
                        Scaled(screenHeight, h) * 0.1f * 0.5f, Scaled(screenHeight, w), Scaled(screenHeight, h));
      knobRect = cornerRect;
    }
    if (fireTexture) {
      const int f = fireTexture->width();
      const float size = Scaled(screenHeight, f);
      // 1280 is twice the reference height, so this takes off half the button's size and centres
      // it at 0.15 of the height: at 640 with a 128 picture, y is 96 - 64 = 32.
      fireRect = Rect(width - 0.4f * height, 0.15f * height - static_cast<float>(screenHeight * f / 1280), size, size);
    }
  }
  if (altTexture) {
    const float a = static_cast<float>(altTexture->width());
    // Sized from fireRect, so the fire button has to be laid out first.
    altRect = Rect(width - 1.1f * a * height / kReferenceHeight, 0.4f * height, 0.65f * fireRect.width,
                   0.65f * fireRect.height);
  }
}

void TouchStick::FindAll() {
  all = FindObjectsOfType<TouchStick>(false);
  allFound = true;
}

void TouchStick::Update() {
  // The list outlives its scene: a stick of the next one is not on it.
  if (!allFound || std::ranges::count(all, Ref<TouchStick>(this)) == 0) FindAll();
  if (tapWindowLeft > 0) {
    tapWindowLeft -= Time::deltaTime();
  } else {
    taps = 0;
  }
  // With no touches at all the finger is given up even if its end was never seen.
  if (Input::touchCount() == 0) {
    ResetStick();
  } else {
    for (const Touch& touch : Input::touches()) {
      Touched(touch);
    }
  }
  if (!padMode) {
    output = {(knobRect.x + halfSize.x - homeCenter.x) / halfSize.x,
              (knobRect.y + halfSize.y - homeCenter.y) / halfSize.y};
  }
  ApplyDeadBand();
}

void TouchStick::Touched(const Touch& touch) {
  const Vector2 point = touch.position;
  const bool inZone = (padMode ? padZone : knobRect).Contains(point);
  // Read again for each touch, so a changed setting works at once and a value from SetAutoFire
  // lasts only until the next touch.
  autoFire = PlayerPrefs::GetInt(kAutoFireKey) == 1;
  // A finger that slides into the zone counts as a press too, and a second finger there takes over
  // from the first.
  const bool newPress = inZone && (ownFinger == -1 || ownFinger != touch.fingerId);
  if (newPress) pressBeganOnFire = fireRect.Contains(point);
  if (autoFire && padMode && inZone) {
    // Repeats the message for as long as the finger stays in the zone, if its press began on the
    // fire button. Once the condition fails, the flag is cleared and only a new press can start it
    // again.
    if (fireTexture && padZone.Contains(point) && pressBeganOnFire && !pulsePhase) {
      messageTarget->SendMessage(kFireMessage);
    } else {
      pressBeganOnFire = false;
    }
  }

  if (newPress) {
    if (padMode) {
      lastFingerPos = point;
      fingerDownAt = Time::time();
    }
    ownFinger = touch.fingerId;
    if (tapWindowLeft > 0) {
      ++taps;
    } else {
      taps = 1;
      tapWindowLeft = tapWindow;
    }
    for (const Ref<TouchStick>& other : all) {
      if (other && other != Ref<TouchStick>(this)) other->ReleaseFinger(touch.fingerId);
    }
    if (fireTexture && fireRect.Contains(point) && !autoFire) {
      messageTarget->SendMessage(kFireMessage);
      // The finger is already owned, so from the next frame its motion drives the pad although the
      // press landed on the button.
      return;
    }
    if (cornerTexture && cornerRect.Contains(point)) cornerPressed = true;
    if (padMode) {
      if (altRect.Contains(point)) messageTarget->SendMessage(kAltMessage);
      lastPadTouch = point;
    }
  }

  if (touch.fingerId != ownFinger) return;
  taps = std::max(taps, touch.tapCount);
  if (padMode) {
    // A new press has just set lastFingerPos to this point, so it gives no jump. A move from 100
    // to 140 gives 25, and the other 15 are dropped, since the last position becomes 140.
    output = {Mathf::Clamp(point.x - lastFingerPos.x, -kPadMotionLimit, kPadMotionLimit),
              Mathf::Clamp(point.y - lastFingerPos.y, -kPadMotionLimit, kPadMotionLimit)};
    lastFingerPos = point;
    if (!newPress && padZone.Contains(point)) lastPadTouch = point;
  } else {
    // Centres the knob under the finger, as far as its box allows.
    knobRect.x = Mathf::Clamp(point.x - halfSize.x, knobBounds.min.x, knobBounds.max.x);
    knobRect.y = Mathf::Clamp(point.y - halfSize.y, knobBounds.min.y, knobBounds.max.y);
  }
  // Comes after the motion is stored, so the frame in which the finger lifts ends with no output.
  if (touch.IsOver()) ResetStick();
}

void TouchStick::ApplyDeadBand() {
  const auto banded = [&](float value, float band) {
    // With a band of 0.2, 0.1 becomes 0. A value of 0.6 stays 0.6, or with `rescale` becomes (0.6
    // - 0.2) / 0.8 = 0.5, so that output grows from 0 at the band's edge.
    if (std::abs(value) < band) return 0.0f;
    if (!rescale) return value;
    return std::copysign(1.0f, value) * (std::abs(value) - band) / (1 - band);
  };
  output = {banded(output.x, deadBand.x), banded(output.y, deadBand.y)};
}

void TouchStick::ResetStick() {
  // A pad with buttons uses knobRect for its corner button, which must not be moved to the home
  // zone.
  if (!(withButtons && padMode) && knobTexture) knobRect = homeRect;
  ownFinger = -1;
  output = Vector2::zero;
  lastFingerPos = Vector2::zero;
}

void TouchStick::ReleaseFinger(int fingerId) {
  if (ownFinger == fingerId) ResetStick();
}

void TouchStick::Disable() {
  gameObject()->SetActive(false);
  // Makes the next stick to update rebuild the shared list.
  allFound = false;
}

void TouchStick::Enable() {
  gameObject()->SetActive(true);
}

void TouchStick::StartPulse() {
  if (pulseRunning) return;
  pulseRunning = true;
  pulse = StartCoroutine(&TouchStick::Pulse);
  pulsePhase = false;
}

void TouchStick::StopPulse() {
  if (!pulseRunning) return;
  pulseRunning = false;
  pulse.Stop();
}

Routine TouchStick::Pulse() {
  while (true) {
    co_await WaitForSeconds(kPulseSeconds);
    // One flip for every two waits: after 0.5 seconds, then 1.5, then 2.5.
    pulsePhase = !pulsePhase;
    co_await WaitForSeconds(kPulseSeconds);
  }
}

void TouchStick::OnGUI() {
  // The GUI colour is shared by everything drawn after this, so it is put back at the end.
  const Color saved = GUI::color;
  // Well past opaque, which the drawing clamps to.
  GUI::color.a = 38;
  if (fireTexture) GUI::DrawTexture(FromTop(fireRect), fireTexture);
  const Ref<Texture> alt = pulseRunning || !pulsePhase ? altTexture : altPulseTexture;
  if (alt) GUI::DrawTexture(FromTop(altRect), alt);
  if (knobTexture) GUI::DrawTexture(FromTop(knobRect), knobTexture);
  GUI::color = saved;
}

}  // namespace quenzo
