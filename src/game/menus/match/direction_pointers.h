#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/hud/target_marker.h"

namespace quenzo {

class Camera;
class PointerTarget;

// How far a kind of target is pointed at, and how far from the centre its arrows stand.
struct PointerKindSettings {
  static void Describe(Schema<PointerKindSettings>& schema);

  PointerKind kind = PointerKind::Nearby;
  float range = 10;    // World units.
  float radius = 200;  // Interface units.
  // Whether the arrows step aside while their target lies within the width of the camera's view, above or below it
  // included, and point only at what the player must turn to.
  bool onlyOutOfView = false;
};

// A ring of arrows around the middle of the screen, each pointing from the view towards a target that has registered
// itself, as long as the target is within its kind's range of the local player. The arrows are the object's
// children, pooled by kind.
class DirectionPointers : public ScriptBehaviour {
 public:
  static void Describe(Schema<DirectionPointers>& schema);

  static inline Ref<DirectionPointers> Instance;
  // The camera whose view the arrows follow; the engine's main camera when none is given.
  static inline Ref<Camera> cachedCamera;

  static bool IsReady() { return static_cast<bool>(Instance); }
  // Degrees from the view's direction to the point, about the world's up: positive to the right, 180 behind.
  static float SignedAngle(const Ref<Transform>& camera, Vector3 target);

  void AddTarget(const Ref<PointerTarget>& target);
  void RemoveTarget(const Ref<PointerTarget>& target);
  void Release(const Ref<TargetMarker>& pointer);
  bool IsInRange(const Ref<PointerTarget>& target) const;
  size_t get_ActiveCount() const { return activePointers.size(); }

  std::vector<PointerKindSettings> kindSettings = {{PointerKind::Nearby, 10, 200}, {PointerKind::WhileLive, 1000, 400}};

 private:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void UpdatePointer(const Ref<TargetMarker>& pointer);
  const PointerKindSettings* SettingsOf(PointerKind kind) const;
  void ReturnToPool(const Ref<TargetMarker>& pointer);

  std::map<PointerKind, std::deque<Ref<TargetMarker>>> pools;
  std::vector<Ref<TargetMarker>> activePointers;
};

// On an object that the direction pointers should point at, registered as its kind says.
class PointerTarget : public ScriptBehaviour {
 public:
  static void Describe(Schema<PointerTarget>& schema);

  static void Register(const Ref<PointerTarget>& target);
  static void Unregister(const Ref<PointerTarget>& target);
  static void RegisterWhenReady(const Ref<PointerTarget>& target);

  PointerKind get_Kind() const { return kind; }

  PointerKind kind = PointerKind::Nearby;

 private:
  void Start() override;
  void OnDestroy() override;
  Routine FollowLiveFlag();
  bool IsLive();

  Ref<Component> liveFlagSource;  // A component on the root whose `live` flag it follows.
};

// A flag on an object's root that tells a pointer target shown while live whether the object is in play.
class LiveFlag : public ScriptBehaviour {
 public:
  static void Describe(Schema<LiveFlag>& schema);

  bool live = false;
};

}  // namespace quenzo
