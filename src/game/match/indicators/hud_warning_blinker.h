#pragma once

#include "engine/base/color.h"
#include "engine/base/enum_names.h"
#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;
class UIWidget;

// What a HUD warning warns of: the local player nearly dead, or out of ammunition in the weapon in hand.
QUENZO_ENUM(HudWarning, NearlyDead = 0, OutOfAmmunition = 1);

// Flashes a HUD widget while what it warns of holds. Every instance shares one flag: the one updated last in a frame
// decides it.
class HudWarningBlinker : public ScriptBehaviour {
 public:
  static void Describe(Schema<HudWarningBlinker>& schema);

  // Health and armour together below this count as nearly dead.
  static constexpr float kNearlyDead = 3;
  static bool IsNearlyDead(float health, float armour) { return health + armour < kNearlyDead; }

  static inline bool warningActive = false;

  HudWarning mode = HudWarning::NearlyDead;
  float blinkInterval = 0.5f;  // Seconds.
  Color warningColour = Color::red;
  Ref<UIWidget> widget;

 private:
  void Start() override;
  void Update() override;
  bool IsOutOfAmmunition() const;
  void ApplyColour();

  Ref<PlayerController> player;
  Color hiddenColour;
  float blinkTimer = 0;
  bool lastState = false;
  bool blinkOn = false;
  bool warningCopy = false;
};

}  // namespace quenzo
