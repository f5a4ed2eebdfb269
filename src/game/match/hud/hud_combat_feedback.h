#pragma once

#include <functional>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class MatchHud;
class TimedNotice;
class UISprite;
class UIWidget;

// A part of the HUD (`hud->feedback`): what the player feels of the match through it. The reload's ring, which ends
// every reload; the flash of a shot; the reload hint and its warning beeps; the low-health warning; the hit markers and
// the arrows that point where hits came from; and the notices of the statuses on him.
class HudCombatFeedback : public ScriptBehaviour {
 public:
  static void Describe(Schema<HudCombatFeedback>& schema);

  Ref<MatchHud> hud;

  // The reload is finished by the HUD, `seconds` later.
  void ShowReloadOverlay(float seconds);
  // Abandons a reload.
  void ClearTimedPanels();
  void FlashShotOverlays(float seconds);
  void SetReloadIndicator(int blinks);
  void StartWarningBeeps(int count);
  // Only if none are sounding.
  void RequestWarningBeeps(int count);
  // Degrees clockwise from straight ahead.
  void ShowDamageDirection(float angle);
  void HideDamageDirections();

  // Once a frame, from the HUD; the hit markers while there is a player.
  void UpdateReloadIndicator();
  void UpdateLowHealth();
  void UpdateHitMarkers();

  Ref<TimedNotice> poisonNotice;
  Ref<TimedNotice> bleedingNotice;
  Ref<TimedNotice> burningNotice;
  Ref<TimedNotice> shieldNotice;
  Ref<TimedNotice> stunWaveNotice;
  Ref<TimedNotice> rewindNotice;
  Ref<TimedNotice> reflectNotice;
  Ref<TimedNotice> auraNotice;
  Ref<TimedNotice> healNotice;
  Ref<TimedNotice> burstNotice;
  Ref<TimedNotice> backfireNotice;
  Ref<TimedNotice> respawnNotice;

 private:
  void Awake() override;
  void EndReloadOverlay();
  void StopWarningBeeps();
  Routine BeepRoutine(int count);
  static bool CanReloadWeaponInHand();
  static void FadeInWidget(const Ref<UIWidget>& widget, std::function<void()> onDone, float seconds);
  // The empty action that a reload's fade ends with, made once.
  static const std::function<void()>& get_FadeDoneAction();
  static inline std::function<void()> fadeDoneAction;

  Ref<GameObject> reloadPanelRoot;
  Ref<UISprite> reloadProgressWidget;
  Ref<GameObject> reloadPanelObject;            // A second overlay of the reload, where the HUD has one.
  std::vector<Ref<UIWidget>> shotFlashWidgets;  // Faded in on every shot.
  std::vector<Ref<UIWidget>> timedFadeWidgets;  // The ring and the shot flashes, gathered on wake.
  Ref<UIWidget> reloadIndicator;
  float reloadBlinkTimer = 0;
  float blinkPeriod = 2;
  Coroutine warningBeepRoutine;
  bool beeping = false;
  Ref<AudioClip> warningBeepClip;
  Ref<UIWidget> lowHealthIndicator;
  std::vector<Ref<UIWidget>> lowHealthExtras;  // Blink with it.
  float lowHealthTimer = -1;                   // Negative while the warning is armed.
  int lastHealthWhole = 0;
  Ref<GameObject> hitMarkerFront;
  Ref<GameObject> hitMarkerBack;
  Ref<GameObject> hitMarkerLeft;
  Ref<GameObject> hitMarkerRight;
  std::vector<Ref<TimedNotice>> damageIndicators;  // Turned towards the attacker, they fade by themselves.
  size_t nextDamageIndicator = 0;
  // How far from the middle of the screen an indicator's arrow stands: on a circle below and beside the crosshair, and
  // above it on a flatter curve that keeps under the weapon slots along the top.
  float damageArrowReach = 210;
  float damageArrowReachUp = 120;
};

}  // namespace quenzo
