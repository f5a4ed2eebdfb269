// A projectile's life from its owner's launch to its return to the pool.
#include "game/match/projectiles/weapon_projectile.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/animation.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/definitions/rules/combat_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_vitals.h"
#include "game/match/projectiles/projectile_pool.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_type.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/levels/experience_controller.h"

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
  return MatchType::Current().IsMultiplayer;
}

}  // namespace

QUENZO_REGISTER(ProjectileModel);
QUENZO_REGISTER(WeaponProjectile);

void ProjectileModel::Describe(Schema<ProjectileModel>& schema) {
  schema.Field("kind", &ProjectileModel::kind)
      .Field("weaponId", &ProjectileModel::weaponId)
      .Field("hitKind", &ProjectileModel::hitKind)
      .Field("fuseTime", &ProjectileModel::fuseTime)
      .Field("launchForce", &ProjectileModel::launchForce)
      .Field("flightVisual", &ProjectileModel::flightVisual)
      .Field("flightRenderer", &ProjectileModel::flightRenderer)
      .Field("deployEffect", &ProjectileModel::deployEffect)
      .Field("deployObject", &ProjectileModel::deployObject)
      .Field("colliderSize", &ProjectileModel::colliderSize)
      .Field("colliderCenter", &ProjectileModel::colliderCenter)
      .Field("speed", &ProjectileModel::speed)
      .Field("range", &ProjectileModel::range)
      .Field("interval", &ProjectileModel::interval)
      .Field("damageFactor", &ProjectileModel::damageFactor)
      .Field("stuckVisual", &ProjectileModel::stuckVisual)
      .Field("maxBounces", &ProjectileModel::maxBounces)
      .Field("chainRange", &ProjectileModel::chainRange)
      .Field("chargeScaleMin", &ProjectileModel::chargeScaleMin)
      .Field("chargeScaleMax", &ProjectileModel::chargeScaleMax);
}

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

bool WeaponProjectile::IsAreaKind(ProjectileKind kind) {
  using enum ProjectileKind;
  static constexpr std::array kinds = {Rocket, Plasma,      Guided, Grenade,  Ghost, Shell, Homing, Sticky,
                                       Orb,    BulletBlast, Gas,    Tripwire, Mine,  Curse, Hopper, Critter};
  return std::ranges::count(kinds, kind) > 0;
}

bool WeaponProjectile::IsHeavyKind(ProjectileKind kind) {
  using enum ProjectileKind;
  static constexpr std::array kinds = {Grenade, Shell, Sticky, Pylon, Tripwire, Mine, Curse, Hopper};
  return std::ranges::count(kinds, kind) > 0;
}

bool WeaponProjectile::IsKnownWeaponName(const std::string& name) {
  if (name.empty()) return false;
  const bool plain = std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  if (!plain) return false;
  const std::string folder =
      IsHeldThrowable(name) ? ResourcePaths::ItemPrefabFolder : ResourcePaths::get_ItemResourceFolder();
  return Resources::Exists(folder + name, "prefab");
}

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

void WeaponProjectile::ResolveOwner() {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!InMatch() || isMine) {
    owner = local;
    return;
  }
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
  weaponName = name;
  pushRadius = radius;
  charge = chargeReached;
  const Vector3 at = cachedTransform->position();
  if (!InMatch()) {
    Configure(name, radius, at.x, at.y, at.z, chargeReached);
  } else if (isMine && networkView) {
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

bool WeaponProjectile::IsFromOwner() const {
  return !InMatch() || !networkView || Multiplayer::CurrentMessage().sender.ID == networkView->ownerId();
}

void WeaponProjectile::Configure(const std::string& name, float radius, float x, float y, float z,
                                 float chargeReached) {
  if (!IsFromOwner()) return;
  // The name comes from a peer, and becomes a resource path: only a weapon's own name may.
  if (!IsKnownWeaponName(name)) {
    Log::Warning("A projectile was set up for an unknown weapon '{}'", name);
    return;
  }
  const std::string folder =
      IsHeldThrowable(name) ? ResourcePaths::ItemPrefabFolder : ResourcePaths::get_ItemResourceFolder();
  const Ref<GameObject> prefab = Resources::Load<GameObject>(folder + name);
  weapon = prefab ? prefab->GetComponent<ItemPrefab>() : nullptr;
  if (!weapon) return;

  effectName = weapon->weaponName.empty() ? name : weapon->weaponName;
  pushStrengthOthers = weapon->blastPushOnOthers;
  modelId = weapon->projectileTimer;
  StartCoroutine(&WeaponProjectile::LoadModelRoutine, modelId);
  if (body) body->isKinematic = IsHeldThrowable(name);

  if (!isMine) {
    cachedTransform->set_position({x, y, z});
    charge = chargeReached;
    weaponName = name;
    pushRadius = radius;
    StartCoroutine(&WeaponProjectile::SetupRoutine);
    return;
  }
  if (!IsHeldThrowable(name)) ComputeLaunchedDamage();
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

void WeaponProjectile::ComputeLaunchedDamage() {
  const float bonus = owner ? owner->damageDealer->get_BonusFactor() : 0;
  int tier = ExperienceController::Instance ? ExperienceController::GetTierFromLiveLevel()
                                            : static_cast<int>(ExperienceController::tierThresholds().size()) - 1;
  if (owner) tier = owner->vitals->armour.ClampToRoomTier(tier);
  // The worn items' bonus for the weapon's kind adds to the blast as it does to a bullet.
  splashDamage = static_cast<float>(weapon->GetProjectileDamage()) *
                 (1 + bonus + EquippedItems::GetCategoryDamageBonus(weapon->weaponCategory - 1));
  hitDamage = LaunchedHitDamage(weapon->GetStoredLevels(), tier);
}

float WeaponProjectile::LaunchedHitDamage(const std::vector<float>& levels, int tier) {
  if (levels.empty()) return 0;
  // Beyond the list's levels, or with no level known, the weapon's first value holds.
  const bool ranked =
      ExperienceController::Instance && ExperienceController::GetTierFromLiveLevel() < std::ssize(levels);
  return ranked ? levels.at(std::clamp(tier, 0, static_cast<int>(levels.size()) - 1)) : levels.front();
}

void WeaponProjectile::ShowModel(int number) {
  modelId = number;
  StartCoroutine(&WeaponProjectile::LoadModelRoutine, number);
}

Routine WeaponProjectile::LoadModelRoutine(int number) {
  const std::string key = std::to_string(number);
  if (const auto found = loadedModels.find(key); found != loadedModels.end() && found->second) {
    model = found->second;
    model->gameObject()->SetActive(true);
    co_return;
  }
  const ResourceRequest<GameObject> request = Resources::LoadAsync<GameObject>(kModelFolder + key);
  co_await request;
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

Routine WeaponProjectile::SetupRoutine() {
  while (!model)
    co_await NextFrame();
  hasExploded = false;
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
    if (IsHeavyKind(model->kind) && body) body->useGravity = true;
  }
  if (model->kind == ProjectileKind::Orb) {
    const float factor = Mathf::Lerp(model->chargeScaleMin, model->chargeScaleMax, std::clamp(charge, 0.f, 1.f));
    model->transform()->set_localScale(Vector3::one * factor);
    if (const Ref<BoxCollider> box = GetComponent<BoxCollider>()) box->set_size(box->size() * factor);
  }
  if (!IsHeldThrowable(weaponName)) {
    BeginFlight();
    co_return;
  }
  if (isMine) PlayerController::SetLayerRecursively(gameObject(), kHeldLayer);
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

void WeaponProjectile::BeginFlight() {
  cachedTransform->SetParent(nullptr, true);
  isActive = true;
  StartCoroutine(&WeaponProjectile::ActivateRoutine);
}

Routine WeaponProjectile::ActivateRoutine() {
  while (!model)
    co_await NextFrame();
  if (model->flightRenderer) model->flightRenderer->set_enabled(true);
  if (model->kind != ProjectileKind::Hopper && model->flightVisual) model->flightVisual->SetActive(true);
  if (isMine) {
    PlayerController::SetLayerRecursively(gameObject(), LayerMask::NameToLayer(kLayer));
    float fuse = model->fuseTime;
    if (MatchType::Current().OnPeacefulMap && (modelId == kConfettiToyModel || modelId == kFireworkToyModel))
      fuse = kPeacefulFuse;
    Invoke(&WeaponProjectile::Detonate, fuse);
    if (model->kind == ProjectileKind::Hopper)
      Invoke(&WeaponProjectile::PopUp, std::max(0.f, fuse - CombatRules::Get().hopperPopUpLeadSeconds));
  }
  const Ref<Animation> animation = model->GetComponent<Animation>();
  if (model->kind == ProjectileKind::Drone) {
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
  hoverAnchor = cachedTransform->position();
  RaycastHit hit;
  if (Physics::Raycast(hoverAnchor, Vector3::down, hit, 10000, PlayerController::HitLayerMask()) &&
      hit.distance < kDroneGroundReach) {
    hoverAnchor = hit.point + Vector3::up * kDroneHoverHeight;
  }
}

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

void WeaponProjectile::ReturnToPool() {
  if (isMine) {
    CancelInvoke(&WeaponProjectile::Detonate);
    CancelInvoke(&WeaponProjectile::PopUp);
    ProjectilePool::Return(gameObject());
  }
  ResetState();
}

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
