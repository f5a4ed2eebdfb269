// Questions about the colliders of the world, and the settings of the simulation. Queries see every transform
// as it is now, and include triggers unless told otherwise. A cast misses any collider that it starts inside.
#pragma once

#include <limits>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace quenzo {

enum class QueryTriggerInteraction { Collide, Ignore };

class Physics {
 public:
  using Triggers = QueryTriggerInteraction;

  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  static inline Vector3 gravity{0, -9.81f, 0};

  // The nearest hit. `hit` is cleared when there is none.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kUnlimited,
                      int layerMask = DefaultRaycastLayers, Triggers triggers = Triggers::Collide);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                      int layerMask = DefaultRaycastLayers, Triggers triggers = Triggers::Collide);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kUnlimited,
                      int layerMask = DefaultRaycastLayers, Triggers triggers = Triggers::Collide);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                       Triggers triggers = Triggers::Collide);
  static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                       Triggers triggers = Triggers::Collide);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kUnlimited,
                         int layerMask = DefaultRaycastLayers, Triggers triggers = Triggers::Collide);

  // One hit for each collider on the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                            int layerMask = DefaultRaycastLayers,
                                            Triggers triggers = Triggers::Collide);

  // The colliders that touch a volume, in the order they were enabled.
  static std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                                  Triggers triggers = Triggers::Collide);
  static std::vector<Ref<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents,
                                               Quaternion orientation = Quaternion::identity, int layerMask = AllLayers,
                                               Triggers triggers = Triggers::Collide);

  // Which layers stop, and trigger, each other. The starting values are in content/physics.yaml.
  static void IgnoreLayerCollision(int layer, int otherLayer, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer, int otherLayer);
};

}  // namespace quenzo
