#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Material;
class UIWidget;

// Flashes a set of HUD widgets while the touch controls ask for it, as they do while the weapon in hand wants
// reloading. Every blinker shares the request and the phase.
class FireButtonBlinker : public ScriptBehaviour {
 public:
  static void Describe(Schema<FireButtonBlinker>& schema);

  // Set and cleared by the touch controls.
  static inline bool blinkRequested = false;
  static inline bool blinkPhase = false;  // The widgets show the lit colour.
  static void ResetBlink();

  float blinkInterval = 0.5f;  // Seconds.
  Color onColour = Color::red;
  Color offColour = Color::white;
  std::vector<Ref<UIWidget>> widgets;

 private:
  void Update() override;
  void ApplyColour() const;

  float blinkTimer = 0;
  bool lastState = false;
  bool requestCopy = false;
};

// Swings a renderer's material between two colours, over and over, while it is playing.
class MaterialColourPulse : public ScriptBehaviour {
 public:
  static void Describe(Schema<MaterialColourPulse>& schema);

  void Play();
  void Stop();

  bool pulseEnabled = true;
  std::string colourProperty = "_Color";
  float duration = 1;  // Seconds a swing.
  Color restColour = Color::white;
  Color pulseColour = Color::red;
  Color startColour = Color::white;
  bool running = false;

 private:
  void Awake() override;
  void Start() override;
  void OnDisable() override { Stop(); }
  void TweenToRest();
  void TweenToPulse();
  void Tween(Color target, bool towardsPulse);
  void set_colour(Color value);
  Color colour() const { return current; }

  Ref<Material> material;
  std::string propertyId;  // The shader property that the colour goes to.
  Color baseColour;
  Color current;
};

}  // namespace quenzo
