/*
 * Writes the match time each frame and, once the time left falls to the threshold, adds the throb,
 * the tick and the big digit. The time comes from the duel controller in a duel and from the
 * network clock otherwise. Above the threshold, or when that source is not running, Hide puts
 * everything back to rest, frame after frame, so it must bear repeating.
 */
#include "game/match/indicators/last_seconds_countdown.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/render/effects/particle_system.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_label.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/network/network_time_sync.h"
#include "game/menus/pause/match_menu.h"
#include "game/scene/audio/sound_switch_prefs.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(LastSecondsCountdown);

void LastSecondsCountdown::Describe(Schema<LastSecondsCountdown>& schema) {
  schema.Field("label", &LastSecondsCountdown::label)
      .Field("sound", &LastSecondsCountdown::sound)
      .Field("digits", &LastSecondsCountdown::digits)
      .Field("baseScale", &LastSecondsCountdown::baseScale)
      .Field("threshold", &LastSecondsCountdown::threshold);
}

bool LastSecondsCountdown::IsPulse(float secondsLeft) {
  // Rounding goes up only in the upper half of a second: 9.7 rounds to 10 and leaves 0.3, a pulse,
  // while 9.3 rounds to 9 and leaves -0.3. A whole second gives 0 and no pulse.
  return static_cast<float>(Mathf::RoundToInt(secondsLeft)) - secondsLeft > 0;
}

float LastSecondsCountdown::PulseScale(float secondsLeft, float threshold) {
  // With a threshold of 11 the scale is 1.4 at 11 seconds and 1.9 at 1 second. The cap of 2 is
  // reached 12 seconds below the threshold.
  return std::min((threshold - secondsLeft) / 20 + 1.4f, 2.f);
}

void LastSecondsCountdown::Awake() {
  gameObject()->SetActive(MatchHud::IsMultiplayer());
  if (!label) label = GetComponent<UILabel>();
}

// A missing time source reads as 0, which is under the threshold, so Update relies on IsRunning to
// keep the countdown hidden then.
float LastSecondsCountdown::SecondsLeft() const {
  if (MatchHud::MatchMode() == GameMode::kDuel)
    return DuelController::instance ? DuelController::instance->timeLeft : 0;
  return NetworkTimeSync::instance ? static_cast<float>(NetworkTimeSync::instance->timeLeft) : 0;
}

bool LastSecondsCountdown::IsRunning() const {
  if (MatchHud::MatchMode() != GameMode::kDuel) return static_cast<bool>(NetworkTimeSync::instance);
  return DuelController::instance && DuelController::instance->state == DuelController::State::Running;
}

void LastSecondsCountdown::Hide() {
  if (digits) digits->gameObject()->SetActive(false);
  if (sound) sound->set_enabled(false);
  if (!label) return;
  label->set_color(Color::white);
  label->transform()->set_localScale(baseScale);
  if (const Ref<UITweener> tween = label->GetComponent<UITweener>()) tween->set_enabled(false);
}

void LastSecondsCountdown::Update() {
  if (MatchHud::Instance && label && MatchHud::Instance->timeLeftText)
    label->set_text(MatchHud::Instance->timeLeftText());
  // This mode gets the time text but no countdown effects.
  if (MatchHud::MatchMode() == GameMode::kLastStanding) return;
  const float left = SecondsLeft();
  if (left > threshold || !IsRunning()) return Hide();

  pulse = IsPulse(left);
  if (label) {
    const Vector3 target = pulse ? baseScale * PulseScale(left, threshold) : baseScale;
    const Vector3 now = label->transform()->localScale();
    // The label grows fast and shrinks slowly: in a frame of 0.05 seconds it covers 0.6 of the
    // remaining way up, but 0.12 of the way down.
    label->transform()->set_localScale(Vector3::Lerp(now, target, Time::deltaTime() * (pulse ? 12.f : 2.4f)));
    label->set_color(pulse ? Color::red : Color::white);
    if (const Ref<UITweener> tween = label->GetComponent<UITweener>()) {
      tween->set_enabled(true);
      tween->PlayForward();
    }
  }
  if (sound && SoundSwitchPrefs::IsOn(SoundSwitchPrefs::SoundKey, true)) {
    sound->set_enabled(true);
    sound->loop = true;
    // Asked for only when silent, as this runs each frame and the tick should not be started over.
    if (!sound->isPlaying()) sound->Play();
  }
  if (!digits) return;
  // Below 1 second DigitFrame would turn negative, so the digit is taken away; at 5 seconds it
  // gives 4/9.
  digits->gameObject()->SetActive(!MatchMenu::get_IsShown() && left >= 1);
  digits->textureSheetAnimation.frameOverTime = DigitFrame(left);
}

}  // namespace quenzo
