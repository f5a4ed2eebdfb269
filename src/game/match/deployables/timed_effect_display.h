#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class NetworkView;

// One effect acting on an object, until a moment of the local game clock.
struct TimedEffect {
  TimedEffect(int id, float duration);
  TimedEffect Renewed(float duration) const { return TimedEffect(id, duration); }

  int id = 0;
  float endTime = 0;  // Game time, in seconds.
};

// Remembers the timed effects on a damageable object, each with its own end, and starts them on every copy. While
// effect 1, the flames, acts, the object carries a pooled flame at the height of its body.
class TimedEffectDisplay : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedEffectDisplay>& schema);
  static constexpr int kBurning = 1;

  void StartEffect(int kind, float duration);
  void StartEffectLocal(int id, float duration);
  bool HasEffect(int id) const;

  bool hasLegacyView = false;
  bool isOwner = false;  // This copy controls the object.

 private:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void ShowVisual(int id);
  void HideVisual(int id);

  Ref<NetworkView> networkView;
  std::vector<TimedEffect> effects;
  Ref<GameObject> visual;
};

}  // namespace quenzo
