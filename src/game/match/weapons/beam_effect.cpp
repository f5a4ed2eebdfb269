#include "game/match/weapons/beam_effect.h"

#include "engine/render/effects/line_renderer.h"
#include "game/match/player/weapon_firing.h"
#include "game/scene/effects/pooled_model.h"

namespace quenzo {

QUENZO_REGISTER(BeamEffect);

void BeamEffect::Describe(Schema<BeamEffect>& schema) {
  schema.Field("step", &BeamEffect::step);
}

void BeamEffect::Init(Ref<WeaponFiring> shooter, Ref<Transform> muzzle) {
  owner = std::move(shooter);
  anchor = std::move(muzzle);
}

void BeamEffect::SetLength(float length) {
  transform()->GetChild(0)->GetComponent<LineRenderer>()->SetPosition(1, {0, 0, length});
}

void BeamEffect::ExtendAndSetLength(float length) {
  Extend();
  SetLength(length);
}

void BeamEffect::LateUpdate() {
  lifetime -= Time::deltaTime();
  if (lifetime <= 0) return GetComponent<PooledModel>()->ReturnToPool();
  if (!owner || !anchor) return;
  // The anchor is a point of a part of the weapon: the beam points as the weapon does. Torn off it, the beam stays.
  const Ref<Transform> part = anchor->parent();
  const Ref<Transform> weapon = part ? part->parent() : Ref<Transform>();
  if (!weapon) return;
  transform()->set_position(anchor->position());
  transform()->set_rotation(weapon->rotation());
}

void BeamEffect::OnDisable() {
  if (owner) owner->ForgetBeam(this);
  Init(nullptr, nullptr);
}

}  // namespace quenzo
