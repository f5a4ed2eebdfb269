#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "game/match/player/player_conditions.h"

namespace quenzo {

class NetworkView;

// One effect acting on an object, until a moment of the local game clock.
struct TimedEffect {
  TimedEffect(StatusKind kind, float duration);
  TimedEffect Renewed(float duration) const { return TimedEffect(kind, duration); }

  StatusKind kind = StatusKind::Burning;
  float endTime = 0;  // Game time, in seconds.
};

// Remembers the timed effects on a damageable object, each with its own end, and starts them on every copy. While
// the flames (Burning) act, the object carries a pooled flame at the height of its body.
class TimedEffectDisplay : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedEffectDisplay>& schema);
  void StartEffect(StatusKind kind, float duration);
  void StartEffectLocal(StatusKind kind, float duration);
  bool HasEffect(StatusKind kind) const;

  bool hasLegacyView = false;
  bool isOwner = false;  // This copy controls the object.

 private:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void ShowVisual(StatusKind kind);
  void HideVisual(StatusKind kind);

  Ref<NetworkView> networkView;
  std::vector<TimedEffect> effects;
  Ref<GameObject> visual;
};

}  // namespace quenzo
