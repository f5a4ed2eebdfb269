// A projectile's life from its owner's launch to its return to the pool.
#include "game/match/projectiles/weapon_projectile.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/definitions/rules/combat_rules.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/contacts/range_falloff.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/deployables/periodic_area_damage.h"
#include "game/match/enemies/creature.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/movement/impact_mover.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/held_item.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player_parts/player_damage_receiver.h"
#include "game/match/projectiles/projectile_kinds.h"
#include "game/match/projectiles/projectile_pool.h"
#include "game/match/projectiles/projectile_targets.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/target_scan.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/scene/effects/model_catalogue.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

// The toys' projectile models, the confetti and the firework, which burst after this fuse on the peaceful maps.
constexpr int kConfettiToyModel = 18;
constexpr int kFireworkToyModel = 36;
constexpr float kPeacefulFuse = 1;
constexpr float kDroneHoverHeight = 2.5f;
constexpr float kDroneGroundReach = 4.5f;
constexpr Vector3 kPopUpForce = {0, 200, 0};
constexpr int kHeldLayer = 9;
constexpr char kDroneClip[] = "Hover";
constexpr char kSeekerClip[] = "Seek";

bool InMatch() {
  return MatchNetworkPlayer::IsMultiplayer();
}

}  // namespace

QUENZO_REGISTER(WeaponProjectile);

void WeaponProjectile::Describe(Schema<WeaponProjectile>& schema) {
  schema.Remote("Configure", &WeaponProjectile::Configure)
      .Remote("ConfigureDefault", &WeaponProjectile::ConfigureDefault)
      .Remote("Activate", &WeaponProjectile::Activate)
      .Remote("ExplodeAt", &WeaponProjectile::ExplodeAt)
      .Remote("ShowEffect", &WeaponProjectile::ShowEffect)
      .Remote("SetStuckPosition", &WeaponProjectile::SetStuckPosition)
      .Remote("StickToPlayerById", &WeaponProjectile::StickToPlayerById)
      .Remote("AnnounceOwner", &WeaponProjectile::AnnounceOwner);
}

// None stands in while no model is loaded, so callers can compare kinds without a null test.
ProjectileKind WeaponProjectile::Kind() const {
  return model ? model->kind : ProjectileKind::None;
}

float WeaponProjectile::GetLaunchForce() const {
  return model ? model->launchForce : 0;
}

// Ownership.

void WeaponProjectile::Awake() {
  networkView = GetComponent<NetworkView>();
  body = GetComponent<Rigidbody>();
  cachedTransform = transform();
  isMine = !InMatch() || (networkView && networkView->isMine());
  if (InMatch() && isMine) RoomNetwork::AddCallbackTarget(gameObject());
}

void WeaponProjectile::Start() {
  ResolveOwner();
}

// Finds the player who threw this. Update calls it again until one is found, since the players'
// list may not hold the thrower yet when Start runs.
void WeaponProjectile::ResolveOwner() {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!InMatch() || isMine) {
    owner = local;
    return;
  }
  // On another player's copy physics is switched off: it takes its position from the network, and
  // hits are worked out by the owner's copy alone.
  if (body) body->isKinematic = true;
  if (const Ref<Collider> own = GetComponent<Collider>()) own->set_enabled(false);
  if (!networkView) return;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && player->networkView && player->networkView->ownerId() == networkView->ownerId()) {
      owner = player;
      return;
    }
  }
}

// Serves both ends. Called on the owner's copy it sends itself to the others, buffered so that
// players who join later get it too; on those copies it runs as the received message and sets the
// thrower.
void WeaponProjectile::AnnounceOwner(int viewId) {
  if (InMatch() && isMine && networkView) {
    networkView->RPC(&WeaponProjectile::AnnounceOwner, RpcTarget::OthersBuffered, viewId);
    return;
  }
  if (isMine) return;
  // Only the projectile's own owner may name its thrower.
  if (Multiplayer::CurrentMessage().sender.ID != networkView->ownerId()) return;
  owner = MatchSceneInitializer::FindPlayerByViewId(viewId);
}

// Set-up.

void WeaponProjectile::Launch(const std::string& name, float radius, float chargeReached) {
  // Configure takes name, radius and charge from its arguments only on the other players' copies;
  // on the owner's copy later steps read these fields, so they must be set first.
  weaponName = name;
  pushRadius = radius;
  charge = chargeReached;
  const Vector3 at = cachedTransform->position();
  if (!InMatch()) {
    Configure(name, radius, at.x, at.y, at.z, chargeReached);
  } else if (isMine && networkView) {
    // With a charge of exactly 1 the shorter message goes out, and ConfigureDefault fills the 1 in
    // again. Both go to all players, this one included, so Configure runs here too.
    if (chargeReached == 1) {
      networkView->RPC(&WeaponProjectile::ConfigureDefault, RpcTarget::All, name, radius, at.x, at.y, at.z);
    } else {
      networkView->RPC(&WeaponProjectile::Configure, RpcTarget::All, name, radius, at.x, at.y, at.z, chargeReached);
    }
  }
}

void WeaponProjectile::ConfigureDefault(const std::string& name, float radius, float x, float y, float z) {
  Configure(name, radius, x, y, z, 1);
}

// Guards the remote methods: the message being handled must come from the player who owns this
// projectile's view. Outside a match, or without a view, there is nothing to compare and it
// passes.
bool WeaponProjectile::IsFromOwner() const {
  return !InMatch() || !networkView || Multiplayer::CurrentMessage().sender.ID == networkView->ownerId();
}

// Sets the projectile up for a weapon. Each copy loads the prefab, model and effect name; the
// owner's copy goes on to work out damage, blast and gravity, which the others do not need, as
// HitRoutine stops on them.
void WeaponProjectile::Configure(const std::string& name, float radius, float x, float y, float z,
                                 float chargeReached) {
  if (!IsFromOwner()) return;
  // The name comes from a peer, and becomes a resource path: only a weapon's own name may.
  if (!ProjectileKinds::IsKnownWeaponName(name)) {
    Log::Warning("A projectile was set up for an unknown weapon '{}'", name);
    return;
  }
  const std::string folder = ProjectileKinds::IsHeldThrowable(name) ? ResourcePaths::ItemPrefabFolder
                                                                    : ResourcePaths::get_ItemResourceFolder();
  const Ref<GameObject> prefab = Resources::Load<GameObject>(folder + name);
  // weapon points into the loaded prefab itself, not into a copy made for this shot, so its values
  // are for reading only.
  weapon = prefab ? prefab->GetComponent<ItemPrefab>() : nullptr;
  if (!weapon) return;

  effectName = weapon->weaponName.empty() ? name : weapon->weaponName;
  pushStrengthOthers = weapon->blastPushOnOthers;
  // projectileTimer holds the number of the model to show.
  modelId = weapon->projectileTimer;
  StartCoroutine(&WeaponProjectile::LoadModelRoutine, modelId);
  // A held throwable must not fall out of the hand, so its body stays kinematic until Throw.
  if (body) body->isKinematic = ProjectileKinds::IsHeldThrowable(name);

  if (!isMine) {
    cachedTransform->set_position({x, y, z});
    charge = chargeReached;
    weaponName = name;
    pushRadius = radius;
    StartCoroutine(&WeaponProjectile::SetupRoutine);
    return;
  }
  // Must come before the charge is applied below, since it overwrites both damage values. With a
  // charge of 0.5 a splash of 80 then becomes 40.
  if (!ProjectileKinds::IsHeldThrowable(name)) ComputeLaunchedDamage();
  blastRadius = weapon->blastRadius;
  pushStrengthOthers = weapon->blastPushOnOthers;
  pushStrengthOwn = weapon->blastPushOnShooter;
  if (weapon->isChargeWeapon) {
    splashDamage *= charge;
    hitDamage *= charge;
  }
  if (body) body->useGravity = weapon->projectileUsesGravity;
  StartCoroutine(&WeaponProjectile::SetupRoutine);
}

// Sets both damage values afresh from the weapon. Only the splash takes the bonuses, which are
// added together, not multiplied: 0.1 and 0.2 make a splash of 100 into 130. The direct damage
// follows the tier through LaunchedHitDamage.
void WeaponProjectile::ComputeLaunchedDamage() {
  const float bonus = owner ? owner->damageDealer->get_BonusFactor() : 0;
  int tier = ExperienceController::Instance ? ExperienceController::GetTierFromLiveLevel()
                                            : static_cast<int>(ExperienceController::tierThresholds().size()) - 1;
  if (owner) tier = owner->vitals->armour.ClampToRoomTier(tier);
  // The worn items' bonus for the weapon's kind adds to the blast as it does to a bullet.
  splashDamage = static_cast<float>(weapon->GetProjectileDamage()) *
                 (1 + bonus + EquippedItems::GetCategoryDamageBonus(weapon->weaponCategory - 1));
  hitDamage = ProjectileKinds::LaunchedHitDamage(weapon->GetStoredLevels(), tier);
}

void WeaponProjectile::ShowModel(int number) {
  modelId = number;
  StartCoroutine(&WeaponProjectile::LoadModelRoutine, number);
}

// Makes the numbered model current. Models once loaded stay as children of this projectile and are
// switched on again, so a reused projectile need not load the same one twice.
Routine WeaponProjectile::LoadModelRoutine(int number) {
  const std::string key = std::to_string(number);
  if (const auto found = loadedModels.find(key); found != loadedModels.end() && found->second) {
    model = found->second;
    model->gameObject()->SetActive(true);
    co_return;
  }
  const ResourceRequest<GameObject> request = Resources::LoadAsync<GameObject>(kModelFolder + key);
  co_await request;
  // Looked up again after the wait, because another run for the same number may have added it
  // meanwhile; without this there would be two copies of the model.
  if (const auto found = loadedModels.find(key); found != loadedModels.end() && found->second) {
    model = found->second;
    model->gameObject()->SetActive(true);
    co_return;
  }
  if (!request.asset()) {
    Log::Warning("There is no projectile model {}", key);
    co_return;
  }
  const Ref<GameObject> shown = Instantiate(request.asset(), cachedTransform);
  shown->transform()->set_localPosition(Vector3::zero);
  shown->transform()->set_localRotation(Quaternion::identity);
  shown->transform()->set_localScale(Vector3::one);
  model = shown->GetComponent<ProjectileModel>();
  if (!model) co_return;
  loadedModels[key] = model;
  if (!isMine) {
    if (const Ref<Collider> own = shown->GetComponent<Collider>()) own->set_enabled(false);
  }
}

// Gets the loaded model ready for this launch, then starts the flight of a launched projectile or
// puts a throwable into the thrower's hand.
Routine WeaponProjectile::SetupRoutine() {
  while (!model)
    co_await NextFrame();
  hasExploded = false;
  // A projectile from the pool still carries the counters and targets of its last flight; only the
  // owner's copy uses them.
  if (isMine) {
    bounceFactorIndex = 0;
    chainInterval = model->interval;
    chainTimer = chainInterval;
    bounceCount = 0;
    homingTarget = nullptr;
    nextChainTarget = nullptr;
    chainTarget = nullptr;
    if (model->kind == ProjectileKind::Mine) {
      if (const Ref<Collider> own = model->GetComponent<Collider>()) own->set_enabled(true);
    }
    if (const Ref<BoxCollider> box = GetComponent<BoxCollider>()) {
      box->set_size(model->colliderSize);
      box->set_center(model->colliderCenter);
    }
    // Heavy kinds fall even if the weapon's own flag, applied in Configure, says otherwise.
    if (ProjectileKinds::IsHeavyKind(model->kind) && body) body->useGravity = true;
  }
  if (model->kind == ProjectileKind::Orb) {
    // The charge picks a size between the two scales: at the default 0.7 and 1.2 a charge of 0.5
    // gives 0.95. A charge outside 0 to 1 is clamped first.
    const float factor = Mathf::Lerp(model->chargeScaleMin, model->chargeScaleMax, std::clamp(charge, 0.f, 1.f));
    model->transform()->set_localScale(Vector3::one * factor);
    if (const Ref<BoxCollider> box = GetComponent<BoxCollider>()) box->set_size(box->size() * factor);
  }
  if (!ProjectileKinds::IsHeldThrowable(weaponName)) {
    BeginFlight();
    co_return;
  }
  if (isMine) PlayerController::SetLayerRecursively(gameObject(), kHeldLayer);
  // Waits, frame by frame, until the thrower is known and holds an item with a right palm to
  // attach to.
  while (true) {
    if (owner && owner->transform()->childCount() > 0 && owner->heldItem->item &&
        owner->heldItem->item->get_RightPalm()) {
      break;
    }
    co_await NextFrame();
  }
  cachedTransform->SetParent(owner->heldItem->item->get_RightPalm(), true);
  cachedTransform->set_localPosition(Vector3::zero);
  cachedTransform->set_localRotation(Quaternion::identity);
  model->transform()->set_localPosition(Vector3::zero);
}

// Lets a held throwable go. In a match Activate reaches the copies through the message; the body
// is released only on the machine that calls this.
void WeaponProjectile::Throw() {
  if (!InMatch()) {
    Activate();
  } else if (isMine && networkView) {
    networkView->RPC(&WeaponProjectile::Activate, RpcTarget::All);
  }
  if (body) body->isKinematic = false;
}

void WeaponProjectile::Activate() {
  if (IsFromOwner()) BeginFlight();
}

// Detaching keeps the world position, so the projectile flies from where it was. isActive is set
// at once, while the visuals and the fuse wait for the model in ActivateRoutine.
void WeaponProjectile::BeginFlight() {
  cachedTransform->SetParent(nullptr, true);
  isActive = true;
  StartCoroutine(&WeaponProjectile::ActivateRoutine);
}

Routine WeaponProjectile::ActivateRoutine() {
  while (!model)
    co_await NextFrame();
  if (model->flightRenderer) model->flightRenderer->set_enabled(true);
  // A hopper's flight visual stays hidden until PopUp shows it.
  if (model->kind != ProjectileKind::Hopper && model->flightVisual) model->flightVisual->SetActive(true);
  if (isMine) {
    PlayerController::SetLayerRecursively(gameObject(), LayerMask::NameToLayer(kLayer));
    float fuse = model->fuseTime;
    if (MatchNetworkPlayer::OnPeacefulMap() && (modelId == kConfettiToyModel || modelId == kFireworkToyModel))
      fuse = kPeacefulFuse;
    // Only the owner's copy runs the fuse; the others burst when ExplodeAt reaches them.
    Invoke(&WeaponProjectile::Detonate, fuse);
    // The hop comes the lead time before the burst: a fuse of 7 seconds and a lead of 0.5 would
    // put it at 6.5. A lead longer than the fuse makes it hop at once.
    if (model->kind == ProjectileKind::Hopper)
      Invoke(&WeaponProjectile::PopUp, std::max(0.f, fuse - CombatRules::Get().hopperPopUpLeadSeconds));
  }
  const Ref<Animation> animation = model->GetComponent<Animation>();
  if (model->kind == ProjectileKind::Drone) {
    // Runs on each copy, as ApplyDroneField on the other players' machines needs isDeployed.
    Invoke(&WeaponProjectile::DeployDrone, CombatRules::Get().droneDeploySeconds);
    if (animation) animation->Play(kDroneClip);
  } else if (model->kind == ProjectileKind::Mine) {
    Invoke(&WeaponProjectile::DeployMine, CombatRules::Get().mineArmSeconds);
  } else if (model->kind == ProjectileKind::Critter) {
    if (animation) animation->Play(kSeekerClip);
    if (body) body->useGravity = false;
  }
}

void WeaponProjectile::DeployDrone() {
  if (!model) return;
  if (model->deployEffect) model->deployEffect->set_enabled(true);
  if (model->deployObject) model->deployObject->SetActive(true);
  isDeployed = true;
  if (!isMine || !body) return;
  body->useGravity = false;
  body->velocity = body->velocity + Vector3::up;
  // UpdateDrone holds the drone to this point. With ground less than 4.5 below, it becomes 2.5
  // above that ground; otherwise the drone hovers where it was when it deployed.
  hoverAnchor = cachedTransform->position();
  RaycastHit hit;
  if (Physics::Raycast(hoverAnchor, Vector3::down, hit, 10000, PlayerController::HitLayerMask()) &&
      hit.distance < kDroneGroundReach) {
    hoverAnchor = hit.point + Vector3::up * kDroneHoverHeight;
  }
}

// Arms the mine where it lies. On the owner's copy the body is frozen and the model's collider
// switched off; from then on UpdateMine looks for targets in range.
void WeaponProjectile::DeployMine() {
  if (!isActive || !model) return;
  if (isMine) {
    if (body) body->isKinematic = true;
    if (const Ref<Collider> own = model->GetComponent<Collider>()) own->set_enabled(false);
  }
  isDeployed = true;
  if (model->deployEffect) model->deployEffect->set_enabled(true);
}

void WeaponProjectile::PopUp() {
  if (!model) return;
  if (model->flightVisual) model->flightVisual->SetActive(true);
  if (!body) return;
  body->isKinematic = false;
  // The same hop, whatever the body weighs.
  body->AddForce(kPopUpForce, ForceMode::Acceleration);
}

// Ends the flight on any copy. Only the owner's goes back into the pool; the others are reset and
// wait for the next Configure.
void WeaponProjectile::ReturnToPool() {
  if (isMine) {
    // A fuse left running would set off the projectile in its next flight.
    CancelInvoke(&WeaponProjectile::Detonate);
    CancelInvoke(&WeaponProjectile::PopUp);
    ProjectilePool::Return(gameObject());
  }
  ResetState();
}

// Leaves the projectile idle and parked. The current model is hidden and forgotten but stays in
// loadedModels for reuse; clearing it makes SetupRoutine wait until the next launch has its own
// model.
void WeaponProjectile::ResetState() {
  isActive = false;
  hasExploded = false;
  isDeployed = false;
  isStuckToPlayer = false;
  stuckTo = nullptr;
  cachedTransform->set_position(kParkingPoint);
  if (!model) return;
  model->gameObject()->SetActive(false);
  if (model->flightRenderer) model->flightRenderer->set_enabled(false);
  if (model->flightVisual) model->flightVisual->SetActive(false);
  if (model->stuckVisual) model->stuckVisual->SetActive(false);
  if (model->deployEffect) {
    model->deployEffect->set_enabled(false);
    if (model->kind == ProjectileKind::Mine)
      model->deployEffect->transform()->set_localRotation(Quaternion::Euler(-90, 0, 0));
  }
  if (model->deployObject) model->deployObject->SetActive(false);
  model = nullptr;
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr float kJumpDistanceSquared = 3000;
constexpr float kFollowRate = 5;
constexpr float kSteerForce = 27;
constexpr float kHomingForce = 9;
constexpr float kHomingAngle = 45;
constexpr float kLevelRate = 2;
constexpr float kDroneForceCap = 8;
constexpr float kStickOffset = 0.035f;
constexpr float kFloorMineSlope = 30;
constexpr float kStuckFuse = 2;
constexpr float kDroneFieldSlow = 0.5f;
constexpr char kSpecialTargetTag[] = "Chest";
constexpr char kStickClip[] = "Stick";

std::vector<Ref<Transform>> Candidates() {
  return TargetScan::EnumerateTargets(PlayerController::Local());
}

}  // namespace

// Each frame.

void WeaponProjectile::Update() {
  if (!owner) ResolveOwner();
  // The other players' copies steer nothing and strike nothing: they follow the sent position, and
  // a drone slows the player of the machine it is shown on.
  if (InMatch() && !isMine) {
    if (!isActive) return;
    FollowNetworkPosition();
    if (Kind() == ProjectileKind::Drone) ApplyDroneField();
    return;
  }
  if (!model) return;
  // Kinds not listed need no work per frame: physics carries them until a contact or the fuse.
  switch (model->kind) {
    case ProjectileKind::Guided:
    case ProjectileKind::Dart:
      return SteerToAimPoint();
    case ProjectileKind::Chain:
      return UpdateChain();
    case ProjectileKind::Homing:
    case ProjectileKind::Critter:
      return HomeOnTarget();
    case ProjectileKind::Sticky:
    case ProjectileKind::Tripwire:
      return UpdateStickyCharge();
    case ProjectileKind::Pylon:
      return UpdateZapper();
    case ProjectileKind::Drone:
      return UpdateDrone();
    case ProjectileKind::Mine:
      return UpdateMine();
    default:
      return;
  }
}

void WeaponProjectile::FollowNetworkPosition() {
  const Vector3 position = cachedTransform->position();
  // A gap of more than about 55 units, the root of 3000, is jumped; a smaller one is closed by a
  // share of kFollowRate times the frame time, a tenth of the gap in a frame of 0.02 seconds.
  if ((position - networkPosition).sqrMagnitude() > kJumpDistanceSquared) {
    cachedTransform->set_position(networkPosition);
  } else {
    cachedTransform->set_position(Vector3::Lerp(position, networkPosition, kFollowRate * Time::deltaTime()));
  }
}

// Slows the local player while he stands in range of another player's drone. Each machine does
// this for its own player, on its copy of the drone. Co-op games and team mates are left out, and
// the slow is given for just one interval at a time.
void WeaponProjectile::ApplyDroneField() {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!isActive || !isDeployed || !model || !local || !owner || !local->myTransform) return;
  if (PlayerController::MatchMode() == GameMode::kCoop) return;
  if (MatchModeState::IsTeamMode() && owner->get_Team() == local->get_Team()) return;
  if (!ProjectileTargets::IsWithinRange(local->myTransform->position(), cachedTransform->position(), model->range))
    return;
  nextActionTime = Time::time() + model->interval;
  local->statuses->ApplySlowLocal(kDroneFieldSlow, model->interval);
}

// Flies where the local player aims now, not where he aimed at launch. The force turns the path,
// and the velocity is then set back to model->speed, so steering changes direction but not speed.
void WeaponProjectile::SteerToAimPoint() {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!isActive || !local || local->get_IsDead() || !body) return;
  const Vector3 position = cachedTransform->position();
  const Vector3 aim = local->GetAimPoint(position);
  body->AddForce((aim - position).normalized() * kSteerForce);
  body->velocity = body->velocity.normalized() * model->speed;
  // A rotation cannot be made from a near-zero direction, so the old one is kept then.
  if (body->velocity.sqrMagnitude() > 1e-6f) cachedTransform->set_rotation(Quaternion::LookRotation(body->velocity));
}

void WeaponProjectile::HomeOnTarget() {
  if (!isActive || !body) return;
  // A critter turns upright and loses its vertical speed little by little, keeping its heading.
  if (model->kind == ProjectileKind::Critter) {
    const float rate = kLevelRate * Time::deltaTime();
    const Quaternion level = Quaternion::Euler(0, cachedTransform->eulerAngles().y, 0);
    cachedTransform->set_rotation(Quaternion::Lerp(cachedTransform->rotation(), level, rate));
    const Vector3 velocity = body->velocity;
    body->velocity = Vector3::Lerp(velocity, {velocity.x, 0, velocity.z}, rate);
  }
  const float reach = model->range + 1;
  // A target is taken within range but kept up to one unit beyond, so one at the edge is not lost
  // and found in turn: with a range of 5 it is dropped past 6. The target given up is passed as
  // skipped, so this search cannot pick it again.
  if (ProjectileTargets::IsTargetGone(homingTarget) ||
      (homingTarget->position() - cachedTransform->position()).sqrMagnitude() > reach * reach) {
    homingTarget = ProjectileTargets::FindTarget(cachedTransform->position(),
                                                 body ? body->velocity.normalized() : cachedTransform->forward(),
                                                 homingTarget, model->range, kHomingAngle);
  }
  if (!homingTarget) return;
  Vector3 aim = homingTarget->position();
  // The first child with a box collider shifts the aim by the box's centre; without one the root's
  // position is the aim.
  for (const Ref<Transform>& child : homingTarget->children()) {
    if (const Ref<BoxCollider> box = child->GetComponent<BoxCollider>()) {
      aim = aim + box->center();
      break;
    }
  }
  body->AddForce((aim - cachedTransform->position()).normalized() * kHomingForce);
  body->velocity = body->velocity.normalized() * model->speed;
  if (body->velocity.sqrMagnitude() > 1e-6f) cachedTransform->set_rotation(Quaternion::LookRotation(body->velocity));
}

// Works in two stages. While chainTarget is set the projectile rests and looks for another target;
// once one is found, chainTarget is cleared and the projectile glides to it until a contact makes
// HandleHit set chainTarget again.
void WeaponProjectile::UpdateChain() {
  if (chainTarget) {
    if (body) body->isKinematic = true;
    // The angle of 180 allows any direction, and the target just hit is skipped.
    nextChainTarget = ProjectileTargets::FindTarget(cachedTransform->position(),
                                                    body ? body->velocity.normalized() : cachedTransform->forward(),
                                                    chainTarget, model->chainRange, 180);
    if (!nextChainTarget) {
      cachedTransform->set_position(chainTarget->position());
      // With nobody else in reach the same target is hit again at each interval, and each hit uses
      // up a bounce.
      chainTimer -= Time::deltaTime();
      if (chainTimer <= 0) {
        bounceCount += 1;
        // With the default maxBounces of 2 the first two hits leave the chain going, and the third
        // ends it with a burst.
        if (bounceCount > model->maxBounces) {
          StartCoroutine(ExplodeRoutine(nullptr));
        } else {
          StartCoroutine(HitRoutine(nullptr));
        }
        chainTimer = chainInterval;
      }
    } else {
      chainTarget = nullptr;
    }
  }
  if (!nextChainTarget) return;
  if (ProjectileTargets::IsTargetGone(nextChainTarget)) {
    StartCoroutine(ExplodeRoutine(nullptr));
    return;
  }
  const float rate = kFollowRate * Time::deltaTime();
  cachedTransform->set_position(Vector3::Lerp(cachedTransform->position(), nextChainTarget->position(), rate));
}

// Tells whether what the charge clings to has moved by about 0.00001 units or more since Stick
// noted its position. The limit is squared, like the distance.
bool WeaponProjectile::SurfaceMoved() const {
  return stuckTo && (stuckTo->position() - stuckToPosition).sqrMagnitude() >= 9.9999994e-11f;
}

void WeaponProjectile::UpdateStickyCharge() {
  // A kinematic body is the sign that the charge has stuck; in flight nothing is done here.
  if (!isActive || !body || !body->isKinematic) return;
  if (SurfaceMoved()) {
    StartCoroutine(ExplodeRoutine(nullptr));
    return;
  }
  for (const Ref<Transform>& candidate : Candidates()) {
    if (candidate &&
        ProjectileTargets::IsWithinRange(candidate->position(), cachedTransform->position(), model->range)) {
      StartCoroutine(ExplodeRoutine(nullptr));
      return;
    }
  }
}

// Hits each candidate in range, and starts the wait for the next strike only if somebody was
// there. An idle pylon or drone therefore strikes the first one to come near without delay.
void WeaponProjectile::HitInRange(HitKind kind, float amount) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local) return;
  for (const Ref<Transform>& candidate : Candidates()) {
    if (!candidate ||
        !ProjectileTargets::IsWithinRange(candidate->position(), cachedTransform->position(), model->range))
      continue;
    nextActionTime = Time::time() + model->interval;
    local->damageDealer->DamageGameObject(candidate->gameObject(), weaponName, model->weaponId, kind, amount);
  }
}

void WeaponProjectile::UpdateZapper() {
  if (!isActive || !body || !body->isKinematic) return;
  if (SurfaceMoved()) {
    StartCoroutine(ExplodeRoutine(nullptr));
    return;
  }
  if (nextActionTime > Time::time()) return;
  HitInRange(HitKind::Poison, hitDamage * model->damageFactor);
}

void WeaponProjectile::UpdateDrone() {
  if (!isActive || !isDeployed || !body) return;
  const float rate = kLevelRate * Time::deltaTime();
  const Quaternion level = Quaternion::Euler(0, cachedTransform->eulerAngles().y, 0);
  cachedTransform->set_rotation(Quaternion::Lerp(cachedTransform->rotation(), level, rate));
  body->angularVelocity = Vector3::zero;
  const Vector3 offset = hoverAnchor - cachedTransform->position();
  // This distance is squared. With the default speed of 15, two units off the anchor give a force
  // of 4 and a speed of 4; four units off give the caps, 8 and 15. At the anchor both are zero, so
  // the drone settles instead of swinging past.
  const float distance = offset.sqrMagnitude();
  body->AddForce(offset.normalized() * std::min(kDroneForceCap, distance));
  body->velocity = body->velocity.normalized() * std::clamp(distance, 0.f, model->speed);
  if (nextActionTime > Time::time()) return;
  HitInRange(model->hitKind, hitDamage);
}

void WeaponProjectile::UpdateMine() {
  if (!isActive) return;
  if (!isDeployed) {
    cachedTransform->set_rotation(Quaternion::identity);
    if (body) body->angularVelocity = Vector3::zero;
    return;
  }
  for (const Ref<Transform>& candidate : Candidates()) {
    if (candidate &&
        ProjectileTargets::IsWithinRange(candidate->position(), cachedTransform->position(), model->range)) {
      StartCoroutine(ExplodeRoutine(nullptr));
      return;
    }
  }
}

// Contacts.

bool WeaponProjectile::ShouldIgnoreContact(const Ref<GameObject>& object) const {
  // A false answer also promises that model is set, and both contact handlers read model->kind on
  // the strength of it.
  if (!isActive || !object) return true;
  if (InMatch() && !isMine) return true;
  if (object->name() == kBarrierName || object->name() == kSensorName) return true;
  if (object->CompareTag(kBonusZoneTag) || object->CompareTag(kEnemyZoneTag)) return true;
  // Nor do the other trigger volumes and the pickups: a shot through a spawn area flies on.
  if (object->layer() == LayerMask::NameToLayer(kSensorLayer)) return true;
  const Ref<PlayerController> local = PlayerController::Local();
  if (local && local->myTransform) {
    if (object->transform()->root() == local->myTransform->root()) return true;
    // Nor the thrower's own pet, which walks beside him.
    const Ref<PetBehaviour> pet = local->petKeeper->get_Pet();
    if (pet && object->transform()->root() == pet->transform()) return true;
  }
  if (!model) return true;
  switch (model->kind) {
    // Contacts do not set these off; the fuse ends them.
    case ProjectileKind::BulletBlast:
    case ProjectileKind::Vortex:
    case ProjectileKind::Gas:
    case ProjectileKind::Drone:
    case ProjectileKind::Storm:
      return true;
    // A grenade or ghost goes off only on something that takes damage; walls and floors are
    // ignored.
    case ProjectileKind::Grenade:
    case ProjectileKind::Ghost:
      return !ProjectileTargets::IsDamageable(object->transform()->root()->gameObject());
    default:
      return false;
  }
}

void WeaponProjectile::OnCollisionEnter(const Collision& collision) {
  if (ShouldIgnoreContact(collision.gameObject)) return;
  const ProjectileKind kind = model->kind;
  // These kinds fasten to scenery but treat a target like any other hit.
  const bool sticks = kind == ProjectileKind::Sticky || kind == ProjectileKind::Pylon ||
                      kind == ProjectileKind::Tripwire || kind == ProjectileKind::Hopper;
  if (sticks && !ProjectileTargets::IsDamageable(collision.transform->root()->gameObject())) return Stick(collision);
  // A mine lying on the ground must not burst on it; UpdateMine decides when it goes off.
  if (kind == ProjectileKind::Mine) return;
  HandleHit(collision.collider);
}

void WeaponProjectile::Stick(const Collision& collision) {
  if (collision.contacts.empty()) return;
  const ContactPoint& contact = collision.contacts.front();
  // A hopper settles only on ground sloping no more than 30 degrees; off a steeper face it keeps
  // moving and may land elsewhere.
  if (model->kind == ProjectileKind::Hopper && Vector3::Angle(contact.normal, Vector3::up) > kFloorMineSlope) return;
  if (isDeployed) return;
  isDeployed = true;
  cachedTransform->set_position(contact.point + contact.normal * kStickOffset);
  if (model->kind == ProjectileKind::Tripwire)
    cachedTransform->set_rotation(Quaternion::FromToRotation(Vector3::up, contact.normal));
  if (model->kind == ProjectileKind::Hopper)
    cachedTransform->set_rotation(Quaternion::FromToRotation(Vector3::up, Vector3::back));
  // Freezing the body keeps it there and tells UpdateStickyCharge and UpdateZapper to begin; the
  // surface's position is noted for SurfaceMoved.
  if (body) body->isKinematic = true;
  stuckTo = collision.transform;
  stuckToPosition = stuckTo ? stuckTo->position() : Vector3::zero;
  ShowStuck();
  SendStuckPosition();
}

void WeaponProjectile::SendStuckPosition() {
  if (!InMatch() || !isMine || !networkView) return;
  const Vector3 at = cachedTransform->position();
  networkView->RPC(&WeaponProjectile::SetStuckPosition, RpcTarget::Others, at.x, at.y, at.z);
}

void WeaponProjectile::OnTriggerEnter(Ref<Collider> other) {
  if (!other || ShouldIgnoreContact(other->gameObject())) return;
  const ProjectileKind kind = model->kind;
  const Ref<GameObject> root = other->transform()->root()->gameObject();
  const bool picky = kind == ProjectileKind::Sticky || kind == ProjectileKind::Pylon ||
                     kind == ProjectileKind::Tripwire || kind == ProjectileKind::Mine || kind == ProjectileKind::Hopper;
  if (picky && !ProjectileTargets::IsDamageable(root)) return;
  // A hopper clings to a player it may hurt and bursts two seconds later; anything else that takes
  // damage sets it off at once through HandleHit.
  if (kind == ProjectileKind::Hopper && !isStuckToPlayer) {
    const Ref<PlayerDamageReceiver> receiver = root->GetComponent<PlayerDamageReceiver>();
    if (receiver && receiver->player && receiver->CanBeHitBy(PlayerController::Local()))
      StickToPlayer(receiver->player);
  }
  if (isStuckToPlayer) return;
  HandleHit(other);
}

void WeaponProjectile::HandleHit(const Ref<Collider>& struck) {
  const Ref<GameObject> object = struck->gameObject();
  const Ref<Transform> root = object->transform()->root();
  const ProjectileKind kind = model->kind;
  if (kind == ProjectileKind::Bouncing || kind == ProjectileKind::Chain) {
    const Ref<NetworkedDeployable> gadget =
        object->CompareTag(TargetTags::kDeployable) ? object->GetComponent<NetworkedDeployable>() : nullptr;
    // On a special target or a shield wall a bouncing shot or chain bursts at once instead of
    // bouncing or leaping on.
    const bool special = root->gameObject()->CompareTag(kSpecialTargetTag) ||
                         (gadget && gadget->get_Kind() == DeployableKind::ShieldWall);
    if (special) {
      StartCoroutine(ExplodeRoutine(struck));
      return;
    }
    if (kind == ProjectileKind::Bouncing || !MatchSceneInitializer::IsEnemyOf(root)) return;
    chainTarget = root;
    chainTimer = chainInterval;
    bounceCount += 1;
    if (bounceCount > model->maxBounces) {
      StartCoroutine(ExplodeRoutine(nullptr));
    } else {
      StartCoroutine(HitRoutine(nullptr));
    }
    return;
  }
  if (kind == ProjectileKind::Skewer) {
    // A skewer hurts what it meets and flies on, without a burst.
    StartCoroutine(HitRoutine(struck));
    return;
  }
  const bool anchored = kind == ProjectileKind::Sticky || kind == ProjectileKind::Pylon ||
                        kind == ProjectileKind::Tripwire || kind == ProjectileKind::Mine;
  // Once at rest these go off by their own update, not by contact.
  if (anchored && body && body->isKinematic) return;
  StartCoroutine(ExplodeRoutine(struck));
}

void WeaponProjectile::StickToPlayer(Ref<PlayerController> player) {
  // The running fuse and hop are replaced by a fuse of two seconds, set before the checks so that
  // the burst comes even if the clinging fails.
  CancelInvoke(&WeaponProjectile::Detonate);
  CancelInvoke(&WeaponProjectile::PopUp);
  Invoke(&WeaponProjectile::Detonate, kStuckFuse);
  if (!model || !player || !player->myTransform) return;
  if (body) body->isKinematic = true;
  isStuckToPlayer = true;
  cachedTransform->SetParent(player->myTransform, true);
  ShowStuck();
  if (!InMatch() || !isMine || !networkView || !player->networkIdentity) return;
  // Sent relative to the player, who moves and may stand elsewhere on another machine.
  const Vector3 local = cachedTransform->localPosition();
  networkView->RPC(&WeaponProjectile::StickToPlayerById, RpcTarget::Others, player->networkIdentity->get_Id(), local.x,
                   local.y, local.z);
}

void WeaponProjectile::StickToPlayerById(int id, float x, float y, float z) {
  // Only the projectile's own thrower may say whom it clings to.
  if (InMatch() && (isMine || !networkView || Multiplayer::CurrentMessage().sender.ID != networkView->ownerId()))
    return;
  // Stops FollowNetworkPosition, which would pull the projectile away from the player it is now
  // attached to.
  isActive = false;
  if (const Ref<Collider> own = GetComponent<Collider>()) own->set_enabled(false);
  const auto found = std::ranges::find_if(MatchSceneInitializer::players, [id](const Ref<PlayerController>& player) {
    return player && player->networkIdentity && player->networkIdentity->get_Id() == id;
  });
  if (found == MatchSceneInitializer::players.end()) return;
  const Ref<PlayerController> player = *found;
  if (!player->myTransform) return;
  // The one it clings to feels it lift him.
  if (player == PlayerController::Local()) player->statuses->ApplyStatusLocal(StatusKind::Lifted, 1);
  cachedTransform->SetParent(player->myTransform, false);
  cachedTransform->set_localPosition({x, y, z});
  ShowStuck();
}

void WeaponProjectile::ShowStuck() {
  if (!model) return;
  if (model->flightVisual) model->flightVisual->SetActive(false);
  if (model->stuckVisual) model->stuckVisual->SetActive(true);
  if (const Ref<Animation> animation = model->GetComponent<Animation>()) animation->Play(kStickClip);
}

void WeaponProjectile::SetStuckPosition(float x, float y, float z) {
  if (!IsFromOwner()) return;
  cachedTransform->set_position({x, y, z});
  ShowStuck();
}

// The owner writes position and rotation, and the reader must take them in the same order. The
// rotation applies at once; the position only becomes the goal for FollowNetworkPosition, except
// the first one, which places the copy directly.
void WeaponProjectile::OnSerializeView(NetworkStream& stream, const MessageInfo&) {
  if (stream.isWriting()) {
    // Until it is thrown or launched there is nothing to follow: a projectile in hand rides on its thrower's hand.
    if (!isActive) return;
    Vector3 position = cachedTransform->position();
    Quaternion rotation = cachedTransform->rotation();
    stream.Serialize(position);
    stream.Serialize(rotation);
    return;
  }
  Vector3 position;
  Quaternion rotation;
  stream.Serialize(position);
  stream.Serialize(rotation);
  networkPosition = position;
  cachedTransform->set_rotation(rotation);
  if (std::exchange(firstSync, false)) cachedTransform->set_position(position);
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr int kMostMessagesForEffects = 5;
constexpr float kPushedShare = 0.01f;
constexpr int kTaggingWeaponId = 10;

}  // namespace

float WeaponProjectile::GetFalloff(Vector3 point) const {
  if (blastRadius <= 0) return 1;
  return CombatRules::Get().BlastShare((point - cachedTransform->position()).sqrMagnitude(), blastRadius);
}

void WeaponProjectile::Detonate() {
  StartCoroutine(ExplodeRoutine(nullptr));
}

// Hurts whatever the projectile has reached, and may run several times in one flight: a skewer or
// chain starts it at each hit, a bursting projectile through ExplodeRoutine.
Routine WeaponProjectile::HitRoutine(Ref<Collider> struck) {
  // Damage is dealt by the thrower's machine alone; in a match it also needs his network player,
  // whose identity ApplyDamageTo sends along.
  if (InMatch() && (!ItemManager::sharedManager || !ItemManager::sharedManager->myNetworkPlayer || !isMine)) co_return;
  while (!model)
    co_await NextFrame();
  const Ref<GameObject> object = struck ? struck->gameObject() : nullptr;
  const Ref<Transform> root = object ? object->transform()->root() : nullptr;
  if (model->weaponId == kTaggingWeaponId) {
    if (object) TagNearestPlayer(object->transform());
    co_return;
  }
  if (model->kind == ProjectileKind::Chain) SendEffect();
  if (model->kind == ProjectileKind::Curse) {
    if (object) AfflictNearestEnemy(object->transform());
    co_return;
  }

  const Vector3 centre = cachedTransform->position();
  const bool area = ProjectileKinds::IsAreaKind(model->kind);
  for (const Ref<Transform>& candidate : TargetScan::EnumerateTargets(PlayerController::Local(), InMatch(), true)) {
    if (!candidate) continue;
    // chainTarget, not struck, names the chain's victim, since a chain's leaps call this with a
    // null collider.
    if (model->kind == ProjectileKind::Chain) {
      if (candidate == chainTarget) ApplyDamageTo(candidate, false);
    } else if (area) {
      if (ProjectileTargets::IsWithinRange(candidate->position(), centre, blastRadius)) ApplyDamageTo(candidate, false);
    } else if (candidate == root) {
      const bool head = model->kind != ProjectileKind::Pylon &&
                        (root->name() == TargetTags::kHeadName || struck.As<SphereCollider>());
      ApplyDamageTo(candidate, head);
    }
  }
}

// Multiplies the factors that apply and passes the result on with the weapon's name, the kind of
// hit and the thrower's network id. A head shot with a factor of 1.5 and an aura of 1.2 turns a
// hitDamage of 50 into 90.
void WeaponProjectile::ApplyDamageTo(const Ref<Transform>& target, bool headShot) {
  const Ref<IDamageable> receiver = target->GetComponent<IDamageable>();
  if (!receiver) return;
  const Ref<PlayerController> local = PlayerController::Local();
  if (MatchNetworkPlayer::OnPeacefulMap()) {
    // The peaceful map hurts nobody; a toy that says so tells the struck player who got him.
    const Ref<PlayerDamageReceiver> struck = receiver.As<PlayerDamageReceiver>();
    if (!weapon || !weapon->announcesHits || !struck || !local) return;
    const Ref<PlayerController> victim = struck->player;
    if (!victim || victim == local || victim->mounts->mounted || !victim->appearance || !local->appearance) return;
    const Ref<ItemPrefab> held = ItemManager::sharedManager->get_ItemInHand();
    victim->feed->SendEventMessage(local->appearance->nickname, held ? held->hitEventTerm : weapon->hitEventTerm,
                                   victim->appearance->nickname);
    return;
  }
  // A projectile's head shot takes the worn items' bonus whether or not its weapon's damage is fixed.
  float factor = headShot ? DamageDealer::HeadShotFactor(weapon ? weapon->weaponCategory : 0, false) : 1;
  if (ProjectileKinds::IsAreaKind(model->kind)) factor *= GetFalloff(target->position());
  if (model->kind == ProjectileKind::Chain) {
    factor *= CombatRules::Get().ChainHitFactor(bounceFactorIndex);
    bounceFactorIndex += 1;
  }
  if (local && target == local->myTransform) factor *= EquippedItems::GetBlastDamageFactor();
  const float buff = local ? local->damageDealer->get_AuraDamageFactor() : 1;
  // Held throwables are reported under the name without its level suffix; a launched weapon's name
  // goes out as it is.
  const std::string name =
      ProjectileKinds::IsHeldThrowable(weaponName) ? UpgradeCatalogue::StripLevelSuffix(weaponName) : weaponName;
  const HitKind kind = headShot ? HitKind::HeadShot : model->hitKind;
  if (!owner) return;
  const Ref<MatchNetworkPlayer> network =
      ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
  const Ref<NetworkIdentity> identity = network ? network->GetComponent<NetworkIdentity>() : nullptr;
  receiver->ApplyDamage(owner->damageComponent, kind, model->weaponId, name, identity ? identity->get_Id() : 0,
                        hitDamage * factor * buff);
  // Effect strength and healing ignore the factors above: a hitDamage of 50 and a drainFactor of
  // 0.1 heal 5, however far off the blast was.
  if (weapon && weapon->appliesStatusEffect && local)
    local->damageDealer->QueueWeaponEffect(target->gameObject(), weapon, hitDamage);
  if (weapon && weapon->drainsHealth && receiver->IsLiving() && local)
    local->vitals->Heal(hitDamage * weapon->drainFactor);
}

void WeaponProjectile::TagNearestPlayer(const Ref<Transform>& struck) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local) return;
  Ref<PlayerController> target;
  // A struck player is tagged himself; otherwise the nearest other player within blastRadius is,
  // friend or enemy.
  if (struck && struck->gameObject()->CompareTag(TargetTags::kPlayer)) {
    if (const Ref<PlayerAppearance> appearance = struck->GetComponent<PlayerAppearance>()) target = appearance->player;
  } else {
    target = ProjectileTargets::NearestPlayer(cachedTransform->position(), blastRadius, local, false);
  }
  if (target) local->killCredit->ReportTag(target);
}

void WeaponProjectile::AfflictNearestEnemy(const Ref<Transform>& struck) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local) return;
  Ref<PlayerController> target;
  if (struck && struck->gameObject()->CompareTag(TargetTags::kPlayer) && MatchSceneInitializer::IsEnemyOf(struck)) {
    const Ref<PlayerAppearance> appearance = struck->GetComponent<PlayerAppearance>();
    if (appearance) target = appearance->player;
  }
  // Reached also when the struck player was on the thrower's side, so the mark goes to the nearest
  // enemy instead.
  if (!target) target = ProjectileTargets::NearestPlayer(cachedTransform->position(), blastRadius, local, true);
  if (!target) return;
  // The catalogue's record says how long the mark stays on the hit player. A launched weapon has none: its own slow
  // length serves.
  const auto& records = UpgradeCatalogue::get_RecordByTag();
  const auto found = records.find(weaponName);
  float seconds = 0;
  if (found != records.end() && found->second) {
    seconds = found->second->get_EffectSeconds();
  } else if (weapon) {
    seconds = weapon->hitEffectDuration;
  }
  if (seconds <= 0) return;
  target->statuses->ApplyStatusRpc(StatusKind::Shielded, seconds);
}

// Bursts once, in a fixed order: callback, damage, message to the others, then the local burst.
// The last step resets the projectile, so nothing that needs its model or position may come after
// it.
Routine WeaponProjectile::ExplodeRoutine(Ref<Collider> struck) {
  if (hasExploded) co_return;
  hasExploded = true;
  if (onExplode) std::exchange(onExplode, nullptr)();
  co_await StartCoroutine(HitRoutine(struck));
  const Vector3 at = cachedTransform->position();
  if (InMatch() && networkView)
    networkView->RPC(&WeaponProjectile::ExplodeAt, RpcTarget::Others, effectName, at.x, at.y, at.z);
  ExplodeAt(effectName, at.x, at.y, at.z);
}

void WeaponProjectile::ExplodeAt(const std::string& name, float x, float y, float z) {
  if (!IsFromOwner()) return;
  // A projectile stuck to a player is his child and must be let go before it is parked.
  cachedTransform->SetParent(nullptr, true);
  cachedTransform->set_position({x, y, z});
  if (RoomNetwork::dispatchedMessageCount() <= kMostMessagesForEffects && model && model->kind != ProjectileKind::Chain)
    PlayBlast(name);
  ReturnToPool();
}

void WeaponProjectile::PlayBlast(const std::string& name) {
  ShowEffect(name);
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local || !local->myTransform) return;
  // The offset points from the blast to the player, so the push drives him away from it.
  const Vector3 offset = local->myTransform->position() - cachedTransform->position();
  const float distance = offset.sqrMagnitude();
  if (distance >= pushRadius * pushRadius) return;
  Ref<ImpactMover> mover = local->myTransform->GetComponent<ImpactMover>();
  if (!mover) mover = local->myTransform->GetComponentInChildren<ImpactMover>();
  if (!mover) return;
  const float reach = pushRadius > 0 ? std::sqrt(distance / (pushRadius * pushRadius)) : 100;
  const float share = std::max(0.f, 1 - reach);
  // On the thrower's machine the local player is the thrower himself, hence his own strength;
  // elsewhere the one for others serves.
  const bool own = !InMatch() || isMine;
  mover->AddImpact(offset, share * (own ? pushStrengthOwn : pushStrengthOthers));
  if (share > kPushedShare && own) local->thrownByBlast = true;
}

// Shows the named effect where the projectile is, so it must run before ResetState clears the
// model and parks the projectile.
void WeaponProjectile::ShowEffect(const std::string& name) {
  if (!model || !IsFromOwner()) return;
  // The name may come from a peer: only a plain effect name reaches the catalogue.
  const bool plain =
      !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  if (!plain) return;
  const Ref<GameObject> effect = ModelCatalogue::LoadModel(kEffectFolder + name);
  if (!effect) return;
  effect->transform()->set_position(cachedTransform->position());
  if (model->kind == ProjectileKind::Vortex) {
    if (const Ref<RangeFalloff> pull = effect->GetComponent<RangeFalloff>()) pull->owner = owner;
  }
  // From here the effect is given damage to deal, and only one copy may deal it.
  if (InMatch() && !isMine) return;
  const Ref<PeriodicAreaDamage> area = effect->GetComponent<PeriodicAreaDamage>();
  if (!area) return;
  switch (model->kind) {
    case ProjectileKind::Gas:
      // Both amounts shrink by damageFactor: at the default 0.2 a hitDamage of 50 is passed as 10.
      area->Init(weaponName, model->hitKind, model->weaponId, splashDamage * model->damageFactor,
                 model->damageFactor * hitDamage, model->range, model->interval);
      break;
    case ProjectileKind::Napalm:
      area->InitFromWeapon(weapon, splashDamage, hitDamage, model->range, model->interval);
      break;
    case ProjectileKind::Storm:
      area->InitFromWeaponOnly(weapon);
      break;
    default:
      break;
  }
}

void WeaponProjectile::SendEffect() {
  if (!InMatch()) {
    ShowEffect(effectName);
  } else if (isMine && networkView) {
    // Goes to all players, this one included, so no local call is needed.
    networkView->RPC(&WeaponProjectile::ShowEffect, RpcTarget::All, effectName);
  }
}

}  // namespace quenzo
