#include "game/match/weapons/beam_effect.h"

#include "engine/render/effects/line_renderer.h"
#include "game/match/player/player_controller.h"
#include "game/scene/effects/pooled_model.h"

namespace quenzo {

QUENZO_REGISTER(BeamEffect);

void BeamEffect::Describe(Schema<BeamEffect>& schema) {
  schema.Field("step", &BeamEffect::step);
}

void BeamEffect::Init(Ref<PlayerController> shooter, Ref<Transform> muzzle) {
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
  transform()->set_position(anchor->position());
  transform()->set_rotation(anchor->rotation());
}

void BeamEffect::OnDisable() {
  if (owner) owner->ForgetBeam(this);
  Init(nullptr, nullptr);
}

}  // namespace quenzo
