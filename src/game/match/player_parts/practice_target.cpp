#include "game/match/player_parts/practice_target.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_support.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {

QUENZO_REGISTER(PracticeTarget);

namespace {

constexpr char kFallClip[] = "Down";
constexpr char kRiseClip[] = "Up";
// It can be hit again once this much of its rise has played.
constexpr float kRiseShare = 0.55f;
constexpr float kFlashSeconds = 0.125f;
constexpr float kBurstSeconds = 2;

}  // namespace

void PracticeTarget::Describe(Schema<PracticeTarget>& schema) {
  schema.Field("health", &PracticeTarget::health)
      .Field("targetType", &PracticeTarget::targetType)
      .Field("weaponTier", &PracticeTarget::weaponTier)
      .Field("downTime", &PracticeTarget::downTime)
      .Field("cycleInterval", &PracticeTarget::cycleInterval)
      .Field("autoCycle", &PracticeTarget::autoCycle)
      .Field("keepStill", &PracticeTarget::keepStill)
      .Field("colliders", &PracticeTarget::colliders)
      .Field("renderer", &PracticeTarget::renderer)
      .Field("weaponPoint", &PracticeTarget::weaponPoint)
      .Field("upPart", &PracticeTarget::upPart)
      .Field("soundPart", &PracticeTarget::soundPart)
      .Field("burstSource", &PracticeTarget::burstSource)
      .Field("hitSound", &PracticeTarget::hitSound)
      .Field("fallSound", &PracticeTarget::fallSound)
      .Field("riseSound", &PracticeTarget::riseSound);
}

void PracticeTarget::Start() {
  animation = GetComponent<Animation>();
  if (renderer) baseTexture = renderer->material()->mainTexture;
  if (targetType != kAuthored) health = At(PlayerExperience::maxHealthByLevel(), HealthLevel());
  if (const std::string tag = weaponTier == 0 ? "" : PickTierWeaponTag(weaponTier == 2); !tag.empty()) {
    AttachWeaponModel(tag);
    health += At(ItemCategoryTable::armourByTag(), tag);
  }
  maxHealth = health;
  nextFallTime = Time::time() + cycleInterval + ClipLength(kRiseClip);
  if (const Ref<SpawnedObjectHolder> range = SpawnedObjectHolder::instance) {
    range->shown.Add(this, &PracticeTarget::ShowParts);
    range->hidden.Add(this, &PracticeTarget::HideParts);
  }
}

int PracticeTarget::HealthLevel() const {
  const std::vector<int>& firstLevels = ExperienceController::tierThresholds();
  const int tier = ExperienceController::GetCurrentTier();
  const int first = At(firstLevels, tier);
  const int next = tier + 1 < std::ssize(firstLevels) ? firstLevels[tier + 1] : PlayerExperience::kMaxLevel;
  if (targetType == kMiddleOfTier) return Mathf::RoundToInt(static_cast<float>(first + next) * 0.5f);
  if (targetType == kStartOfTier) return first;
  return targetType == kEndOfTier ? next : 1;
}

std::string PracticeTarget::PickTierWeaponTag(bool top) {
  std::vector<std::string> tags = ItemCategoryTable::chainsByCategory().at(ItemCategory::kArmour).front();
  std::erase_if(tags, [](const std::string& tag) {
    return ItemCategoryTable::GetRequiredTier(tag) > ExperienceController::GetCurrentTier();
  });
  if (tags.empty()) return "";
  return top ? tags.back() : tags[std::max<int>(static_cast<int>(tags.size()) - 3, 0)];
}

void PracticeTarget::AttachWeaponModel(const std::string& itemTag) {
  const Ref<GameObject> prefab = ItemRegistry::LoadCategoryModel(itemTag, ItemCategory::kArmour);
  if (!prefab || !weaponPoint) return Log::Warning("A practice target cannot wear \"{}\"", itemTag);
  Instantiate(prefab, weaponPoint)->SetLayerRecursively(gameObject()->layer());
}

void PracticeTarget::Update() {
  if (autoCycle && !isDown && nextFallTime < Time::time()) {
    Fall();
    fellByCycle = true;
  }
  if (isDown && reviveTime < Time::time()) {
    if (!fellByCycle) health = maxHealth;
    StartCoroutine(&PracticeTarget::Revive);
  }
}

void PracticeTarget::ApplyDamage(Ref<IDamageable>, HitKind hitKind, int, const std::string&, int, float amount) {
  if (isDown) return;
  if (renderer) StartCoroutine(HitFlash(hitKind == HitKind::Poison));
  TakeHit(amount);
}

void PracticeTarget::TakeHit(float amount) {
  if (isDown) return;
  health -= amount;
  Play(hitSound);
  if (health <= 0) HandleDepleted();
}

void PracticeTarget::HandleDepleted() {
  if (!keepStill) return Fall();
  if (burstSource) {
    const Ref<GameObject> burst = Instantiate(burstSource, burstSource->transform()->position(), Quaternion::identity);
    if (const auto sound = burst->GetComponent<AudioSource>()) sound->set_enabled(SoundOptions::SoundEnabled);
    burst->SetActive(true);
    Destroy(burst, kBurstSeconds);
  }
  health = maxHealth;
  Burst.Raise();
}

void PracticeTarget::Fall() {
  Play(fallSound);
  isDown = true;
  fellByCycle = false;
  for (const Ref<Collider>& collider : colliders)
    collider->set_enabled(false);
  if (animation) animation->Play(kFallClip, PlayMode::StopAll);
  reviveTime = Time::time() + downTime;
  nextFallTime = Time::time() + cycleInterval + ClipLength(kRiseClip) + ClipLength(kFallClip);
}

Routine PracticeTarget::Revive() {
  Play(riseSound);
  isDown = false;
  if (!keepStill && animation) {
    animation->Play(kRiseClip, PlayMode::StopAll);
    co_await WaitForSeconds(kRiseShare * ClipLength(kRiseClip));
  }
  for (const Ref<Collider>& collider : colliders)
    collider->set_enabled(!isDown);
}

Routine PracticeTarget::HitFlash(bool alternate) {
  renderer->material()->mainTexture = alternate ? SkinsStore::GetSolidGreenTexture() : SkinsStore::GetSolidRedTexture();
  co_await WaitForSeconds(kFlashSeconds);
  renderer->material()->mainTexture = baseTexture;
}

void PracticeTarget::ShowParts() {
  player_support::Show(soundPart, SoundOptions::SoundEnabled);
  player_support::Show(upPart, true);
}

void PracticeTarget::HideParts() {
  player_support::Show(soundPart, false);
  player_support::Show(upPart, false);
}

void PracticeTarget::Play(const Ref<AudioClip>& sound) {
  const auto source = GetComponent<AudioSource>();
  if (source && SoundOptions::SoundEnabled) source->PlayOneShot(sound);
}

float PracticeTarget::ClipLength(std::string_view clip) const {
  const Ref<AnimationState> state = animation ? animation->GetState(clip) : nullptr;
  return state ? state->length() : 0;
}

}  // namespace quenzo
