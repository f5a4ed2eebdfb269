/*
 * Holds two separate ways of flashing a colour. The button blinker copies a shared request each
 * frame, lets StepBlink time the phase, and repaints its widgets only when the phase changes. The
 * material pulse runs on tweens instead: Play starts a swing, and the end of each swing starts the
 * opposite one until Stop kills the tween and puts back the colour read in Start.
 */
#include "game/match/indicators/fire_button_blinker.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_parms.h"
#include "engine/tween/tween_property.h"
#include "engine/ui/ui_widget.h"
#include "game/match/indicators/blink_step.h"

namespace quenzo {

QUENZO_REGISTER(FireButtonBlinker);
QUENZO_REGISTER(MaterialColourPulse);

void FireButtonBlinker::Describe(Schema<FireButtonBlinker>& schema) {
  schema.Field("blinkInterval", &FireButtonBlinker::blinkInterval)
      .Field("onColour", &FireButtonBlinker::onColour)
      .Field("offColour", &FireButtonBlinker::offColour)
      .Field("widgets", &FireButtonBlinker::widgets);
}

// Clears the shared flags without repainting the widgets.
void FireButtonBlinker::ResetBlink() {
  blinkRequested = false;
  blinkPhase = false;
}

// A request starts with the widgets unlit for one interval, and its end puts them back unlit at once.
void FireButtonBlinker::Update() {
  requestCopy = blinkRequested;
  if (StepBlink(requestCopy, lastState, blinkTimer, blinkInterval, Time::deltaTime(), blinkPhase)) ApplyColour();
}

void FireButtonBlinker::ApplyColour() const {
  for (const Ref<UIWidget>& widget : widgets) {
    if (widget) widget->set_color(blinkPhase ? onColour : offColour);
  }
}

void MaterialColourPulse::Describe(Schema<MaterialColourPulse>& schema) {
  schema.Field("pulseEnabled", &MaterialColourPulse::pulseEnabled)
      .Field("colourProperty", &MaterialColourPulse::colourProperty)
      .Field("duration", &MaterialColourPulse::duration)
      .Field("restColour", &MaterialColourPulse::restColour)
      .Field("pulseColour", &MaterialColourPulse::pulseColour)
      .Field("startColour", &MaterialColourPulse::startColour)
      .Method("Play", &MaterialColourPulse::Play)
      .Method("Stop", &MaterialColourPulse::Stop);
}

void MaterialColourPulse::Awake() {
  // Copied once, so a later change of colourProperty has no effect on where the colour goes.
  propertyId = colourProperty;
}

void MaterialColourPulse::Start() {
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  // Without a material the pulse still runs, but only on its own `current` colour.
  if (!renderer || !renderer->sharedMaterial()) return;
  // The pulse writes to the renderer's shared material itself, so its first colour is kept for
  // Stop to restore.
  material = renderer->sharedMaterial();
  baseColour = current = material->GetColor(propertyId);
}

void MaterialColourPulse::Play() {
  if (!pulseEnabled) {
    if (running) Stop();
    return;
  }
  // Playing again during a pulse jumps back to the start colour but adds no second tween, which
  // would compete for the same colour.
  set_colour(startColour);
  if (!running) TweenToPulse();
}

void MaterialColourPulse::TweenToPulse() {
  Tween(pulseColour, true);
}

void MaterialColourPulse::TweenToRest() {
  Tween(restColour, false);
}

// The tweened colour is this component's, and each step hands it on to the material.
void MaterialColourPulse::Tween(Color target, bool towardsPulse) {
  running = true;
  const Ref<MaterialColourPulse> self = this;
  Tweens::To(self, duration,
             TweenParms()
                 .Prop(TweenProperty<Color>{"colour", [self] { return self->colour(); },
                                            [self](Color value) { self->set_colour(value); }},
                       target)
                 .OnComplete([self, towardsPulse] {
                   // The component may be gone by the time a swing ends. Otherwise a swing towards
                   // the pulse colour is followed by one to rest, and the other way round.
                   if (!self) return;
                   towardsPulse ? self->TweenToRest() : self->TweenToPulse();
                 }));
}

void MaterialColourPulse::set_colour(Color value) {
  current = value;
  if (material) material->SetColor(propertyId, value);
}

void MaterialColourPulse::Stop() {
  if (material) material->SetColor(propertyId, baseColour);
  current = baseColour;
  running = false;
  // Without this, a swing still under way would go on writing over the restored colour.
  Tweens::Kill(Ref<MaterialColourPulse>(this));
}

}  // namespace quenzo
