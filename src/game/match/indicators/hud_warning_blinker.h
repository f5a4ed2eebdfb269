#pragma once

#include "engine/base/color.h"
#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;
class UIWidget;

// Flashes a HUD widget while the local player is nearly dead (mode 0) or has no ammunition left in the weapon in hand
// (mode 1). Every instance shares one flag: the one updated last in a frame decides it.
class HudWarningBlinker : public MonoBehaviour {
 public:
  static void Describe(Schema<HudWarningBlinker>& schema);

  // Health and armour together below this count as nearly dead.
  static constexpr float kNearlyDead = 3;
  static bool IsNearlyDead(float health, float armour) { return health + armour < kNearlyDead; }

  static inline bool warningActive = false;

  int mode = 0;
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
