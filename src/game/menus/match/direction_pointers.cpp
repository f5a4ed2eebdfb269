/*
 * Points arrows on a ring at registered targets around the local player. A target registers
 * itself, takes an arrow of its own kind from a pool and keeps it until it is removed, even while
 * out of range. Each frame every active arrow is tested for range, hidden or shown, and then
 * placed and turned by the angle between the camera's direction and the target. An arrow is either
 * in `activePointers` or in the pool of its kind, and goes back to that pool on release.
 */
#include "game/menus/match/direction_pointers.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "game/core/flow/coroutine_host.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/hud/target_marker.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

QUENZO_REGISTER(DirectionPointers);
QUENZO_REGISTER(PointerTarget);
QUENZO_REGISTER(LiveFlag);

void PointerKindSettings::Describe(Schema<PointerKindSettings>& schema) {
  schema.Field("kind", &PointerKindSettings::kind)
      .Field("range", &PointerKindSettings::range)
      .Field("radius", &PointerKindSettings::radius)
      .Field("onlyOutOfView", &PointerKindSettings::onlyOutOfView);
}

void DirectionPointers::Describe(Schema<DirectionPointers>& schema) {
  schema.Field("kindSettings", &DirectionPointers::kindSettings);
}

// The first one stays the only one.
void DirectionPointers::Awake() {
  if (Instance) return;
  Instance = this;
  activePointers.clear();
  pools.clear();
  // Inactive children are collected too, since an arrow waiting in the pool may be hidden.
  for (const Ref<TargetMarker>& pointer : GetComponentsInChildren<TargetMarker>(true))
    pools[pointer->kind].push_back(pointer);
}

void DirectionPointers::OnDisable() {
  // Iterates over a copy, because Release erases from `activePointers`.
  for (const Ref<TargetMarker>& pointer : std::vector(activePointers))
    Release(pointer);
}

// A target that already has an arrow gets no second one. If its kind has no free arrow the call
// does nothing, and the target is not remembered for later.
void DirectionPointers::AddTarget(const Ref<PointerTarget>& target) {
  if (!target) return;
  for (const Ref<TargetMarker>& pointer : activePointers) {
    if (pointer && pointer->target == target) return;
  }
  const auto pool = pools.find(target->get_Kind());
  if (pool == pools.end() || pool->second.empty()) return;
  // Arrows leave at the front and return at the back, so the one idle longest is used next.
  const Ref<TargetMarker> pointer = pool->second.front();
  pool->second.pop_front();
  activePointers.push_back(pointer);
  pointer->Show(target);
}

void DirectionPointers::RemoveTarget(const Ref<PointerTarget>& target) {
  const auto found = std::ranges::find_if(
      activePointers, [&](const Ref<TargetMarker>& pointer) { return pointer && pointer->target == target; });
  if (found == activePointers.end()) return;
  // Copied out of the list first, because the iterator is no longer valid after the erase and the
  // arrow still has to go to its pool.
  const Ref<TargetMarker> pointer = *found;
  pointer->target = nullptr;
  pointer->outOfRange = false;
  pointer->Hide();
  activePointers.erase(found);
  pools[pointer->kind].push_back(pointer);
}

void DirectionPointers::Release(const Ref<TargetMarker>& pointer) {
  if (!pointer) return;
  pointer->target = nullptr;
  pointer->outOfRange = false;
  pointer->Hide();
  const auto found = std::ranges::find(activePointers, pointer);
  // An arrow that was not active is cleared and hidden but not pooled, which keeps it from
  // entering the pool twice.
  if (found == activePointers.end()) return;
  activePointers.erase(found);
  pools[pointer->kind].push_back(pointer);
}

const PointerKindSettings* DirectionPointers::SettingsOf(PointerKind kind) const {
  const auto found = std::ranges::find(kindSettings, kind, &PointerKindSettings::kind);
  return found == kindSettings.end() ? nullptr : &*found;
}

// A kind without settings is never in range, so its arrows stay hidden.
bool DirectionPointers::IsInRange(const Ref<PointerTarget>& target) const {
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player || !target) return false;
  const PointerKindSettings* settings = SettingsOf(target->get_Kind());
  if (!settings) return false;
  // This is the squared distance, compared with the squared range to avoid a root. With a range of
  // 10, an offset of (6, 0, 8) gives 100 against 100 and is just out of range.
  const float distance = (player->myTransform->position() - target->transform()->position()).sqrMagnitude();
  return distance < settings->range * settings->range;
}

// The cross product's upward part gives the sideways share and the dot product the forward share.
// For a camera facing (0, 0, 1) and a target one unit along x these are 1 and 0, so the result is
// 90 degrees.
float DirectionPointers::SignedAngle(const Ref<Transform>& camera, Vector3 target) {
  const Vector3 axis = Vector3::up;
  const Vector3 forward = camera->forward();
  const Vector3 toTarget = target - camera->position();
  const float y = Vector3::Dot(axis, Vector3::Cross(forward, toTarget));
  const float x = Vector3::Dot(forward, toTarget);
  return std::atan2(y, x) * 57.29578f;
}

void DirectionPointers::Update() {
  if (!ItemManager::sharedManager) return;
  const size_t count = activePointers.size();
  // Arrows added during the pass wait for the next frame, and the second bound keeps the index
  // valid should the list shrink.
  for (size_t i = 0; i < count && i < activePointers.size(); ++i)
    UpdatePointer(activePointers[i]);
}

void DirectionPointers::UpdatePointer(const Ref<TargetMarker>& pointer) {
  if (!pointer) return;
  const Ref<PointerTarget> target = pointer->target.As<PointerTarget>();
  // Also taken when the target or the local player is gone. The arrow is hidden once, on the
  // change to out of range, and stays bound to its target.
  if (!IsInRange(target)) {
    if (!pointer->outOfRange) pointer->Hide();
    pointer->outOfRange = true;
    return;
  }
  // Clears the flag and shows the arrow again only on the frame the target comes back into range.
  if (std::exchange(pointer->outOfRange, false)) pointer->Show(target);
  if (!cachedCamera) cachedCamera = Camera::main();
  if (!cachedCamera) return;
  // Cannot be null here: IsInRange has found settings for the target's kind, and AddTarget took
  // the arrow from the pool of that same kind.
  const PointerKindSettings* settings = SettingsOf(pointer->kind);
  if (settings->onlyOutOfView) {
    const Vector3 seen = cachedCamera->WorldToViewportPoint(target->transform()->position());
    // Within the view's width the player has only to look up or down, or to walk on: no turn to point at.
    const bool inView = seen.z > 0 && seen.x > 0 && seen.x < 1;
    const Ref<GameObject> arrow = pointer->gameObject();
    if (inView) {
      if (arrow->activeSelf()) arrow->SetActive(false);
      return;
    }
    // The arrow was switched off while the target was in view, so it is shown again before being
    // placed.
    if (!arrow->activeSelf()) pointer->Show(target);
  }
  const float angle = SignedAngle(cachedCamera->transform(), target->transform()->position());
  const float radius = settings->radius;
  // An arrow for a target that the player must turn to stands at the side of the ring, and lower as the target lies
  // further behind, down to the bottom: the ring's top is where the weapons and the hints stand.
  const float ring = settings->onlyOutOfView ? std::copysign(std::clamp(std::abs(angle), 90.f, 180.f), angle) : angle;
  // Sine gives x and cosine gives y, so 0 degrees is the top of the ring and positive angles run
  // to the right. With `onlyOutOfView`, an angle of 30 is placed at 90: a radius of 200 puts the
  // arrow at (200, 0).
  const float radians = ring * 0.017453292f;
  const Ref<Transform> place = pointer->transform();
  place->set_localPosition({radius * std::sin(radians), radius * std::cos(radians), place->position().z});
  // The turn uses the true angle, not the clamped one, so the arrow still shows the real
  // direction.
  place->set_localEulerAngles({0, 0, -angle});
}

// ---- Targets ----

void PointerTarget::Describe(Schema<PointerTarget>& schema) {
  schema.Field("kind", &PointerTarget::kind);
}

void LiveFlag::Describe(Schema<LiveFlag>& schema) {
  schema.Field("live", &LiveFlag::live);
}

void PointerTarget::Register(const Ref<PointerTarget>& target) {
  if (DirectionPointers::Instance) DirectionPointers::Instance->AddTarget(target);
}

void PointerTarget::Unregister(const Ref<PointerTarget>& target) {
  if (DirectionPointers::Instance) DirectionPointers::Instance->RemoveTarget(target);
}

// The target may be destroyed before the pointers exist, so the reference is tested again when the
// wait ends.
void PointerTarget::RegisterWhenReady(const Ref<PointerTarget>& target) {
  static const std::function<bool()> ready = [] { return DirectionPointers::IsReady(); };
  CoroutineHost::InvokeWhen(ready, [target] {
    if (target) Register(target);
  });
}

void PointerTarget::Start() {
  if (kind == PointerKind::Nearby) RegisterWhenReady(this);
  if (kind == PointerKind::WhileLive) StartCoroutine(&PointerTarget::FollowLiveFlag);
}

bool PointerTarget::IsLive() {
  // The component is looked up until found and then kept. A root without a LiveFlag counts as not
  // live.
  if (!liveFlagSource) liveFlagSource = transform()->root()->GetComponent<LiveFlag>();
  const Ref<LiveFlag> flag = liveFlagSource.As<LiveFlag>();
  return flag && flag->live;
}

// Registers once the root is live, and lets go for good when it is no longer.
Routine PointerTarget::FollowLiveFlag() {
  while (!IsLive())
    co_await NextFrame();
  RegisterWhenReady(this);
  while (IsLive())
    co_await NextFrame();
  Unregister(this);
}

// Removing a target that holds no arrow does nothing, so this may follow the Unregister in
// FollowLiveFlag.
void PointerTarget::OnDestroy() {
  Unregister(this);
}

}  // namespace quenzo
