/*
 * Moves the global fog towards one of two sets of values: the configured one, or the one captured
 * in Start. Both directions go through Switch, which replaces a running transition with a new
 * coroutine.
 */
#include "game/scene/environment/fog_transition_switch.h"

#include "engine/render/render_settings.h"

namespace quenzo {

QUENZO_REGISTER(FogTransitionSwitch);

void FogTransitionSwitch::Describe(Schema<FogTransitionSwitch>& schema) {
  schema.Method("TurnOn", &FogTransitionSwitch::TurnOn)
      .Method("TurnOff", &FogTransitionSwitch::TurnOff)
      .Field("transitionTime", &FogTransitionSwitch::transitionTime)
      .Required("onSettings", &FogTransitionSwitch::onSettings);
}

void FogTransitionSwitch::Switch(bool on) {
  isOn = on;
  // Two transitions running together would write the same render settings in turn each frame, so
  // the old one stops first.
  StopAllCoroutines();
  StartCoroutine(&FogTransitionSwitch::TransitionRoutine, on ? onSettings : savedSettings);
}

Routine FogTransitionSwitch::TransitionRoutine(FogSettings target) {
  RenderSettings::fog = target.fog;
  // Fog that is to be off goes at once, with no easing of distances or colour.
  if (!target.fog) co_return;
  // Taken from the live values, so a switch made halfway carries on from there without a jump.
  const FogSettings from = FogSettings().Capture();
  RenderSettings::fogMode = target.fogMode;
  for (float elapsed = 0; elapsed < transitionTime;) {
    elapsed += Time::deltaTime();
    const float share = elapsed / transitionTime;
    RenderSettings::fogStartDistance = Mathf::Lerp(from.fogStartDistance, target.fogStartDistance, share);
    RenderSettings::fogEndDistance = Mathf::Lerp(from.fogEndDistance, target.fogEndDistance, share);
    RenderSettings::fogColor = Color::Lerp(from.fogColor, target.fogColor, share);
    co_await NextFrame();
  }
}

}  // namespace quenzo
