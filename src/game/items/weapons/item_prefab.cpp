// An item's strength, ammunition, spread and name.
#include "game/items/weapons/item_prefab.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_grants.h"
#include "game/items/weapons/item_features.h"
#include "game/items/weapons/weapon_names.h"
#include "game/localization/localizer.h"
#include "game/online/config/remote_settings.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kLeastSpread = 1;

// The server's value for an item, if it has sent one.
template <class Table, class Value>
const Value& RemoteOr(const Table& table, const std::string& itemName, const Value& authored) {
  const auto found = table.find(itemName);
  return found == table.end() ? authored : found->second;
}

int ScaleAmmunition(int rounds, int weaponCategory) {
  return static_cast<int>(rounds * EquippedItems::GetItemValueMultiplier(weaponCategory - 1));
}

}  // namespace

const OrderedMap<int, std::pair<std::string, std::string>>& ItemPrefab::statInfo() {
  static const auto info = [] {
    OrderedMap<int, std::pair<std::string, std::string>> features;
    const ContentNode table = ContentFiles::Load(ItemFeatures::kTable);
    for (const auto& [name, sprite] : table.Entries()) {
      features.emplace(static_cast<int>(features.size()), {sprite.Text(), "feature." + name});
    }
    return features;
  }();
  return info;
}

void ItemPrefab::Start() {
  InitShotAnimation();
  SyncRemoteVisibility();
}

void ItemPrefab::Update() {
  RelaxSpread();
}

std::string ItemPrefab::ItemName() const {
  return CommonUtils::GetCleanName(gameObject());
}

const std::vector<float>& ItemPrefab::GetStoredLevels() {
  const std::vector<float>& source = RemoteOr(RemoteSettings::ItemDamageByTier, ItemName(), levelValues);
  if (!useStoredLevels) return source;
  if (levelValuesCache.empty()) levelValuesCache = CapAtStoredLevel(source, levelValues.size());
  return levelValuesCache;
}

const std::vector<float>& ItemPrefab::GetTierValues() {
  const std::vector<float>& source = RemoteOr(RemoteSettings::ItemRatingByTier, ItemName(), tierValues);
  if (!useStoredLevels) return source;
  if (tierValuesCache.empty()) tierValuesCache = CapAtStoredLevel(source, tierValues.size());
  return tierValuesCache;
}

// A stored level past the table's end counts as its last.
std::vector<float> ItemPrefab::CapAtStoredLevel(const std::vector<float>& source, size_t length) const {
  const size_t level = Storage::GetInt(WeaponGrants::kAcquisitionTierPrefix + ItemName());
  std::vector<float> capped;
  for (size_t tier = 0; tier < length; ++tier) {
    capped.push_back(At(source, std::min({tier, level, source.size() - 1})));
  }
  return capped;
}

float ItemPrefab::GetLevelFactor() {
  if (!ExperienceController::get_Instance()) return 0;
  const int tier = std::max(ExperienceController::GetTierFromLiveLevel(), requiredTier);
  const std::vector<float>& ratings = GetTierValues();
  return tier < std::ssize(ratings) ? ratings[tier] : 0;
}

int ItemPrefab::GetTopTierValue() {
  const std::vector<float>& ratings = GetTierValues();
  return Mathf::RoundToInt(At(ratings, std::ssize(ratings) - 1));
}

int ItemPrefab::GetMobilityPercent() const {
  return static_cast<int>(mobility * 100);
}

int ItemPrefab::GetProjectileDamage() const {
  return RemoteOr(RemoteSettings::itemProjectileDamage, ItemName(), projectileDamage);
}

int ItemPrefab::GetScaledStartAmmo() const {
  return ScaleAmmunition(startAmmo, weaponCategory);
}

int ItemPrefab::GetScaledMaxAmmo() const {
  return ScaleAmmunition(maxAmmo, weaponCategory);
}

bool ItemPrefab::IsAllowedInMode(int mode) const {
  return mode == WeaponSet::kStandard || std::ranges::count(allowedModes, mode) > 0;
}

void ItemPrefab::AddRecoil() {
  timeSinceShot = 0;
  currentSpread = std::min(currentSpread + spreadPerShot + spreadBase, spreadBase + spreadMaxExtra);
}

// The rates are per length of the shot clip. An item without one settles at once.
void ItemPrefab::RelaxSpread() {
  const bool isShooting = timeSinceShot < shotAnimLength;
  if (isShooting) timeSinceShot += Time::deltaTime();
  const float rate = isShooting ? spreadBase : spreadRecovery;
  const float narrowing = shotAnimLength > 0 ? rate * Time::deltaTime() / shotAnimLength : currentSpread;
  currentSpread = std::max(currentSpread - narrowing, kLeastSpread);
  PlayRemoteIdleAnimation();
}

void ItemPrefab::InitShotAnimation() {
  if (weaponName.empty()) weaponName = ItemName();
  const Ref<GameObject> host = get_AnimationHost();
  const Ref<Animation> animation = host ? host->GetComponent<Animation>() : nullptr;
  if (!animation) return;
  const char* clip = alternatesMuzzle ? WeaponClips::kShootFirstBarrel : WeaponClips::kShoot;
  if (const Ref<AnimationState> shot = animation->GetState(clip)) shotAnimLength = shot->length();
}

std::string ItemPrefab::GetLocalizedName() const {
  return Localizer::Get(nameTerm);
}

std::string ItemPrefab::GetLocalizedNameAlt() const {
  return Localizer::GetWithFallback(nameTerm);
}

}  // namespace quenzo
