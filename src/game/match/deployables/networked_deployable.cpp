/*
 * Carries a deployable from the owner's hand to its removal. Start settles who owns this copy and
 * its level, Place lets it go, and UpdateActive drives each frame until Die schedules Remove.
 * Online, the owner's copy decides placement, health and targets and tells the others by remote
 * calls, which check FromOwner where only the owner may speak; the other copies follow its pose.
 * Offline the same steps run as direct calls. The ownership, life, looks and aim groups hold the
 * state that these steps share, and life.placed and life.destroyed gate most of them.
 */
#include "game/match/deployables/networked_deployable.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/layers.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/text/text_mesh.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/text/word_filter.h"
#include "game/core/util/common_utils.h"
#include "game/core/util/game_util.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/match/deployables/deployable_pose_stream.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/scene/audio/sound_effects.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(NetworkedDeployable);

namespace {

constexpr char kPlacedLayer[] = "Deployable";
constexpr char kFriendlyLayer[] = "FriendlyDeployable";
constexpr char kCarriedLayer[] = "HeldWeapon";  // Drawn by the owner's weapon camera while it is carried.
constexpr char kLevelSuffixFormat[] = "_up{}";
constexpr float kSettleSeconds = 5;
constexpr float kGroundProbeLength = 1;
// Both bounds are exclusive: a probe 0.3 above the ground fits, while 0.02 or 0.8 does not. The
// ray reaches 1, so it covers the whole span.
constexpr float kLeastGroundGap = 0.05f;
constexpr float kLargestGroundGap = 0.7f;
constexpr Color kFitTint(1, 1, 1, 0.08f);
constexpr Color kBlockedTint(1, 0, 0, 0.08f);
// By the label colour of Looks.
constexpr Color kLabelColours[] = {Color(1, 1, 1, 1), Color(0.25f, 0.55f, 1, 1), Color(1, 0.25f, 0.2f, 1)};
// Where Remove puts a copy that belongs to another player, since only the owner's client destroys
// the networked object.
const Vector3 kRemovedPosition(-1000, -1000, -1000);

}  // namespace

// Methods started by Invoke are listed with Method and those sent by RPC with Remote. The remote
// name Die is bound to DieRemote, which checks the sender, and not to Die itself.
void NetworkedDeployable::Describe(Schema<NetworkedDeployable>& schema) {
  schema.Field("damage", &NetworkedDeployable::damage)
      .Field("strength", &NetworkedDeployable::strength)
      .Field("offlineHealth", &NetworkedDeployable::offlineHealth)
      .Field("range", &NetworkedDeployable::range)
      .Field("placeClip", &NetworkedDeployable::placeClip)
      .Field("explodeClip", &NetworkedDeployable::explodeClip)
      .Field("breakClip", &NetworkedDeployable::breakClip)
      .Field("hitClip", &NetworkedDeployable::hitClip)
      .Field("kind", &NetworkedDeployable::kind)
      .Required("bodyRenderer", &NetworkedDeployable::bodyRenderer)
      .Field("explosionObject", &NetworkedDeployable::explosionObject)
      .Field("enemyMarker", &NetworkedDeployable::enemyMarker)
      .Field("healthBar", &NetworkedDeployable::healthBar)
      .Required("placementProbe", &NetworkedDeployable::placementProbe)
      .Required("groundProbe", &NetworkedDeployable::groundProbe)
      .Field("ownerLabel", &NetworkedDeployable::ownerLabel)
      .Field("previewMaterial", &NetworkedDeployable::previewMaterial)
      .Field("deployAnimation", &NetworkedDeployable::deployAnimation)
      .Field("solid", &NetworkedDeployable::solid)
      .Field("useHostileMaterials", &NetworkedDeployable::useHostileMaterials)
      .Field("hostileMaterials", &NetworkedDeployable::hostileMaterials)
      .Field("soundObject", &NetworkedDeployable::soundObject)
      .Field("placedObject", &NetworkedDeployable::placedObject)
      .Field("acceptsEffects", &NetworkedDeployable::acceptsEffects)
      .Field("fireInterval", &NetworkedDeployable::fireInterval)
      .Field("searchInterval", &NetworkedDeployable::searchInterval)
      .Field("checkOverlapWithSphere", &NetworkedDeployable::checkOverlapWithSphere)
      .Field("removeDelay", &NetworkedDeployable::removeDelay)
      .Required("poseStream", &NetworkedDeployable::poseStream)
      .Method("Settle", &NetworkedDeployable::Settle)
      .Method("Remove", &NetworkedDeployable::Remove)
      .Remote("SetLevel", &NetworkedDeployable::SetLevel)
      .Remote("OnPlaced", &NetworkedDeployable::OnPlaced)
      .Remote("SetOwnerByViewId", &NetworkedDeployable::SetOwnerByViewId)
      .Remote("RpcDamage", &NetworkedDeployable::RpcDamage)
      .Remote("SyncHealth", &NetworkedDeployable::SyncHealth)
      .Remote("Die", &NetworkedDeployable::DieRemote)
      .Remote("KilledBy", &NetworkedDeployable::KilledBy)
      .Remote("DieQuietly", &NetworkedDeployable::DieQuietly)
      .Remote("FireRemote", &NetworkedDeployable::FireRemote);
}

bool NetworkedDeployable::Networked() const {
  return MatchNetworkPlayer::IsMultiplayer();
}

// A peer's call that only the owner may make.
bool NetworkedDeployable::FromOwner() const {
  // This reads the message being handled, so online it has a meaning only inside a remote call.
  // Offline, or without a view, direct calls pass.
  return !Networked() || !networkView || Multiplayer::CurrentMessage().sender.ID == networkView->ownerId();
}

bool NetworkedDeployable::IsAuthority() const {
  return !Networked() || ownership.isMine;
}

// ---- Engine callbacks ----

void NetworkedDeployable::Awake() {
  // Kept before anything swaps the materials: ApplyMaterials restores these on placement and takes
  // the number of preview slots from them.
  looks.initialMaterials = bodyRenderer->sharedMaterials;
  networkView = GetComponent<NetworkView>();
  boxCollider = GetComponent<BoxCollider>();
  audioSource = GetComponent<AudioSource>();
  // The search compares squared distances with this value while its rays use range itself, so a
  // change of range after Awake must renew it.
  aim.rangeSquared = range * range;
  body = GetComponent<Rigidbody>();
}

void NetworkedDeployable::Start() {
  bodyRenderer->material()->SetColor(properties::kColor, Color(1, 1, 1, 1));
  ApplyMaterials();
  // This has to come before IsAuthority is asked, which online rests on isMine alone.
  if (Networked()) ownership.isMine = networkView && networkView->isMine();
  if (IsAuthority()) {
    life.level = OwnLevel();
    if (!MatchNetworkPlayer::OnPeacefulMap())
      GameUtil::SetLayerRecursively(gameObject(), LayerMask::NameToLayer(kCarriedLayer));
    if (Networked()) {
      // Buffered, so that a player who joins later applies the same level. The call comes back to
      // this copy as well, which is why the level's record is not applied here directly.
      networkView->RPC(&NetworkedDeployable::SetLevel, RpcTarget::AllBuffered, life.level);
    } else {
      SetLevel(life.level);
    }
  }
  FindOwner();
  // A deployable whose owner is not found yet is entered in no list.
  if (!ownership.ownerObject || !ownership.owner) return;
  Register();
}

// The last level of the item's chain that the player owns without a gap, counted from 0.
int NetworkedDeployable::OwnLevel() const {
  if (MatchNetworkPlayer::OnPeacefulMap()) return 0;
  const std::string tag = CommonUtils::GetCleanName(gameObject());
  const std::string highest = UpgradeCatalogue::HighestOwnedLevel(tag);
  if (highest.empty()) return 0;
  const auto& chains = UpgradeCatalogue::get_ChainByTag();
  const auto chain = chains.find(tag);
  if (chain == chains.end() || !chain->second) return 0;
  // The place in the chain is the level: the first entry gives 0 and the third gives 2. A missing
  // chain, or a highest level that is not in it, falls back to 0.
  const auto at = std::ranges::find(*chain->second, highest);
  return at == chain->second->end() ? 0 : static_cast<int>(at - chain->second->begin());
}

void NetworkedDeployable::FindOwner() {
  if (!Networked()) {
    const Ref<PlayerController> local = PlayerController::Local();
    // Offline the owner object is the player's own object, while online it is the network record's
    // object, from which NicknameOf reads the name.
    ownership.ownerObject = local ? local->myTransform->gameObject() : nullptr;
    ownership.owner = local;
    AttachToOwner();
    return;
  }
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || !player->networkLink->record) continue;
    const Ref<NetworkView> view = player->networkLink->record->GetComponent<NetworkView>();
    // The player's record and this deployable belong together when the same client owns both
    // views.
    if (!view || view->ownerId() != networkView->ownerId()) continue;
    ownership.ownerObject = player->networkLink->record->gameObject();
    ownership.owner = player->networkLink->record->playerController;
    break;
  }
  AttachToOwner();
}

// One kind of deployable is found among the things that take damage; the others among the deployables.
void NetworkedDeployable::Register() {
  listed = true;
  if (kind == DeployableKind::ShieldWall) {
    registeredAsTarget = true;
    if (Networked() && !ownership.isMine) {
      // Only the owner's copy of a shield wall is a target. Clearing listed tells OnDestroy that
      // there is no entry to take out.
      listed = false;
      return;
    }
    MatchSceneInitializer::targetObjects.push_back(gameObject());
    return;
  }
  MatchSceneInitializer::networkObjects.push_back(gameObject());
}

void NetworkedDeployable::Update() {
  // The owner or its carry point may not exist yet at Start, so the attachment is tried each frame
  // until it succeeds or the deployable is placed.
  if (!life.placed && !ownership.attachedToOwner) AttachToOwner();
  // UpdateActive renews the hostile flag below, so a change of side reaches the materials on the
  // next frame. Comparing with the side last applied avoids setting them every frame.
  if (useHostileMaterials && ownership.hostile != looks.appliedHostile) {
    ApplyMaterials();
    looks.appliedHostile = ownership.hostile;
  }
  UpdateActive();
}

void NetworkedDeployable::OnDestroy() {
  // The item's timer is ended only by the copy with authority, the one for which ApplyRecord
  // filled in itemTag.
  if (IsAuthority() && !ownership.itemTag.empty() && ItemEffectTimers::instance &&
      ItemEffectTimers::HasTimer(ownership.itemTag))
    ItemEffectTimers::instance->End(ownership.itemTag, nullptr, false);
  if (!listed) return;
  auto& list = registeredAsTarget ? MatchSceneInitializer::targetObjects : MatchSceneInitializer::networkObjects;
  // Entries whose object has already gone are swept out along with this one.
  std::erase_if(list, [&](const Ref<GameObject>& object) { return !object || object == gameObject(); });
}

void NetworkedDeployable::OnTriggerEnter(Ref<Collider> other) {
  if (!ownership.isMine || !other || other->gameObject()->name() != kKillTriggerName) return;
  // The fall is dealt as an ordinary hit, so the loss reaches the other copies by the usual calls.
  // Making the body kinematic then stops the drop.
  ApplyDamageCore(0, 1000);
  if (body) body->isKinematic = true;
}

// ---- Level, owner and placement ----

void NetworkedDeployable::SetLevel(int value) {
  if (MatchNetworkPlayer::OnPeacefulMap()) return;
  if (!FromOwner()) return;
  life.level = value;
  // The record's tag is the object's name without the clone suffix, plus the level: a name X at
  // level 2 looks up X_up2, and at level 0 plain X. When no record is found, health and damage
  // stay as they are.
  std::string tag = gameObject()->name();
  if (tag.ends_with(kCloneSuffix)) tag.resize(tag.size() - kCloneSuffix.size());
  if (life.level >= 1) tag += fmt::format(kLevelSuffixFormat, life.level);
  const auto& records = UpgradeCatalogue::get_RecordByTag();
  const auto record = records.find(tag);
  if (record != records.end() && record->second) ApplyRecord(*record->second);
}

// Offline and in co-op the health comes from offlineHealth and the record gives strength; in the
// other online modes the record gives both hit points and damage. Either way health goes back to
// full, so a level applied after a hit wipes out that hit.
void NetworkedDeployable::ApplyRecord(const CatalogueRecord& record) {
  if (!Networked() || PlayerController::MatchMode() == GameMode::kCoop) {
    strength = record.get_Strength();
    life.health = life.maxHealth = offlineHealth;
  } else {
    life.health = life.maxHealth = record.get_HitPoints();
    damage = record.get_Damage();
  }
  if (IsAuthority()) ownership.itemTag = UpgradeCatalogue::StripLevelSuffix(record.Tag);
}

void NetworkedDeployable::AttachToOwner() {
  const Ref<GameObject> carryPoint = ownership.owner ? ownership.owner->carrier->get_CarryPoint() : nullptr;
  // Once placed it must not be attached again, or it would jump back to the owner's hand.
  if (life.placed || ownership.attachedToOwner || !carryPoint) return;
  ownership.attachedToOwner = true;
  transform()->SetParent(carryPoint->transform(), false);
  transform()->set_localPosition(Vector3::zero);
  transform()->set_localRotation(Quaternion::identity);
}

void NetworkedDeployable::SendOwnerViewId(int viewId) {
  if (networkView) networkView->RPC(&NetworkedDeployable::SetOwnerByViewId, RpcTarget::AllBuffered, viewId);
}

// Only the creator's word names the owner, and only its own view.
void NetworkedDeployable::SetOwnerByViewId(int viewId) {
  // The view itself is compared here, not the client that owns it as in FindOwner. If no player's
  // view matches, the owner known so far stays.
  if (!FromOwner()) return;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || !player->networkLink->record) continue;
    const Ref<NetworkView> view = player->networkLink->record->GetComponent<NetworkView>();
    if (!view || view->viewID() != viewId) continue;
    ownership.ownerObject = player->networkLink->record->gameObject();
    ownership.owner = player->networkLink->record->playerController;
    return;
  }
}

void NetworkedDeployable::Place() {
  if (Networked() && ownership.isMine) {
    // The call also comes back to this copy, so OnPlaced runs the same way on every client.
    networkView->RPC(&NetworkedDeployable::OnPlaced, RpcTarget::AllBuffered);
  } else if (!Networked()) {
    OnPlaced();
  }
  if (boxCollider) boxCollider->set_enabled(true);
  if (body) {
    // Physics now lets the deployable drop to the ground. Settle freezes it five seconds later,
    // and the other copies learn the pose from the stream.
    body->isKinematic = false;
    body->useGravity = true;
  }
  Invoke(&NetworkedDeployable::Settle, kSettleSeconds);
}

void NetworkedDeployable::OnPlaced() {
  if (!FromOwner()) return;
  if (ownerLabel) ownerLabel->gameObject()->SetActive(true);
  if (boxCollider) boxCollider->set_enabled(true);
  transform()->SetParent(nullptr);
  SoundEffects::PlayOneShot(audioSource, placeClip);
  GameUtil::SetLayerRecursively(gameObject(), LayerMask::NameToLayer(kPlacedLayer));
  // Pose updates are of use only from here on, since until now the deployable hung from its
  // owner's carry point.
  if (networkView) networkView->synchronization = ViewSynchronization::UnreliableOnChange;
  life.placed = true;
  if (soundObject) soundObject->SetActive(SoundOptions::SoundEnabled);
  if (placedObject) placedObject->SetActive(true);
  if (deployAnimation) deployAnimation->Play(kDeployClip);
  // This must follow life.placed = true, or ApplyMaterials would put the preview material on
  // again.
  ApplyMaterials();
  if (!solid) return;
  const Ref<PlayerController> local = PlayerController::Local();
  const bool sameTeam =
      MatchModeState::IsTeamMode() && ownership.owner && local && ownership.owner->get_Team() == local->get_Team();
  // Only the root object moves to the friendly layer; its children keep the layer set above. It
  // applies offline, to one's own deployable, in co-op and to a teammate's.
  if (!Networked() || ownership.isMine || PlayerController::MatchMode() == GameMode::kCoop || sameTeam)
    gameObject()->set_layer(LayerMask::NameToLayer(kFriendlyLayer));
}

void NetworkedDeployable::Settle() {
  if (!body) return;
  body->useGravity = false;
  body->isKinematic = true;
  // The collider becomes a trigger only after gravity is off, as a trigger does not rest on the
  // ground and the body would sink through it.
  if (boxCollider) boxCollider->isTrigger = !solid;
}

Vector3 NetworkedDeployable::AimPoint() const {
  // A box 2 high gives a point 1.5 above the pivot; without a box it is the pivot itself.
  const float height = boxCollider ? boxCollider->size().y - 0.5f : 0;
  return transform()->position() + Vector3(0, height, 0);
}

// ---- Each frame ----

void NetworkedDeployable::UpdateActive() {
  if (Networked() && ownership.owner && !looks.labelNameSet) {
    looks.labelNameSet = true;
    if (ownerLabel && ownership.owner->networkLink->record)
      ownerLabel->text = WordFilter::Filter(ownership.owner->networkLink->record->nickname);
  }
  UpdateLabelColour();
  // With 30 of 120 health the bar is scaled to 0.25. Remote copies can hold a value below 0, as
  // the owner sends health before it sets it to 0, so the scale is held at 0.
  if (life.placed && healthBar) healthBar->set_localScale({life.health > 0 ? life.health / life.maxHealth : 0, 1, 1});
  UpdateHostile();
  if (enemyMarker && enemyMarker->activeSelf() != ownership.hostile) enemyMarker->SetActive(ownership.hostile);
  // While the deploy clip plays the deployable already stands and can be hurt, but it does not act
  // yet.
  life.operational = life.placed && !life.destroyed && (!deployAnimation || !deployAnimation->IsPlaying(kDeployClip));
  if (Networked() && !ownership.isMine) return poseStream->Follow();
  if (Networked() && !PlayerController::Local()) return Remove();
  if (!life.placed) return PreviewPlacement();
  if (life.destroyed) return UpdateWhenDestroyed();
  if (!life.operational) return;
  aim.DropLostTarget();
  if (!aim.target) return UpdateWithoutTarget();
  UpdateWithTarget();
  TickSearch();
  // While the body falls it may only go down. With a rest height of 2, a drop to 1.9 is kept, and
  // a bounce to 1.95 puts the whole position back, which also undoes a push to the side.
  if (body && !body->isKinematic) {
    const Vector3 position = transform()->position();
    if (position.y < restPosition.y) {
      restPosition = position;
    } else {
      transform()->set_position(restPosition);
    }
  }
}

void NetworkedDeployable::PreviewPlacement() {
  RaycastHit ground;
  const bool grounded = Physics::Raycast(groundProbe->position(), Vector3::down, ground, kGroundProbeLength,
                                         GameUtil::MaskExceptSensors()) &&
                        ground.distance > kLeastGroundGap && ground.distance < kLargestGroundGap;
  bool blocked = false;
  if (checkOverlapWithSphere) {
    const Ref<SphereCollider> sphere = placementProbe->GetComponent<SphereCollider>();
    const float radius = sphere ? sphere->radius() : 0.5f;
    // With a sphere, anything that it overlaps blocks the place; the radius falls back to 0.5 when
    // the probe has no sphere collider.
    blocked =
        !Physics::OverlapSphere(placementProbe->position(), radius, GameUtil::MaskExceptPlacedDeployable()).empty();
  } else if (ownership.owner && ownership.owner->playerCamera) {
    RaycastHit hit;
    // Otherwise the line from the owner's camera to the probe must be clear, so that nothing is
    // placed behind a wall. A hit whose root is this deployable does not count.
    blocked = Physics::Linecast(ownership.owner->playerCamera->transform()->position(), placementProbe->position(), hit,
                                GameUtil::MaskExceptPlacedDeployable()) &&
              hit.transform && hit.transform->root() != transform();
  }
  const bool fit = grounded && !blocked;
  bodyRenderer->material()->SetColor(properties::kTintColor, fit ? kFitTint : kBlockedTint);
  // The button follows the tint, so the player can confirm only while the spot fits.
  if (MatchHud::Instance && MatchHud::Instance->placement->placementConfirmButton)
    MatchHud::Instance->placement->placementConfirmButton->set_isEnabled(fit);
}

void NetworkedDeployable::ApplyMaterials() {
  if (life.placed) {
    // Hostile materials are used only when the list has entries; otherwise the body keeps its own.
    bodyRenderer->sharedMaterials = useHostileMaterials && ownership.hostile && !hostileMaterials.empty()
                                        ? hostileMaterials
                                        : looks.initialMaterials;
    return;
  }
  // Each slot gets the preview material, so a body with three materials gets it three times.
  if (previewMaterial) bodyRenderer->sharedMaterials.assign(looks.initialMaterials.size(), previewMaterial);
}

void NetworkedDeployable::UpdateHostile() {
  ownership.hostile = false;
  const Ref<PlayerController> local = PlayerController::Local();
  if (Networked() && MatchModeState::IsTeamMode()) {
    // In team modes a side is hostile only when both players are known. Elsewhere online, every
    // deployable of another client is, co-op included, so callers that care must test for co-op.
    ownership.hostile = ownership.owner && local && ownership.owner->get_Team() != local->get_Team();
  } else {
    ownership.hostile = Networked() && !ownership.isMine;
  }
}

void NetworkedDeployable::UpdateLabelColour() {
  if (!ownerLabel) return;
  const Ref<PlayerController> local = PlayerController::Local();
  using enum Looks::LabelColour;
  Looks::LabelColour wanted = kOtherSide;
  if (Networked() && MatchModeState::IsTeamMode()) {
    // In team modes an unknown player on either side gives the neutral colour, not the enemy's.
    wanted = !local || !ownership.owner                         ? kNeutral
             : ownership.owner->get_Team() == local->get_Team() ? kOwnSide
                                                                : kOtherSide;
  } else if (MatchNetworkPlayer::OnPeacefulMap()) {
    wanted = kNeutral;
  } else if (PlayerController::MatchMode() == GameMode::kCoop || (ownership.owner && ownership.owner == local)) {
    wanted = kOwnSide;
  }
  // The label is touched only when its colour changes, though this runs every frame.
  if (wanted == looks.labelColour) return;
  looks.labelColour = wanted;
  ownerLabel->color = kLabelColours[wanted];
}

void NetworkedDeployable::Remove() {
  if (!Networked()) return Destroy(gameObject());
  if (ownership.isMine) return Multiplayer::Destroy(gameObject());
  // This copy is moved out of sight until the owner's client destroys the object. The heard pose
  // is forgotten so that Follow, which still runs, does not pull it back.
  transform()->set_position(kRemovedPosition);
  poseStream->Forget();
}

void NetworkedDeployable::TickSearch() {
  // SearchDue stands first so that it is called every time, even while a sweep is running.
  if (aim.SearchDue(searchInterval) && !aim.searching) StartCoroutine(&NetworkedDeployable::CreateSearchRoutine);
}

// Kinds that need no target keep this one, which only lets a frame pass.
Routine NetworkedDeployable::CreateSearchRoutine() {
  co_await NextFrame();
}

bool NetworkedDeployable::DamageTarget(const Ref<GameObject>& object) {
  if (!object) return false;
  Ref<IDamageable> receiver = object->GetComponent<IDamageable>();
  if (!receiver && object->transform()->parent()) receiver = object->transform()->parent()->GetComponent<IDamageable>();
  if (!receiver) return false;
  // The hit is dealt in the local player's name, so that player's right to hurt the receiver is
  // what CanBeHitBy is asked. Without a network identity the id sent is 0.
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local) return false;
  if (!receiver->CanBeHitBy(local)) return false;
  const int attackerId = local->networkIdentity ? local->networkIdentity->get_Id() : 0;
  receiver->ApplyDamage(Ref<IDamageable>(this), HitKind::Deployable, kPlainWeaponId, ownership.itemTag, attackerId,
                        damage);
  return true;
}

void NetworkedDeployable::FireRemote() {
  // Only the owner's copy picks targets, so a shot is taken from its call alone.
  if (FromOwner()) Fire();
}

}  // namespace quenzo

namespace quenzo {

namespace {

constexpr float kSureKill = 10000;  // What an attacker sends once its own guess has run out.
constexpr float kFlashSeconds = 0.1f;

std::string NicknameOf(const Ref<GameObject>& networkPlayerObject) {
  const Ref<MatchNetworkPlayer> record =
      networkPlayerObject ? networkPlayerObject->GetComponent<MatchNetworkPlayer>() : nullptr;
  return record ? record->nickname : "";
}

}  // namespace

void NetworkedDeployable::ApplyDamage(Ref<IDamageable>, HitKind, int, const std::string&, int attackerId,
                                      float amount) {
  ApplyDamageCore(attackerId, amount);
}

void NetworkedDeployable::TakeDamage(int attackerId, float amount) {
  ApplyDamageCore(attackerId, amount);
}

// Online, the hit goes out to all copies and the owner's one settles it. Offline there is nobody
// to tell, so it is settled here with 0 as the attacker's id.
void NetworkedDeployable::ApplyDamageCore(int attackerId, float amount) {
  if (MatchNetworkPlayer::OnPeacefulMap() || !life.placed) return;
  if (!Networked()) return ReceiveDamage(true, 0, amount);
  // Only another client's guess is kept here: the owner's copy subtracts the hit once, when its call comes back.
  if (!ownership.isMine) {
    life.health -= amount;
    if (life.health < 0) {
      // Die marks this copy destroyed before the call goes out, so when the call returns here it
      // only flashes and sounds.
      Die(true);
      amount = kSureKill;
    }
  }
  View()->RPC(&NetworkedDeployable::RpcDamage, RpcTarget::All, amount, true, attackerId);
}

void NetworkedDeployable::RpcDamage(float amount, bool playHitSound, int attackerId) {
  // The amount comes from another client, so it is checked before the arithmetic; infinity is
  // refused as well.
  if (!std::isfinite(amount) || amount < 0) return;
  ReceiveDamage(playHitSound, attackerId, amount);
}

void NetworkedDeployable::ReceiveDamage(bool playHitSound, int attackerId, float amount) {
  RestartDamageFlash();
  if (playHitSound) SoundEffects::PlayOneShot(audioSource, hitClip);
  if (life.destroyed) return;
  if (Networked() && !ownership.isMine) return;
  life.health -= amount;
  // Health is sent before the test for death, so the others may hear a value such as -5.
  if (Networked()) View()->RPC(&NetworkedDeployable::SyncHealth, RpcTarget::Others, life.health);
  if (life.health >= 0) return;
  life.health = 0;
  if (!Networked()) return Die(playHitSound);
  View()->RPC(&NetworkedDeployable::DieRemote, RpcTarget::AllBuffered, playHitSound);
  // KilledBy follows the death call and is not buffered, so a later joiner gets the wreck but no
  // feed line.
  View()->RPC(&NetworkedDeployable::KilledBy, RpcTarget::All, attackerId);
}

void NetworkedDeployable::RestartDamageFlash() {
  StopCoroutine(&NetworkedDeployable::DamageFlash);
  StartCoroutine(&NetworkedDeployable::DamageFlash);
}

Routine NetworkedDeployable::DamageFlash() {
  const Ref<Material> material = bodyRenderer->material();
  // White for one frame and then red for 0.1 seconds, so a new hit shows even when the body was
  // still red from the last.
  material->SetColor(properties::kColor, Color(1, 1, 1, 1));
  co_await NextFrame();
  material->SetColor(properties::kColor, Color(1, 0, 0, 1));
  co_await WaitForSeconds(kFlashSeconds);
  material->SetColor(properties::kColor, Color(1, 1, 1, 1));
}

// Health heard from the owner never rises, so a late or reordered message cannot mend a wreck.
void NetworkedDeployable::SyncHealth(float value) {
  if (FromOwner() && value < life.health) life.health = value;
}

void NetworkedDeployable::SendStateTo(NetworkPlayer player) {
  // SyncHealth only lowers, so this tells a newcomer something only if his copy stands higher: a
  // copy at 100 takes a sent 40.
  View()->RPC(&NetworkedDeployable::SyncHealth, player, life.health);
}

void NetworkedDeployable::DieRemote(bool explode) {
  if (FromOwner()) Die(explode);
}

void NetworkedDeployable::Die(bool explode) {
  // The flag is read and set in one step, so a second death call returns before any effect is
  // repeated.
  if (std::exchange(life.destroyed, true)) return;
  if (ownerLabel) ownerLabel->gameObject()->SetActive(false);
  // With the collider off, the wreck neither blocks nor is struck while it waits for Remove.
  if (boxCollider) boxCollider->set_enabled(false);
  if (body) body->isKinematic = true;
  SoundEffects::PlayOneShot(audioSource, explode ? explodeClip : breakClip);
  if (explode) {
    if (explosionObject) explosionObject->SetActive(true);
    if (deployAnimation) deployAnimation->Play(kExplodeClip);
    // Listeners hear of an explosion only; a dismantled deployable goes without this call.
    if (onDestroyed) onDestroyed();
  } else if (deployAnimation) {
    deployAnimation->Play(kBreakClip);
  }
  if (soundObject) soundObject->SetActive(false);
  if (placedObject) placedObject->SetActive(false);
  Invoke(&NetworkedDeployable::Remove, removeDelay);
}

void NetworkedDeployable::Dismantle() {
  if (!Networked()) return Die(false);
  // The local copy is not broken here: the call comes back to it through DieQuietly, as on the
  // other clients.
  if (life.destroyed || !View()) return;
  View()->RPC(&NetworkedDeployable::DieQuietly, RpcTarget::AllBuffered);
}

void NetworkedDeployable::DieQuietly() {
  if (FromOwner()) Die(false);
}

void NetworkedDeployable::KilledBy(int attackerId) {
  if (!FromOwner()) return;
  const Ref<PlayerController> local = PlayerController::Local();
  std::string killer;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || !player->networkLink->record) continue;
    // A player without an identity cannot be matched, so he is passed over.
    if (!player->networkIdentity || player->networkIdentity->get_Id() != attackerId) continue;
    killer = player->networkLink->record->nickname;
    if (player == local) {
      local->killCredit->AddKill(attackerId, HitKind::DeployableDestroyed);
      if (kind == DeployableKind::ShieldWall && local->announcer)
        local->announcer->AddScoreEvent(ScoreEvent::BarrierDestroyed);
    }
    break;
  }
  // The line needs a local player to show it and an owner object to name the victim; the killer
  // may be left blank.
  if (local && ownership.ownerObject)
    local->feed->AddFeedLineWithTable(killer, HitKind::DeployableDestroyed, NicknameOf(ownership.ownerObject), "");
}

bool NetworkedDeployable::CanBeHitBy(Ref<PlayerController> attacker) {
  if (!Networked() || PlayerController::MatchMode() == GameMode::kCoop) return false;
  // This comes before the team test, so a player never hurts his own deployable, and an attacker
  // and owner that are both unknown end here too.
  if (attacker == ownership.owner) return false;
  // A deployable whose owner is unknown is fair game outside team modes, and safe in them.
  if (MatchModeState::IsTeamMode())
    return ownership.owner && attacker && ownership.owner->get_Team() != attacker->get_Team();
  return true;
}

}  // namespace quenzo
