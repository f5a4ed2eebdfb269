#include "game/match/deployables/triggered_area_effect.h"

#include "engine/physics/collider.h"

namespace quenzo {

QUENZO_REGISTER(TriggeredAreaEffect);

void TriggeredAreaEffect::Describe(Schema<TriggeredAreaEffect>& schema) {
  schema.Extends<AreaEffectGadget>().Field("detonateDelay", &TriggeredAreaEffect::detonateDelay);
}

void TriggeredAreaEffect::Init() {
  AreaEffectGadget::Init();
  SetColliderEnabled(true);
}

void TriggeredAreaEffect::SetColliderEnabled(bool on) {
  if (const Ref<Collider> collider = GetComponent<Collider>()) collider->set_enabled(on);
}

void TriggeredAreaEffect::OnTriggerEnter(Ref<Collider> other) {
  HandleContact(other->gameObject());
}

void TriggeredAreaEffect::OnCollisionEnter(const Collision& collision) {
  HandleContact(collision.gameObject);
}

void TriggeredAreaEffect::HandleContact(const Ref<GameObject>& other) {
  if (triggered || !IsTarget(other->transform()->root())) return;
  triggered = true;
  if (detonateDelay == 0) {
    Trigger();
  } else {
    Invoke(&TriggeredAreaEffect::Trigger, detonateDelay);
  }
}

}  // namespace quenzo
