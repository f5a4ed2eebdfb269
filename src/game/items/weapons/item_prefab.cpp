// An item's strength, ammunition, spread and name.
#include "game/items/weapons/item_prefab.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/text.h"
#include "engine/scene/clones_ahead.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_grants.h"
#include "game/items/weapons/item_features.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/weapon_names.h"
#include "game/localization/localizer.h"
#include "game/match/player/cloak.h"
#include "game/match/player/player_controller.h"
#include "game/online/config/remote_settings.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/levels/experience_controller.h"
#include "game/scene/animation/clip_effect_player.h"
#include "game/startup/asset_loader.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Spread never narrows below this, whatever the item's own numbers say.
constexpr float kLeastSpread = 1;

// The server's value for an item, if it has sent one.
template <class Table, class Value>
const Value& RemoteOr(const Table& table, const std::string& itemName, const Value& authored) {
  // The result is a reference into the server's table or to the authored value, so it is good only
  // as long as its source is left alone.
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
      // The size before the insertion is the feature's number, so the first gets 0 and the numbers
      // agree with ItemFeatures::NumberOf. The pair holds the sprite's name and the text key.
      features.emplace(static_cast<int>(features.size()), {sprite.Text(), "feature." + name});
    }
    return features;
  }();
  return info;
}

// Measuring the shot clip loads the companion if it is not there yet, so a remote holder's cloak
// is then applied to a model that is already attached.
void ItemPrefab::Start() {
  InitShotAnimation();
  SyncRemoteVisibility();
}

void ItemPrefab::Update() {
  RelaxSpread();
}

// The name is the item's key in the server's tables, in storage and in the resource folders, so
// renaming the object cuts it off from all three.
std::string ItemPrefab::ItemName() const {
  return CommonUtils::GetCleanName(gameObject());
}

// Damage by tier: the server's table if it has one for this item, or else the authored one. Items
// with stored levels get a copy that stops rising at the level they were acquired at.
const std::vector<float>& ItemPrefab::GetStoredLevels() {
  const std::vector<float>& source = RemoteOr(RemoteSettings::ItemDamageByTier, ItemName(), levelValues);
  if (!useStoredLevels) return source;
  // Filled once and then kept, so a stored level or server table that changes later has no effect
  // while the cache holds values. The length is the authored table's, even when the source is the
  // server's.
  if (levelValuesCache.empty()) levelValuesCache = CapAtStoredLevel(source, levelValues.size());
  return levelValuesCache;
}

// Ratings follow the same path as the damage, with a cache of their own.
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
    // With a stored level of 2, a source of 10, 12, 14, 16 becomes 10, 12, 14, 14. The last bound
    // is needed because the server's table may be shorter than the authored length.
    capped.push_back(At(source, std::min({tier, level, source.size() - 1})));
  }
  return capped;
}

// The item's rating at the player's present tier, but never below the tier the item requires.
// Gives 0 when there is no experience controller yet, or when the tier lies past the table.
float ItemPrefab::GetLevelFactor() {
  if (!ExperienceController::get_Instance()) return 0;
  const int tier = std::max(ExperienceController::GetTierFromLiveLevel(), requiredTier);
  const std::vector<float>& ratings = GetTierValues();
  return tier < std::ssize(ratings) ? ratings[tier] : 0;
}

// For an item with stored levels this is the capped rating, not the best the design could reach.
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
  // The standard set takes every item, so allowedModes needs to list only the other modes.
  return mode == WeaponSet::kStandard || std::ranges::count(allowedModes, mode) > 0;
}

void ItemPrefab::AddRecoil() {
  // Restarts the shooting window, during which RelaxSpread narrows at the slower or faster rate
  // meant for firing.
  timeSinceShot = 0;
  // A shot adds spreadBase on top of spreadPerShot because RelaxSpread takes about spreadBase back
  // over one shot clip, which leaves steady fire growing by spreadPerShot. With a base of 1, 0.5
  // per shot and 2 extra at most, a spread of 1 goes to 2.5, and a second shot at once stops at 3.
  currentSpread = std::min(currentSpread + spreadPerShot + spreadBase, spreadBase + spreadMaxExtra);
}

// The rates are per length of the shot clip. An item without one settles at once.
void ItemPrefab::RelaxSpread() {
  // The clock stops once it has passed the clip's length; from then on the recovery rate applies
  // until the next shot.
  const bool isShooting = timeSinceShot < shotAnimLength;
  if (isShooting) timeSinceShot += Time::deltaTime();
  const float rate = isShooting ? spreadBase : spreadRecovery;
  // With a clip of 0.5 seconds, a rate of 2 and a frame of 0.1 seconds, the spread narrows by 0.4.
  // Without a clip the whole spread is taken off, and the next line brings it back to the least;
  // this also avoids dividing by zero.
  const float narrowing = shotAnimLength > 0 ? rate * Time::deltaTime() / shotAnimLength : currentSpread;
  currentSpread = std::max(currentSpread - narrowing, kLeastSpread);
  // Other players' items get their idle clip through this same call each frame.
  PlayRemoteIdleAnimation();
}

// Sets the time base for RelaxSpread. When no host, animation or clip is found, shotAnimLength
// keeps the value it had.
void ItemPrefab::InitShotAnimation() {
  // An authored weapon name is kept; only an empty one is filled in from the object.
  if (weaponName.empty()) weaponName = ItemName();
  const Ref<GameObject> host = get_AnimationHost();
  const Ref<Animation> animation = host ? host->GetComponent<Animation>() : nullptr;
  if (!animation) return;
  // An item that alternates barrels is timed by its first barrel's clip.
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

namespace quenzo {
namespace {

// The getters below reach the companion through here, so the first to be called may load it. Gives
// null when there is no companion, and callers must be ready for that.
template <class T>
Ref<T> FromCompanion(ItemPrefab& item, Ref<T> ItemModelData::* part) {
  const Ref<ItemModelData> companion = item.get_Data();
  return companion ? *companion.*part : nullptr;
}

Ref<AudioClip> SoundOf(ItemPrefab& item, Ref<AudioClip> ItemModelOverride::* preferred,
                       Ref<AudioClip> ItemModelData::* usual) {
  if (item.useOverride && item.overrideRecord && *item.overrideRecord.*preferred)
    return *item.overrideRecord.*preferred;
  return FromCompanion(item, usual);
}

// Takes null and gives null, so that calls can be nested without checks between them.
Ref<Transform> FirstChild(const Ref<Transform>& parent) {
  return parent && parent->childCount() > 0 ? parent->GetChild(0) : nullptr;
}

// The player whose hands hold the item. It is asked for in every frame of every item in a match, so the one found is
// kept and looked for again only once the item has been moved to other hands.
const Ref<PlayerController>& HolderOf(ItemPrefab& item) {
  const Ref<Transform> parent = item.transform()->parent();
  if (!parent) {
    item.holderController = nullptr;
  } else if (!item.holderController || item.holderController->transform() != parent) {
    // A parent without a controller leaves this null, and is then searched again at the next call.
    item.holderController = parent->GetComponent<PlayerController>();
  }
  return item.holderController;
}

}  // namespace

// Loads on first need. If no companion could be attached, data stays null and the next call tries
// again.
Ref<ItemModelData> ItemPrefab::get_Data() {
  if (!data) LoadData();
  return data;
}

void ItemPrefab::LoadData() {
  const std::string itemName = ItemName();
  // The name alone decides the folder: one that contains the weapon prefix is looked for among the
  // registry's items, any other among the plain item prefabs.
  const bool isInRegistry = Text::Contains(itemName, WeaponNames::kPrefabPrefix);
  const std::string folder = isInRegistry ? ResourcePaths::get_ItemResourceFolder() : ResourcePaths::ItemPrefabFolder;
  AttachData(AssetLoader::Get(folder + itemName + ResourcePaths::get_ItemResourceSuffix()).get_Asset());
  // The companion is built on its own layer, so it and all its children are moved to the item's.
  if (data) data->gameObject()->SetLayerRecursively(gameObject()->layer());
}

// The companion takes the item's pose, wherever the item has been put by now.
void ItemPrefab::AttachData(const Ref<GameObject>& dataTemplate) {
  // A second companion would double the model, so the first one stays.
  if (data) return;
  if (dataTemplate) {
    if (inventory::OnPeacefulMap() && !overrideObject) AttachOverride();
    // A clone of the companion made ahead, where one waits, spares the frame that shows the item its copying.
    const Ref<GameObject> companion = ClonesAhead::Take(dataTemplate);
    companion->EnterScene(transform());
    data = companion->GetComponent<ItemModelData>();
  }
  // This is the first child of the item's first child, so it can only be looked up after the
  // companion has been attached. Projectile weapons leave the field as it is.
  if (!isProjectileWeapon) firstModelChild = FirstChild(FirstChild(transform()));
}

void ItemPrefab::AttachOverride() {
  const Ref<GameObject> model = Resources::Load<GameObject>(WeaponNames::kOverrideFolder + ItemName());
  if (!model) return;
  overrideObject = Instantiate(model, transform());
  overrideRecord = overrideObject->GetComponent<ItemModelOverride>();
  // Stays hidden until SetOverrideActive asks for it.
  overrideObject->SetActive(false);
}

void ItemPrefab::DestroyData() {
  if (data) Destroy(data->gameObject());
}

void ItemPrefab::SetOverrideActive(bool show) {
  const Ref<GameObject> modelRoot = FromCompanion(*this, &ItemModelData::modelRoot);
  useOverride = show && overrideObject;
  if (modelRoot) modelRoot->SetActive(!useOverride);
  if (overrideObject) overrideObject->SetActive(useOverride);
}

Ref<GameObject> ItemPrefab::get_AnimationHost() {
  return useOverride ? overrideObject : FromCompanion(*this, &ItemModelData::modelRoot);
}

Ref<Transform> ItemPrefab::get_LeftShoulder() {
  return FromCompanion(*this, &ItemModelData::leftShoulder);
}

Ref<Transform> ItemPrefab::get_RightShoulder() {
  return FromCompanion(*this, &ItemModelData::rightShoulder);
}

Ref<Transform> ItemPrefab::get_RightPalm() {
  if (useOverride && overrideRecord) return overrideRecord->rightPalm;
  return FromCompanion(*this, &ItemModelData::rightPalm);
}

Ref<GameObject> ItemPrefab::get_TintPart() {
  return FromCompanion(*this, &ItemModelData::tintPart);
}

std::vector<Ref<GameObject>> ItemPrefab::GetDataComponentValue() {
  // The call to get_Data loads the companion where needed, which is why the branch after it can
  // use data directly.
  const Ref<ClipEffectPlayer> effects = get_Data() ? data->GetComponentInChildren<ClipEffectPlayer>(true) : nullptr;
  if (!effects) return {};
  return effects->GetEffectObjects();
}

Ref<AudioClip> ItemPrefab::get_ShotSound() {
  return SoundOf(*this, &ItemModelOverride::shotSound, &ItemModelData::shotSound);
}

Ref<AudioClip> ItemPrefab::get_ReloadSound() {
  return SoundOf(*this, &ItemModelOverride::reloadSound, &ItemModelData::reloadSound);
}

Ref<AudioClip> ItemPrefab::get_EmptyClipSound() {
  return SoundOf(*this, &ItemModelOverride::emptyClipSound, &ItemModelData::emptyClipSound);
}

Ref<AudioClip> ItemPrefab::get_LoopSound() {
  return FromCompanion(*this, &ItemModelData::loopSound);
}

Ref<AudioClip> ItemPrefab::get_ChargeReleaseSound() {
  return FromCompanion(*this, &ItemModelData::chargeReleaseSound);
}

Ref<AudioClip> ItemPrefab::get_ZoomInSound() {
  return FromCompanion(*this, &ItemModelData::zoomInSound);
}

Ref<AudioClip> ItemPrefab::get_ZoomOutSound() {
  const Ref<AudioClip> sound = FromCompanion(*this, &ItemModelData::zoomOutSound);
  // An item with one zoom sound uses it both ways.
  return sound ? sound : get_ZoomInSound();
}

void ItemPrefab::PlayRemoteIdleAnimation() {
  // Only items in other players' hands during an internet match are handled here; the local
  // player's item is left alone.
  if (!inventory::IsMultiplayer() || !inventory::IsInternetMatch()) return;
  const Ref<PlayerController>& holder = HolderOf(*this);
  if (!holder || holder->isMine) return;
  const Ref<GameObject> modelRoot = FromCompanion(*this, &ItemModelData::modelRoot);
  // The animation is looked up again only when the model root has changed or none was found, for
  // instance after the companion was loaded anew.
  if (modelRoot != idleAnimationRoot || !idleAnimation) {
    idleAnimationRoot = modelRoot;
    idleAnimation = modelRoot ? modelRoot->GetComponent<Animation>() : nullptr;
  }
  // Idle starts only when nothing else is playing, so it never cuts off a shot or a reload.
  if (idleAnimation && !idleAnimation->isPlaying()) idleAnimation->Play(WeaponClips::kIdle);
}

void ItemPrefab::SyncRemoteVisibility() {
  // Called for its effect: it stores the holder it finds in holderController, which the lines
  // below read.
  if (!holderController) HolderOf(*this);
  if (!holderController || holderController->isMine || !inventory::IsMultiplayer()) return;
  const Ref<GameObject> host = get_AnimationHost();
  // The item vanishes along with its cloaked holder, or else it would seem to float in the air.
  const bool isVisible = !holderController->cloak->active;
  // Whichever model is in use is switched, and only on a real change.
  if (host && host->activeSelf() != isVisible) host->SetActive(isVisible);
}

}  // namespace quenzo

namespace quenzo {

QUENZO_REGISTER(ItemPrefab);

void ItemPrefab::Describe(Schema<ItemPrefab>& schema) {
  // Two fields here have rules of their own: weaponCategory counts from 1, and requiredTier is the
  // lowest tier at which GetLevelFactor reads the ratings.
  schema.Field("nameTerm", &ItemPrefab::nameTerm)
      .Field("weaponCategory", &ItemPrefab::weaponCategory)
      .Field("weaponId", &ItemPrefab::weaponId)
      .Field("requiredTier", &ItemPrefab::requiredTier)
      .Field("allowedModes", &ItemPrefab::allowedModes)
      .Field("equipTag", &ItemPrefab::equipTag)
      .Field("excludedFromSavedLoadout", &ItemPrefab::excludedFromSavedLoadout)
      .Field("excludedFromTally", &ItemPrefab::excludedFromTally)
      .Field("dropWeight", &ItemPrefab::dropWeight);

  // The lengths of levelValues and tierValues also set the lengths of the capped copies.
  schema.Field("levelValues", &ItemPrefab::levelValues)
      .Field("tierValues", &ItemPrefab::tierValues)
      .Field("useStoredLevels", &ItemPrefab::useStoredLevels)
      .Field("fixedDamage", &ItemPrefab::fixedDamage)
      .Field("critChance", &ItemPrefab::critChance)
      .Field("critMultiplier", &ItemPrefab::critMultiplier)
      .Field("drainsHealth", &ItemPrefab::drainsHealth)
      .Field("drainFactor", &ItemPrefab::drainFactor)
      .Field("protectsHolder", &ItemPrefab::protectsHolder)
      .Field("heldDamageFactor", &ItemPrefab::heldDamageFactor);

  // The starting and greatest ammunition are authored without the equipment bonus; the scaled
  // getters apply it.
  schema.Field("clipSize", &ItemPrefab::clipSize)
      .Field("startAmmo", &ItemPrefab::startAmmo)
      .Field("maxAmmo", &ItemPrefab::maxAmmo)
      .Field("pickupAmmo", &ItemPrefab::pickupAmmo)
      .Field("treatedAsGun", &ItemPrefab::treatedAsGun);

  schema.Field("isBurstLauncher", &ItemPrefab::isBurstLauncher)
      .Field("firesBouncingBeam", &ItemPrefab::firesBouncingBeam)
      .Field("firesBeamThroughAll", &ItemPrefab::firesBeamThroughAll)
      .Field("isEvenSweep", &ItemPrefab::isEvenSweep)
      .Field("isFadingSweep", &ItemPrefab::isFadingSweep)
      .Field("isSplashSweep", &ItemPrefab::isSplashSweep)
      .Field("isBlastWeapon", &ItemPrefab::isBlastWeapon)
      .Field("isProjectileWeapon", &ItemPrefab::isProjectileWeapon);

  schema.Field("chargeReleaseOnTrigger", &ItemPrefab::chargeReleaseOnTrigger)
      .Field("hasBurstLimit", &ItemPrefab::hasBurstLimit)
      .Field("burstLimit", &ItemPrefab::burstLimit)
      .Field("burstPause", &ItemPrefab::burstPause)
      .Field("isChargeWeapon", &ItemPrefab::isChargeWeapon)
      .Field("delayedCharge", &ItemPrefab::delayedCharge)
      .Field("chargeSteps", &ItemPrefab::chargeSteps)
      .Field("fullChargeTime", &ItemPrefab::fullChargeTime)
      .Field("cloaksWhileCharged", &ItemPrefab::cloaksWhileCharged)
      .Field("throwWindUp", &ItemPrefab::throwWindUp);

  schema.Field("tracerEffectId", &ItemPrefab::tracerEffectId)
      .Field("isScatterWeapon", &ItemPrefab::isScatterWeapon)
      .Field("pelletCount", &ItemPrefab::pelletCount)
      .Field("isLongRange", &ItemPrefab::isLongRange)
      .Field("alternatesMuzzle", &ItemPrefab::alternatesMuzzle)
      .Field("muzzlePoints", &ItemPrefab::muzzlePoints)
      .Field("piercingEffectName", &ItemPrefab::piercingEffectName)
      .Field("pierceCount", &ItemPrefab::pierceCount);

  // The authored currentSpread is only where the item starts: AddRecoil and RelaxSpread change it
  // during play. The base and recovery values are amounts per shot clip, not per second.
  schema.Field("spreadScale", &ItemPrefab::spreadScale)
      .Field("currentSpread", &ItemPrefab::currentSpread)
      .Field("spreadPerShot", &ItemPrefab::spreadPerShot)
      .Field("spreadMaxExtra", &ItemPrefab::spreadMaxExtra)
      .Field("spreadBase", &ItemPrefab::spreadBase)
      .Field("spreadRecovery", &ItemPrefab::spreadRecovery);

  schema.Field("closeRange", &ItemPrefab::closeRange)
      .Field("closeAngle", &ItemPrefab::closeAngle)
      .Field("closeSplashRange", &ItemPrefab::closeSplashRange)
      .Field("closeSplashFactor", &ItemPrefab::closeSplashFactor)
      .Field("closeBonusRange", &ItemPrefab::closeBonusRange)
      .Field("closeBonusFactor", &ItemPrefab::closeBonusFactor)
      .Field("falloffRange", &ItemPrefab::falloffRange)
      .Field("animTiming", &ItemPrefab::animTiming);

  schema.Field("hasAreaAttack", &ItemPrefab::hasAreaAttack)
      .Field("areaRadius", &ItemPrefab::areaRadius)
      .Field("areaDamageFactor", &ItemPrefab::areaDamageFactor);

  // The weapon name may be left empty, and projectileDamage gives way to the server's value for
  // the item.
  schema.Field("burstShotCount", &ItemPrefab::burstShotCount)
      .Field("burstInterval", &ItemPrefab::burstInterval)
      .Field("projectileTimer", &ItemPrefab::projectileTimer)
      .Field("weaponName", &ItemPrefab::weaponName)
      .Field("projectileDamage", &ItemPrefab::projectileDamage)
      .Field("blastRadius", &ItemPrefab::blastRadius)
      .Field("explosionDamage", &ItemPrefab::explosionDamage)
      .Field("blastPushOnOthers", &ItemPrefab::blastPushOnOthers)
      .Field("blastPushOnShooter", &ItemPrefab::blastPushOnShooter)
      .Field("projectileSpread", &ItemPrefab::projectileSpread)
      .Field("projectileUsesGravity", &ItemPrefab::projectileUsesGravity);

  schema.Field("appliesHitEffect", &ItemPrefab::appliesHitEffect)
      .Field("hitEffectStrength", &ItemPrefab::hitEffectStrength)
      .Field("hitEffectDuration", &ItemPrefab::hitEffectDuration)
      .Field("appliesStatusEffect", &ItemPrefab::appliesStatusEffect)
      .Field("statusEffectKind", &ItemPrefab::statusEffectKind)
      .Field("statusEffectFactor", &ItemPrefab::statusEffectFactor)
      .Field("statusEffectTicks", &ItemPrefab::statusEffectTicks)
      .Field("statusEffectInterval", &ItemPrefab::statusEffectInterval)
      .Field("announcesHits", &ItemPrefab::announcesHits)
      .Field("hitEventTerm", &ItemPrefab::hitEventTerm);

  // Mobility is a fraction: 1.25 is reported as 125 percent.
  schema.Field("holdOffset", &ItemPrefab::holdOffset)
      .Field("mobility", &ItemPrefab::mobility)
      .Field("showsTrainingHint", &ItemPrefab::showsTrainingHint)
      .Field("zoomFieldOfView", &ItemPrefab::zoomFieldOfView)
      .Field("scopePictureId", &ItemPrefab::scopePictureId)
      .Field("partObjects", &ItemPrefab::partObjects);

  schema.Field("previewScale", &ItemPrefab::previewScale)
      .Field("previewPosition", &ItemPrefab::previewPosition)
      .Field("previewRotation", &ItemPrefab::previewRotation)
      .Field("statBarMax", &ItemPrefab::statBarMax)
      .Field("fireRate", &ItemPrefab::fireRate)
      .Field("features", &ItemPrefab::features)
      .Field("zoomMagnification", &ItemPrefab::zoomMagnification);

  // A copy of an item whose companion is attached gets a copy of that too.
  schema.Cloned(&ItemPrefab::useOverride)
      .Field("data", &ItemPrefab::data)
      .Field("overrideObject", &ItemPrefab::overrideObject)
      .Field("overrideRecord", &ItemPrefab::overrideRecord)
      .Field("firstModelChild", &ItemPrefab::firstModelChild);
}

}  // namespace quenzo
