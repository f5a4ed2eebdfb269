/*
 * Turns reloads, shots, low health and hits into fades, blinks, beeps and arrows on the HUD. The
 * tweens, the delayed EndReloadOverlay and the beep coroutine run on by themselves once started,
 * while the two blink timers advance only when their Update methods are called. A reload goes from
 * ShowReloadOverlay to EndReloadOverlay, which finishes it, unless ClearTimedPanels cancels it
 * first, as a shot does. The low-health warning shares one beep routine with the public beep
 * calls, so SetReloadIndicator(0) silences both.
 */
#include "game/match/hud/hud_combat_feedback.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/scene/show.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammunition.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_reload.h"

namespace quenzo {

namespace {

// Rises from 0 to 1 and falls back over each period.
float Triangle(float timer, float period) {
  // With a period of 2, a timer of 1.5 gives phase 0.75 and so 0.5, and a timer of 1 gives the
  // peak, 1. The wave is symmetrical, so the callers' timers can count down, and one set to whole
  // periods starts and ends dark.
  const float phase = std::fmod(timer, period) / period;
  return 2 * (phase < 0.5f ? phase : 1 - phase);
}

void SetAlphaKeepingColour(const Ref<UIWidget>& widget, float alpha) {
  if (widget) widget->set_color(widget->color().WithAlpha(alpha));
}

}  // namespace

QUENZO_REGISTER(HudCombatFeedback);

void HudCombatFeedback::Describe(Schema<HudCombatFeedback>& schema) {
  schema.Required("hud", &HudCombatFeedback::hud)
      .Field("reloadPanelRoot", &HudCombatFeedback::reloadPanelRoot)
      .Field("reloadProgressWidget", &HudCombatFeedback::reloadProgressWidget)
      .Field("reloadPanelObject", &HudCombatFeedback::reloadPanelObject)
      .Field("shotFlashWidgets", &HudCombatFeedback::shotFlashWidgets)
      .Field("reloadIndicator", &HudCombatFeedback::reloadIndicator)
      .Field("blinkPeriod", &HudCombatFeedback::blinkPeriod)
      .Field("warningBeepClip", &HudCombatFeedback::warningBeepClip)
      .Field("lowHealthIndicator", &HudCombatFeedback::lowHealthIndicator)
      .Field("lowHealthExtras", &HudCombatFeedback::lowHealthExtras)
      .Field("hitMarkerFront", &HudCombatFeedback::hitMarkerFront)
      .Field("hitMarkerBack", &HudCombatFeedback::hitMarkerBack)
      .Field("hitMarkerLeft", &HudCombatFeedback::hitMarkerLeft)
      .Field("hitMarkerRight", &HudCombatFeedback::hitMarkerRight)
      .Field("damageIndicators", &HudCombatFeedback::damageIndicators)
      .Field("damageArrowReach", &HudCombatFeedback::damageArrowReach)
      .Field("damageArrowReachUp", &HudCombatFeedback::damageArrowReachUp)
      .Field("poisonNotice", &HudCombatFeedback::poisonNotice)
      .Field("bleedingNotice", &HudCombatFeedback::bleedingNotice)
      .Field("burningNotice", &HudCombatFeedback::burningNotice)
      .Field("shieldNotice", &HudCombatFeedback::shieldNotice)
      .Field("stunWaveNotice", &HudCombatFeedback::stunWaveNotice)
      .Field("rewindNotice", &HudCombatFeedback::rewindNotice)
      .Field("reflectNotice", &HudCombatFeedback::reflectNotice)
      .Field("auraNotice", &HudCombatFeedback::auraNotice)
      .Field("healNotice", &HudCombatFeedback::healNotice)
      .Field("burstNotice", &HudCombatFeedback::burstNotice)
      .Field("backfireNotice", &HudCombatFeedback::backfireNotice)
      .Field("respawnNotice", &HudCombatFeedback::respawnNotice);
}

void HudCombatFeedback::Awake() {
  // The ring takes an entry even when its reference is null, so once this has run the list is not
  // empty; ClearTimedPanels takes an empty list as a cause for a warning.
  timedFadeWidgets = {Ref<UIWidget>(reloadProgressWidget)};
  timedFadeWidgets.insert(timedFadeWidgets.end(), shotFlashWidgets.begin(), shotFlashWidgets.end());
  Show(reloadPanelRoot, false);
}

const std::function<void()>& HudCombatFeedback::get_FadeDoneAction() {
  if (!fadeDoneAction) fadeDoneAction = [] {};
  return fadeDoneAction;
}

// A glow that builds up over the time given and is gone at its end, when `onDone` runs.
void HudCombatFeedback::FadeInWidget(const Ref<UIWidget>& widget, std::function<void()> onDone, float seconds) {
  if (!widget) return;
  widget->set_alpha(0);
  Tweens::To(widget, seconds,
             TweenParms()
                 .Prop(TweenProperties::Alpha(widget), 1.f)
                 .Ease(EaseType::EaseInQuad)
                 .OnComplete([widget, done = std::move(onDone)] {
                   // The tween completes long after the call, so the widget is tested again before
                   // it is touched.
                   if (widget) widget->set_alpha(0);
                   if (done) done();
                 }));
}

// ---- The reload ----

void HudCombatFeedback::ShowReloadOverlay(float seconds) {
  // This must come first: it cancels the EndReloadOverlay still pending from an earlier reload,
  // which would otherwise finish the new one too soon. It also clears the running flag, which is
  // set again below.
  ClearTimedPanels();
  Show(reloadPanelObject, true);
  Show(reloadPanelRoot, true);
  Invoke(&HudCombatFeedback::EndReloadOverlay, seconds);
  if (hud->player) hud->player->reload->running = true;
  FadeInWidget(reloadProgressWidget, get_FadeDoneAction(), seconds);
}

// The reload is over when the ring is full: the HUD ends every reload.
void HudCombatFeedback::EndReloadOverlay() {
  Show(reloadPanelRoot, false);
  Show(reloadPanelObject, false);
  if (ItemManager::sharedManager) WeaponAmmunition::FinishReload();
}

void HudCombatFeedback::ClearTimedPanels() {
  // With the delayed call cancelled, an abandoned reload does not reach FinishReload. This and the
  // running flag come before the early return, so they take effect even when there are no widgets
  // to clear.
  CancelInvoke(&HudCombatFeedback::EndReloadOverlay);
  if (hud->player) hud->player->reload->running = false;
  if (timedFadeWidgets.empty()) return Log::Warning("The HUD has no timed overlays to clear");
  for (const Ref<UIWidget>& widget : timedFadeWidgets) {
    if (!widget) continue;
    // The tween is killed before the alpha is reset, or its next step would light the widget
    // again.
    Tweens::Kill(widget);
    widget->set_alpha(0);
  }
  Show(reloadPanelRoot, false);
  Show(reloadPanelObject, false);
}

// A shot also ends a reload under way.
void HudCombatFeedback::FlashShotOverlays(float seconds) {
  ClearTimedPanels();
  for (const Ref<UIWidget>& flash : shotFlashWidgets)
    FadeInWidget(flash, nullptr, seconds);
}

// ---- The reload hint and the beeps ----

void HudCombatFeedback::SetReloadIndicator(int blinks) {
  if (blinks == 0) StopWarningBeeps();
  // Three blinks at a period of 2 make 6 seconds. Zero blinks leave the timer at exactly 0, which
  // UpdateReloadIndicator neither shows nor hides by itself, so the alpha set below is what puts
  // the hint out.
  reloadBlinkTimer = static_cast<float>(blinks) * blinkPeriod;
  SetAlphaKeepingColour(reloadIndicator, 0);
}

// A weapon with nothing left in reserve cannot be reloaded: the empty weapon's line says what to take up instead.
bool HudCombatFeedback::CanReloadWeaponInHand() {
  const Ref<ItemManager>& items = ItemManager::sharedManager;
  if (!items || items->currentWeaponIndex < 0 || items->currentWeaponIndex >= std::ssize(items->weaponSlots)) {
    // Without a manager or a valid index there is no weapon to judge, so the hint is not held
    // back; an empty slot below is treated alike.
    return true;
  }
  const ItemManager::Entry& slot = items->weaponSlots[items->currentWeaponIndex];
  return !slot || slot->get_ReserveAmmo() > 0;
}

void HudCombatFeedback::UpdateReloadIndicator() {
  if (!reloadIndicator) return;
  // The last step normally takes the timer below zero, as 0.01 less a frame of 0.016, and that
  // negative value is what hides the hint further down.
  if (reloadBlinkTimer > 0) reloadBlinkTimer -= Time::deltaTime();
  const Ref<PlayerController>& player = hud->player;
  const bool mounted = player && player->mounts->mounted;
  if (reloadBlinkTimer > 0 && player && !mounted && !CanReloadWeaponInHand()) {
    // The timer keeps running while the hint is hidden, so changing to a weapon with reserve
    // ammunition shows what is left of the blinking.
    Show(reloadIndicator->gameObject(), false);
  } else if (reloadBlinkTimer > 0 && player && !mounted) {
    Show(reloadIndicator->gameObject(), true);
    SetAlphaKeepingColour(reloadIndicator, Triangle(reloadBlinkTimer, blinkPeriod));
  } else if (reloadBlinkTimer < 0 || mounted) {
    Show(reloadIndicator->gameObject(), false);
  }
}

void HudCombatFeedback::StartWarningBeeps(int count) {
  StopWarningBeeps();
  // Set before the routine starts, so that a routine which ends at once, as with a count of 0, has
  // the last word on the flag.
  beeping = true;
  warningBeepRoutine = StartCoroutine(BeepRoutine(count));
}

void HudCombatFeedback::RequestWarningBeeps(int count) {
  if (!beeping) StartWarningBeeps(count);
}

void HudCombatFeedback::StopWarningBeeps() {
  if (beeping) warningBeepRoutine.Stop();
  beeping = false;
}

Routine HudCombatFeedback::BeepRoutine(int count) {
  for (int beep = 0; beep < count; ++beep) {
    if (SoundOptions::SoundEnabled && warningBeepClip) NGUITools::PlaySound(warningBeepClip);
    // The wait follows the last beep too, so three beeps keep the flag set for about three
    // seconds. With the sound off the count and the waits are the same, only silent.
    co_await WaitForSeconds(1);
  }
  beeping = false;
}

// ---- Low health ----

// Starts once when health falls to 2 or below, blinks and beeps for three periods, and is armed again only when health
// rises above 2.
void HudCombatFeedback::UpdateLowHealth() {
  const Ref<PlayerController>& player = hud->player;
  const bool mounted = player && player->mounts->mounted;
  if (player) {
    // Health is rounded down, so 2.9 already counts as 2 and the warning can begin as soon as
    // health drops below 3.
    const int whole = Mathf::FloorToInt(player->vitals->health);
    // Only a fall since the previous call starts the timer. The stored value begins at 0, so a
    // first reading of 2 is no fall and starts nothing.
    if (whole < lastHealthWhole && whole <= 2 && lowHealthTimer < 0) lowHealthTimer = blinkPeriod * 3;
    if (whole > 2) {
      lowHealthTimer = -1;
    } else if (lowHealthTimer > 0) {
      lowHealthTimer -= Time::deltaTime();
    }
    lastHealthWhole = whole;
    if (whole <= 2 && lowHealthTimer > 0 && !mounted && lowHealthIndicator) {
      // One beep is asked for at a time, and the next waits until the flag clears, which gives
      // about one a second while the warning blinks. At zero health the blinking goes on without
      // new beeps.
      if (whole > 0 && !beeping) StartWarningBeeps(1);
      Show(lowHealthIndicator->gameObject(), true);
      const float alpha = Triangle(lowHealthTimer, blinkPeriod);
      SetAlphaKeepingColour(lowHealthIndicator, alpha);
      for (const Ref<UIWidget>& extra : lowHealthExtras) {
        if (!extra) continue;
        Show(extra->gameObject(), true);
        extra->set_color(Color(1, 1, 1, alpha));
      }
      return;
    }
  }
  const bool off = lowHealthTimer < 0 || !player || mounted;
  // The test of the active state means the widgets are switched off once, not on every frame
  // without a warning.
  if (!off || !lowHealthIndicator || !lowHealthIndicator->gameObject()->activeSelf()) return;
  Show(lowHealthIndicator->gameObject(), false);
  for (const Ref<UIWidget>& extra : lowHealthExtras) {
    if (extra) Show(extra->gameObject(), false);
  }
}

// ---- Hits ----

void HudCombatFeedback::UpdateHitMarkers() {
  // The player is used without a test, so the caller must have one.
  const Ref<PlayerController>& player = hud->player;
  // A duration of 0.5 gives a limit of 0.47: a timer at 0.46 shows its marker, one at 0.48 does
  // not.
  const float full = player->damageIntake->hitMarkerDuration - 0.03f;
  const auto shown = [full](float timer) { return timer > 0 && timer < full; };
  Show(hitMarkerFront, shown(player->damageIntake->hitMarkerFrontTime));
  Show(hitMarkerLeft, shown(player->damageIntake->hitMarkerLeftTime));
  Show(hitMarkerBack, shown(player->damageIntake->hitMarkerBackTime));
  Show(hitMarkerRight, shown(player->damageIntake->hitMarkerRightTime));
}

// The attacker's bearing, in degrees clockwise from the player's view.
void HudCombatFeedback::ShowDamageDirection(float angle) {
  if (damageIndicators.empty()) return;
  // The indicators take turns, so hits close together get arrows of their own until the list
  // wraps. With three of them the first hit uses index 1, then come 2 and 0.
  nextDamageIndicator = (nextDamageIndicator + 1) % damageIndicators.size();
  const Ref<TimedNotice>& indicator = damageIndicators[nextDamageIndicator];
  if (!indicator) return;
  const float facing = hud->player ? hud->player->myTransform->eulerAngles().y : 0;
  // Equal facing and angle give a turn of 0, which leaves the indicator upright; a facing of 90
  // and an angle of 180 give -90.
  const float turn = facing - angle;
  indicator->transform()->set_localEulerAngles({0, 0, turn});
  if (indicator->widget) {
    const float up = std::cos(turn * Mathf::Deg2Rad);
    const float across = std::sin(turn * Mathf::Deg2Rad);
    // Above the middle the arrow follows an ellipse as wide as the circle and as high as the upper reach.
    const float tall = up > 0 ? damageArrowReachUp : damageArrowReach;
    // This is the polar form of an ellipse. With reaches of 210 and 120, a turn of 0 gives 120, 45
    // degrees about 147 and 90 degrees 210. Below the middle both reaches are equal and the result
    // stays 210, so the arrow does not jump where the two curves meet.
    const float reach = damageArrowReach * tall / std::hypot(tall * across, damageArrowReach * up);
    indicator->widget->transform()->set_localPosition({0, reach, 0});
  }
  indicator->Show();
}

void HudCombatFeedback::HideDamageDirections() {
  for (const Ref<TimedNotice>& indicator : damageIndicators) {
    if (indicator) indicator->Hide();
  }
}

}  // namespace quenzo
