/*
 * Computes a pull strength from a squared distance and keeps the zone listed in the shared
 * effectZones while it is enabled. Callers pass the distance squared, which spares a square root.
 */
#include "game/match/contacts/range_falloff.h"

#include "engine/net/rooms/realtime_network.h"
#include "game/match/setup/match_scene_initializer.h"

namespace quenzo {

QUENZO_REGISTER(RangeFalloff);

void RangeFalloff::Describe(Schema<RangeFalloff>& schema) {
  schema.Field("outerRadius", &RangeFalloff::outerRadius)
      .Field("innerRadius", &RangeFalloff::innerRadius)
      .Field("nearValue", &RangeFalloff::nearValue)
      .Field("farValue", &RangeFalloff::farValue)
      .Method("DestroyNetworked", &RangeFalloff::DestroyNetworked);
}

float RangeFalloff::Evaluate(float sqrDistance) const {
  const float sqrInner = innerRadius * innerRadius;
  const float sqrOuter = outerRadius * outerRadius;
  if (sqrDistance < sqrInner) return kTooClose;
  if (sqrDistance == sqrInner || sqrDistance >= sqrOuter) return 0;
  // The fall is linear in the squared distance. With the default fields, 10 metres gives 1 + (1 -
  // 100 / 225) * 9 = 6.
  return Mathf::Clamp(farValue + (1 - sqrDistance / sqrOuter) * (nearValue - farValue), farValue, nearValue);
}

void RangeFalloff::Register() {
  MatchSceneInitializer::effectZones.push_back(this);
}

void RangeFalloff::Unregister() {
  std::erase(MatchSceneInitializer::effectZones, Ref<RangeFalloff>(this));
}

void RangeFalloff::DestroyNetworked() {
  RoomNetwork::Destroy(gameObject());
}

}  // namespace quenzo
