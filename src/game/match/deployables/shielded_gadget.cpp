#include "game/match/deployables/shielded_gadget.h"

#include "engine/net/network_view.h"
#include "game/match/player/hit_kind.h"

namespace quenzo {

QUENZO_REGISTER(ShieldedGadget);

void ShieldedGadget::Describe(Schema<ShieldedGadget>& schema) {
  schema.Extends<AreaEffectGadget>()
      .Field("health", &ShieldedGadget::health)
      .Field("shieldThreshold", &ShieldedGadget::shieldThreshold)
      .Field("shield", &ShieldedGadget::shield)
      .Field("shieldDelay", &ShieldedGadget::shieldDelay)
      .Method("LowerShield", &ShieldedGadget::LowerShield)
      .Remote("SetShield", &ShieldedGadget::SetShieldRemote);
}

void ShieldedGadget::ApplyTo(const Ref<GameObject>& object, float amount) {
  if (const Ref<ShieldedGadget> gadget = object ? object->GetComponent<ShieldedGadget>() : nullptr)
    gadget->TakeHit(amount);
}

void ShieldedGadget::Init() {
  AreaEffectGadget::Init();
  maxHealth = health;
  SetShield(false);
}

void ShieldedGadget::ApplyDamage(Ref<IDamageable>, HitKind, int, const std::string&, int, float amount) {
  TakeHit(amount);
}

void ShieldedGadget::TakeHit(float amount) {
  if (health <= 0 || !std::isfinite(amount)) return;
  if (health * (health / 100) <= shieldThreshold && shield && !shield->activeSelf()) {
    SetShield(true);
    Invoke(&ShieldedGadget::LowerShield, shieldDelay);
  }
  health -= amount;
  if (health > 0) return;
  health = 0;
  Trigger();
}

void ShieldedGadget::SetShield(bool on) {
  if (shield) shield->SetActive(on);
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  if (isMultiplayer && view) view->RPC(&ShieldedGadget::SetShieldRemote, RpcTarget::Others, on);
}

void ShieldedGadget::SetShieldRemote(bool on) {
  if (shield) shield->SetActive(on);
}

}  // namespace quenzo
