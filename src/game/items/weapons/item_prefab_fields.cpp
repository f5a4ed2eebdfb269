// The fields of ItemPrefab that content may set.
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/item_prefab.h"

namespace quenzo {

// Registers ItemPrefab and describes its members to the schema, in groups that follow those of the
// header. Each Field call ties the key that content uses to the member that receives the value, so
// renaming a key means changing the content with it. The last chain lists what is handled on
// cloning instead: the attached companion and override. The holder, the idle animation, the shot
// times and the cached tables are in neither list.
QUENZO_REGISTER(ItemPrefab);

// The initialisers in the header are what an item holds before content sets anything, such as 12
// for `clipSize`.
void ItemPrefab::Describe(Schema<ItemPrefab>& schema) {
  // The numbers in `allowedModes` are those of WeaponSet, so 3 admits the item to the peaceful
  // set.
  schema.Field("nameTerm", &ItemPrefab::nameTerm)
      .Field("weaponCategory", &ItemPrefab::weaponCategory)
      .Field("weaponId", &ItemPrefab::weaponId)
      .Field("requiredTier", &ItemPrefab::requiredTier)
      .Field("allowedModes", &ItemPrefab::allowedModes)
      .Field("equipTag", &ItemPrefab::equipTag)
      .Field("excludedFromSavedLoadout", &ItemPrefab::excludedFromSavedLoadout)
      .Field("excludedFromTally", &ItemPrefab::excludedFromTally)
      .Field("dropWeight", &ItemPrefab::dropWeight);

  // Both tables hold one entry for each of the kTierCount tiers. Some switches need their factor
  // set too: `drainsHealth` alone regains nothing with a `drainFactor` of 0, and `protectsHolder`
  // alone changes nothing with a factor of 1.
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

  // The counts are in rounds, not clips, and do not follow `clipSize`. The defaults start with two
  // clips (24 / 12) and allow seven (84 / 12).
  schema.Field("clipSize", &ItemPrefab::clipSize)
      .Field("startAmmo", &ItemPrefab::startAmmo)
      .Field("maxAmmo", &ItemPrefab::maxAmmo)
      .Field("pickupAmmo", &ItemPrefab::pickupAmmo)
      .Field("treatedAsGun", &ItemPrefab::treatedAsGun);

  // Nothing here keeps two of these from being set together; the order given in the header
  // decides. `isProjectileWeapon` also makes AttachData skip the search for the muzzle point.
  schema.Field("isBurstLauncher", &ItemPrefab::isBurstLauncher)
      .Field("firesBouncingBeam", &ItemPrefab::firesBouncingBeam)
      .Field("firesBeamThroughAll", &ItemPrefab::firesBeamThroughAll)
      .Field("isEvenSweep", &ItemPrefab::isEvenSweep)
      .Field("isFadingSweep", &ItemPrefab::isFadingSweep)
      .Field("isSplashSweep", &ItemPrefab::isSplashSweep)
      .Field("isBlastWeapon", &ItemPrefab::isBlastWeapon)
      .Field("isProjectileWeapon", &ItemPrefab::isProjectileWeapon);

  // `burstLimit` and `burstPause` matter only with `hasBurstLimit`, which on its own gives 3 shots
  // and a pause of 1.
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

  // With `alternatesMuzzle` the animation host needs the clips Shoot1 and Shoot2 in place of
  // Shoot.
  schema.Field("tracerEffectId", &ItemPrefab::tracerEffectId)
      .Field("isScatterWeapon", &ItemPrefab::isScatterWeapon)
      .Field("pelletCount", &ItemPrefab::pelletCount)
      .Field("isLongRange", &ItemPrefab::isLongRange)
      .Field("alternatesMuzzle", &ItemPrefab::alternatesMuzzle)
      .Field("muzzlePoints", &ItemPrefab::muzzlePoints)
      .Field("piercingEffectName", &ItemPrefab::piercingEffectName)
      .Field("pierceCount", &ItemPrefab::pierceCount);

  // `currentSpread` is listed as well, so content can choose the spread with which an item starts.
  schema.Field("spreadScale", &ItemPrefab::spreadScale)
      .Field("currentSpread", &ItemPrefab::currentSpread)
      .Field("spreadPerShot", &ItemPrefab::spreadPerShot)
      .Field("spreadMaxExtra", &ItemPrefab::spreadMaxExtra)
      .Field("spreadBase", &ItemPrefab::spreadBase)
      .Field("spreadRecovery", &ItemPrefab::spreadRecovery);

  // `closeBonusRange` is squared and the other ranges are not: its 2.5 reaches about 1.58, and a
  // reach of 3 is written as 9. A `closeAngle` of 50 covers 100 degrees in all. With a shot clip
  // of 2 seconds, an `animTiming` of 0.57 lands the strike after 1.14 seconds.
  schema.Field("closeRange", &ItemPrefab::closeRange)
      .Field("closeAngle", &ItemPrefab::closeAngle)
      .Field("closeSplashRange", &ItemPrefab::closeSplashRange)
      .Field("closeSplashFactor", &ItemPrefab::closeSplashFactor)
      .Field("closeBonusRange", &ItemPrefab::closeBonusRange)
      .Field("closeBonusFactor", &ItemPrefab::closeBonusFactor)
      .Field("falloffRange", &ItemPrefab::falloffRange)
      .Field("animTiming", &ItemPrefab::animTiming);

  // The flag needs a radius and a factor, as both start at 0. The time between hits is
  // `hitEffectDuration`, which is set among the hit effects below.
  schema.Field("hasAreaAttack", &ItemPrefab::hasAreaAttack)
      .Field("areaRadius", &ItemPrefab::areaRadius)
      .Field("areaDamageFactor", &ItemPrefab::areaDamageFactor);

  // To name the blast after the item, content must set `weaponName` to an empty text; leaving it
  // out keeps "explosion".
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

  // `hitEffectDuration` serves both the slowing and the aura, so an item with both cannot time
  // them apart. A strength of 0.6 leaves the target 60 percent of its speed.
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

  // `zoomFieldOfView` sets the view itself; the magnification in menus is a separate number in the
  // next group, and the two must be kept in step by hand.
  schema.Field("holdOffset", &ItemPrefab::holdOffset)
      .Field("mobility", &ItemPrefab::mobility)
      .Field("showsTrainingHint", &ItemPrefab::showsTrainingHint)
      .Field("zoomFieldOfView", &ItemPrefab::zoomFieldOfView)
      .Field("scopePictureId", &ItemPrefab::scopePictureId)
      .Field("partObjects", &ItemPrefab::partObjects);

  // `fireRate` is only for show, so it has to match the shot clip: a clip of 0.1 seconds makes 600
  // shots a minute.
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
