#include "game/match/contacts/trigger_relay.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/projectiles/weapon_projectile.h"

namespace quenzo {

QUENZO_REGISTER(TriggerRelay);

void TriggerRelay::Describe(Schema<TriggerRelay>&) {}

void TriggerRelay::Awake() {
  FindHandler();
  const Ref<Collider> own = GetComponent<Collider>();
  if (!own) return;
  const Ref<Rigidbody> carrier = own->attachedRigidbody();
  if (carrier && carrier->gameObject() == gameObject()) return;
  const Ref<Rigidbody> body = gameObject()->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
}

// The projectile is the root of its parts while it flies; in the pool, in a hand or stuck to someone it hangs under
// another object, and is then the nearest of its parts' parents that is one.
void TriggerRelay::FindHandler() {
  handler = GetComponentInParent<WeaponProjectile>();
}

bool TriggerRelay::Passes(const Ref<GameObject>& other) const {
  if (!other) return false;
  const Ref<Transform> place = other->transform();
  // Its own projectile's parts are not what it touches.
  const Ref<Transform> projectile = handler ? handler->transform() : transform()->root();
  if (place->IsChildOf(projectile)) return false;
  if (other->name() == WeaponProjectile::kBarrierName || other->name() == WeaponProjectile::kSensorName) {
    return false;
  }
  if (other->CompareTag(WeaponProjectile::kBonusZoneTag) || other->CompareTag(WeaponProjectile::kEnemyZoneTag)) {
    return false;
  }
  // The projectile flies through the spawn areas and the pickups' triggers, and so does this.
  if (other->layer() == LayerMask::NameToLayer(WeaponProjectile::kSensorLayer)) return false;

  const Ref<Transform> parent = place->parent();
  const auto tagged = [](const Ref<Transform>& at, const char* tag) { return at && at->gameObject()->CompareTag(tag); };
  if (!MatchNetworkPlayer::IsMultiplayer()) {
    if (tagged(place, TargetTags::kPlayer) || tagged(parent, TargetTags::kPlayer)) return false;
  } else {
    const Ref<PlayerController> player = PlayerController::Local();
    const Ref<GameObject> me = player ? player->myTransform->gameObject() : nullptr;
    const auto isOwn = [&](const Ref<Transform>& at) {
      return me && tagged(at, TargetTags::kPlayer) && at->gameObject() == me;
    };
    if (isOwn(place) || isOwn(parent)) return false;
  }
  if (parent ? tagged(parent, kIgnoredParentTag) : tagged(place, kIgnoredParentTag)) return false;
  return true;
}

void TriggerRelay::OnTriggerEnter(Ref<Collider> other) {
  if (!handler) FindHandler();
  if (!handler || !handler->isActive || !other) return;
  if (MatchNetworkPlayer::IsMultiplayer() && !handler->isMine) return;
  if (!Passes(other->gameObject())) return;
  handler->StartCoroutine(handler->HitRoutine(other));
}

}  // namespace quenzo
