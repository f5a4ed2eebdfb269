// What the player feels of a match through the HUD: the reload ring, the flash of a shot, the reload hint and its
// beeps, the low-health warning and where hits came from.

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  // Accepts a missing object and touches it only when its state differs, so it can be called every
  // frame.
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Rises from 0 to 1 and falls back over each period.
float Triangle(float timer, float period) {
  // With a period of 1, a timer of 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5 again. The
  // period must not be 0.
  const float phase = std::fmod(timer, period) / period;
  return 2 * (phase < 0.5f ? phase : 1 - phase);
}

void SetAlphaKeepingColour(const Ref<UIWidget>& widget, float alpha) {
  if (widget) widget->set_color(widget->color().WithAlpha(alpha));
}

}  // namespace

// Nothing here is Required, so the methods below check objects and widgets for null before using
// them.
void MatchHud::DescribeFeedback(Schema<MatchHud>& schema) {
  schema.Field("reloadPanelRoot", &MatchHud::reloadPanelRoot)
      .Field("reloadProgressWidget", &MatchHud::reloadProgressWidget)
      .Field("shotFlashWidget", &MatchHud::shotFlashWidget)
      .Field("reloadIndicator", &MatchHud::reloadIndicator)
      .Field("blinkPeriod", &MatchHud::blinkPeriod)
      .Field("warningBeepClip", &MatchHud::warningBeepClip)
      .Field("lowHealthIndicator", &MatchHud::lowHealthIndicator)
      .Field("hitMarkerFront", &MatchHud::hitMarkerFront)
      .Field("hitMarkerBack", &MatchHud::hitMarkerBack)
      .Field("hitMarkerLeft", &MatchHud::hitMarkerLeft)
      .Field("hitMarkerRight", &MatchHud::hitMarkerRight)
      .Field("damageIndicators", &MatchHud::damageIndicators)
      .Field("poisonNotice", &MatchHud::poisonNotice)
      .Field("bleedingNotice", &MatchHud::bleedingNotice)
      .Field("burningNotice", &MatchHud::burningNotice)
      .Field("shieldNotice", &MatchHud::shieldNotice)
      .Field("stunWaveNotice", &MatchHud::stunWaveNotice)
      .Field("rewindNotice", &MatchHud::rewindNotice)
      .Field("reflectNotice", &MatchHud::reflectNotice)
      .Field("auraNotice", &MatchHud::auraNotice)
      .Field("healNotice", &MatchHud::healNotice)
      .Field("burstNotice", &MatchHud::burstNotice)
      .Field("backfireNotice", &MatchHud::backfireNotice);
}

// A glow that builds up over the time given and is gone at its end.
void MatchHud::FadeIn(const Ref<UIWidget>& widget, float seconds) {
  if (!widget) return;
  // The quadratic ease keeps the glow faint at first: halfway through the time it has reached a
  // quarter of full alpha.
  widget->set_alpha(0);
  Tweens::To(widget, seconds,
             TweenParms().Prop(TweenProperties::Alpha(widget), 1.f).Ease(EaseType::EaseInQuad).OnComplete([widget] {
               // Checked again because the widget may be gone by the time the tween completes.
               if (widget) widget->set_alpha(0);
             }));
}

// ---- The reload ----

void MatchHud::ShowReloadOverlay(float seconds) {
  // Must come first: it cancels the end of an earlier reload and releases the lock that is set
  // below. If a 2 second reload were replaced after 1 second by one of 3, the old call would
  // otherwise finish the new one 1 second in.
  ClearTimedPanels();
  Show(reloadPanelRoot, true);
  Invoke(&MatchHud::EndReloadOverlay, seconds);
  if (player) player->reloadLock = true;
  FadeIn(reloadProgressWidget, seconds);
}

// The reload is over when the ring is full: the HUD ends every reload.
void MatchHud::EndReloadOverlay() {
  Show(reloadPanelRoot, false);
  if (ItemManager::sharedManager) ItemManager::sharedManager->FinishReload();
}

// Drops a pending reload end without calling FinishReload.
void MatchHud::ClearTimedPanels() {
  CancelInvoke(&MatchHud::EndReloadOverlay);
  if (player) player->reloadLock = false;
  for (const Ref<UIWidget>& widget : {Ref<UIWidget>(reloadProgressWidget), shotFlashWidget}) {
    if (!widget) continue;
    // The tween is killed before the alpha is reset, or it would go on raising it.
    Tweens::Kill(widget);
    widget->set_alpha(0);
  }
  Show(reloadPanelRoot, false);
}

void MatchHud::FlashShotOverlays(float seconds) {
  // The flash also takes down a running reload ring and cancels its pending end.
  ClearTimedPanels();
  FadeIn(shotFlashWidget, seconds);
}

// ---- The reload hint and the beeps ----

void MatchHud::SetReloadIndicator(int blinks) {
  // Zero blinks also silences the beeps. The timer is then exactly 0, for which
  // UpdateReloadIndicator switches nothing unless the player is mounted; the zero alpha set here
  // is what hides the hint.
  if (blinks == 0) StopWarningBeeps();
  reloadBlinkTimer = static_cast<float>(blinks) * blinkPeriod;
  SetAlphaKeepingColour(reloadIndicator, 0);
}

void MatchHud::UpdateReloadIndicator() {
  if (!reloadIndicator) return;
  // The time runs on while the player is mounted, so a hint can run out unseen.
  if (reloadBlinkTimer > 0) reloadBlinkTimer -= Time::deltaTime();
  const bool mounted = player && player->isMounted;
  if (reloadBlinkTimer > 0 && player && !mounted) {
    Show(reloadIndicator->gameObject(), true);
    SetAlphaKeepingColour(reloadIndicator, Triangle(reloadBlinkTimer, blinkPeriod));
  } else if (reloadBlinkTimer < 0 || mounted) {
    Show(reloadIndicator->gameObject(), false);
  }
}

void MatchHud::StartWarningBeeps(int count) {
  StopWarningBeeps();
  // Set before the routine starts, so that a routine which ends at once, as with a count of 0, has
  // the last word when it sets the flag to false.
  beeping = true;
  warningBeepRoutine = StartCoroutine(BeepRoutine(count));
}

void MatchHud::RequestWarningBeeps(int count) {
  // Leaves running beeps as they are, where StartWarningBeeps would cut them off and begin anew.
  if (!beeping) StartWarningBeeps(count);
}

void MatchHud::StopWarningBeeps() {
  if (beeping) warningBeepRoutine.Stop();
  beeping = false;
}

Routine MatchHud::BeepRoutine(int count) {
  for (int beep = 0; beep < count; ++beep) {
    if (GlobalDefinitions::SoundEnabled && warningBeepClip) NGUITools::PlaySound(warningBeepClip);
    // The wait also follows the last beep, so beeping stays true for about count seconds, even
    // with sound off. This spaces the single beeps UpdateLowHealth asks for about a second apart.
    co_await WaitForSeconds(1);
  }
  beeping = false;
}

// ---- Low health ----

// Starts once when health falls to 2 or below, blinks and beeps for three periods, and is armed again only when health
// rises above 2.
void MatchHud::UpdateLowHealth() {
  const bool mounted = player && player->isMounted;
  if (player) {
    // Health is rounded down, so 2.9 already counts as 2.
    const int whole = Mathf::FloorToInt(player->health);
    // A negative timer means no warning is running. A fall from 2 to 1 during the countdown does
    // not restart it, while one after the timer has dropped below zero does.
    if (whole < lastHealthWhole && whole <= 2 && lowHealthTimer < 0) lowHealthTimer = blinkPeriod * 3;
    if (whole > 2) {
      lowHealthTimer = -1;
    } else if (lowHealthTimer > 0) {
      lowHealthTimer -= Time::deltaTime();
    }
    // Stored after the comparison above, which needs the value from the previous call.
    lastHealthWhole = whole;
    if (whole <= 2 && lowHealthTimer > 0 && !mounted && lowHealthIndicator) {
      // At zero health the indicator may still blink, but no new beep starts.
      if (whole > 0 && !beeping) StartWarningBeeps(1);
      Show(lowHealthIndicator->gameObject(), true);
      SetAlphaKeepingColour(lowHealthIndicator, Triangle(lowHealthTimer, blinkPeriod));
      return;
    }
  }
  // Reached when the warning was not drawn in this call. Mounting hides the indicator, though its
  // timer keeps running.
  const bool off = lowHealthTimer < 0 || !player || mounted;
  if (off && lowHealthIndicator) Show(lowHealthIndicator->gameObject(), false);
}

// ---- Hits ----

void MatchHud::UpdateHitMarkers() {
  // The caller must make sure there is a player. A countdown within 0.03 of its start does not
  // show yet, so one set back to the start blinks its marker off for a moment and a repeated hit
  // can be seen. With a start of 0.5, the marker shows between 0 and 0.47.
  const float full = player->effectCountdownStart - 0.03f;
  const auto shown = [full](float timer) { return timer > 0 && timer < full; };
  Show(hitMarkerFront, shown(player->effectCountdownA));
  Show(hitMarkerLeft, shown(player->effectCountdownB));
  Show(hitMarkerBack, shown(player->effectCountdownC));
  Show(hitMarkerRight, shown(player->effectCountdownD));
}

// The attacker's bearing, in degrees clockwise from the player's view.
void MatchHud::ShowDamageDirection(float angle) {
  if (damageIndicators.empty()) return;
  // Indicators take turns, so hits close together can show side by side; with three of them, index
  // 2 is followed by 0. The check for an empty list keeps the modulo from dividing by zero, and a
  // null entry uses up its turn.
  nextDamageIndicator = (nextDamageIndicator + 1) % damageIndicators.size();
  const Ref<TimedNotice>& indicator = damageIndicators[nextDamageIndicator];
  if (!indicator) return;
  // The player's yaw is read once per call, so turning round later does not change the angle set
  // here.
  const float facing = player ? player->myTransform->eulerAngles().y : 0;
  indicator->transform()->set_localEulerAngles({0, 0, facing - angle});
  indicator->Show();
}

void MatchHud::HideDamageDirections() {
  // The turn order is kept: the next hit takes the indicator after the last one used.
  for (const Ref<TimedNotice>& indicator : damageIndicators) {
    if (indicator) indicator->Hide();
  }
}

}  // namespace quenzo
