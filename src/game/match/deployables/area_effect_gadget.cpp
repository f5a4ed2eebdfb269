/*
 * Makes a gadget go off once triggered: the effect, then the damage, then its removal and the
 * holder's respawn. Start ties the gadget to a holder and lists it in the shared targetObjects,
 * which OnDestroy undoes. Trigger runs on one copy, which alone works out the damage; the others
 * are sent only the effect, the removal and the holder's release. Removal differs by role, since
 * the master destroys the networked object and the other copies merely hide the model.
 */
#include "game/match/deployables/area_effect_gadget.h"

#include <limits>

#include "engine/animation/animation.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/util/game_util.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/damageable.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player_parts/player_damage_receiver.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/levels/experience_controller.h"
#include "game/scene/props/child_prefab_spawner.h"

namespace quenzo {

namespace {

// The tier follows the one being hurt, not whoever set the gadget off. A player without a network
// record counts as tier 0, and a receiver that is not a player takes the current tier of
// ExperienceController.
int TierOf(const Ref<IDamageable>& receiver) {
  const auto body = receiver.As<PlayerDamageReceiver>();
  if (!body) return ExperienceController::GetCurrentTier();
  const Ref<PlayerController> player = body->player;
  const Ref<MatchNetworkPlayer> record = player ? player->networkLink->record : nullptr;
  return record ? ExperienceController::TierOfLevel(record->level) : 0;
}

}  // namespace

void AreaEffectGadget::Describe(Schema<AreaEffectGadget>& schema) {
  schema.Field("model", &AreaEffectGadget::model)
      .Field("radius", &AreaEffectGadget::radius)
      .Field("fullDamageRadius", &AreaEffectGadget::fullDamageRadius)
      .Field("damageByTier", &AreaEffectGadget::damageByTier)
      .Field("effectPrefab", &AreaEffectGadget::effectPrefab)
      .Method("Trigger", &AreaEffectGadget::Trigger)
      .Remote("PlayEffectRemote", &AreaEffectGadget::PlayEffectRemote)
      .Remote("HideOrDestroy", &AreaEffectGadget::HideOrDestroy)
      .Remote("ReleaseHolder", &AreaEffectGadget::ReleaseHolder);
}

void AreaEffectGadget::Start() {
  // An unset table becomes one zero per tier, so the gadget still goes off but its hits carry an
  // amount of 0.
  if (damageByTier.empty()) damageByTier.assign(ExperienceController::tierThresholds().size(), 0);
  Init();
  MatchSceneInitializer::targetObjects.push_back(gameObject());
}

void AreaEffectGadget::OnDestroy() {
  // Entries whose object is already gone are swept out along with this one.
  std::erase_if(MatchSceneInitializer::targetObjects,
                [&](const Ref<GameObject>& object) { return !object || object == gameObject(); });
}

void AreaEffectGadget::Init() {
  isMultiplayer = MatchNetworkPlayer::IsMultiplayer();
  networkView = GetComponent<NetworkView>();
  AttachToHolder();
}

// A copy that came over the network has no parent: it finds the nearest holder, the first of equals.
void AreaEffectGadget::AttachToHolder() {
  // The master, and a game without a network, rely on the gadget already being parented to its
  // holder.
  if (!isMultiplayer || Multiplayer::isMaster()) {
    const Ref<Transform> parent = transform()->parent();
    holder = parent ? parent->GetComponent<ChildPrefabSpawner>() : nullptr;
    return;
  }
  Ref<GameObject> nearest;
  float best = std::numeric_limits<float>::max();
  for (const Ref<GameObject>& candidate : ChildPrefabSpawner::spawners) {
    if (!candidate) continue;
    const float distance = (candidate->transform()->position() - transform()->position()).sqrMagnitude();
    if (distance >= best) continue;
    best = distance;
    nearest = candidate;
  }
  if (!nearest) {
    holder = nullptr;
    return;
  }
  // Hanging the copy under the holder gives it the same place in the scene as on the master.
  transform()->SetParent(nearest->transform());
  holder = nearest->GetComponent<ChildPrefabSpawner>();
}

bool AreaEffectGadget::IsTarget(const Ref<Transform>& candidate) const {
  if (!candidate || candidate == transform()) return false;
  const Ref<GameObject> object = candidate->gameObject();
  if (object->CompareTag(TargetTags::kPlayer) || object->CompareTag(TargetTags::kEnemy) ||
      object->CompareTag(TargetTags::kPet)) {
    return true;
  }
  // Props are known by the tag of their first child, so reordering a prop's children can stop it
  // from being hurt.
  return candidate->childCount() > 0 && candidate->GetChild(0)->gameObject()->CompareTag(TargetTags::kPassThrough);
}

void AreaEffectGadget::Trigger() {
  PlayEffect();
  // The effect message goes out before Remove, while the object and its view still exist.
  if (isMultiplayer && networkView) networkView->RPC(&AreaEffectGadget::PlayEffectRemote, RpcTarget::Others);
  ApplyEffect();
  Remove();
}

void AreaEffectGadget::PlayEffect() {
  if (effectPrefab) Instantiate(effectPrefab, transform()->position(), Quaternion::identity);
  if (const Ref<Animation> animation = GetComponent<Animation>()) animation->Play(kEffectClip);
}

void AreaEffectGadget::PlayEffectRemote() {
  PlayEffect();
}

void AreaEffectGadget::ApplyEffect() {
  const std::vector<Ref<Collider>> colliders =
      Physics::OverlapSphere(transform()->position(), radius, GameUtil::MaskExceptSensors());
  std::vector<Ref<Transform>> handled;
  for (const Ref<Collider>& collider : colliders) {
    if (!collider || !collider->gameObject()) continue;
    const Ref<Transform> root = collider->transform()->root();
    // A figure may have several colliders under one root; the handled list makes it take the
    // damage once, not once per collider.
    if (!root || !gameObject() || std::ranges::find(handled, root) != handled.end() || !IsTarget(root)) continue;
    const float distanceSquared = (root->position() - transform()->position()).sqrMagnitude();
    // The sphere can touch a collider whose root lies further out. Such a root is skipped, which
    // also keeps the falloff in DamageTarget from going below zero.
    if (distanceSquared > radius * radius) continue;
    DamageTarget(root, distanceSquared, radius * radius, fullDamageRadius * fullDamageRadius);
    handled.push_back(root);
  }
}

void AreaEffectGadget::DamageTarget(const Ref<Transform>& root, float distanceSquared, float radiusSquared,
                                    float fullSquared) {
  const Ref<IDamageable> receiver = root->GetComponent<IDamageable>();
  if (!receiver || damageByTier.empty()) return;
  // A tier beyond the table uses its last entry. The empty check above is needed here, as the
  // upper bound would otherwise be -1, below the lower one.
  const int tier = std::clamp(TierOf(receiver), 0, static_cast<int>(damageByTier.size()) - 1);
  float amount = damageByTier[static_cast<size_t>(tier)];
  // The loss grows with the squared distance past the full-damage radius. With radius 5 and full
  // radius 2, a target at 3 takes (25 - (9 - 4)) / 25 = 0.8 of the amount, and one at the very
  // edge still takes 0.16.
  if (distanceSquared > fullSquared) amount *= (radiusSquared - (distanceSquared - fullSquared)) / radiusSquared;
  receiver->ApplyDamage(GetComponent<IDamageable>(), HitKind::Normal, amount);
}

void AreaEffectGadget::Remove() {
  if (!isMultiplayer) {
    Destroy(gameObject());
    if (holder) holder->RespawnLater();
    return;
  }
  HideOrDestroy();
  // When a client triggered the gadget, this message is what reaches the master and has it destroy
  // the object.
  if (networkView) networkView->RPC(&AreaEffectGadget::HideOrDestroy, RpcTarget::Others);
  ReleaseHolder();
  if (networkView) networkView->RPC(&AreaEffectGadget::ReleaseHolder, RpcTarget::Others);
}

void AreaEffectGadget::HideOrDestroy() {
  if (Multiplayer::isMaster()) return Multiplayer::Destroy(gameObject());
  if (model) model->SetActive(false);
}

void AreaEffectGadget::ReleaseHolder() {
  // The holder may be missing, as when no spawner was found; then nothing is asked to respawn.
  if (holder) holder->RespawnLater();
}

}  // namespace quenzo
