/*
 * Shows and hides the parts of a mount around a rider's arrival and departure, and swaps its
 * textures for the flash of a hit. Leaving is spread over time: StartLeave shows the exit effect
 * at once and leaves two delayed calls to hide the weapon object and the effect. ShowRider has to
 * cancel the first of these when somebody mounts again. The flash keeps the two normal textures
 * from its start until it is switched off.
 */
#include "game/match/weapons/mount_object.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/player_support.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {

QUENZO_REGISTER(MountObject);

using player_support::Show;

void MountObject::Describe(Schema<MountObject>& schema) {
  // SetSkinTexture uses the hull and arms renderers without a null test, so both have to be set on
  // the prefab.
  schema.Required("mountWeapon", &MountObject::mountWeapon)
      .Required("mountWeaponObject", &MountObject::mountWeaponObject)
      .Required("hullRenderer", &MountObject::hullRenderer)
      .Required("armsRenderer", &MountObject::armsRenderer)
      .Field("mountName", &MountObject::mountName)
      .Field("healthSprites", &MountObject::healthSprites)
      .Field("destroyedEventCode", &MountObject::destroyedEventCode)
      .Field("enterSound", &MountObject::enterSound)
      .Field("exitSound", &MountObject::exitSound)
      .Field("cameraOffset", &MountObject::cameraOffset)
      .Field("weaponCameraOffset", &MountObject::weaponCameraOffset)
      .Field("fieldOfView", &MountObject::fieldOfView)
      .Field("colliderHeight", &MountObject::colliderHeight)
      .Field("colliderCenter", &MountObject::colliderCenter)
      .Field("secondColliderCenter", &MountObject::secondColliderCenter)
      .Field("markerHeight", &MountObject::markerHeight)
      .Field("layeredObject", &MountObject::layeredObject)
      .Field("ownerHiddenObject", &MountObject::ownerHiddenObject)
      .Field("flaggedObject", &MountObject::flaggedObject)
      .Field("leaveClipParts", &MountObject::leaveClipParts)
      .Field("tintRenderer", &MountObject::tintRenderer)
      .Field("hideLayeredOnCopies", &MountObject::hideLayeredOnCopies)
      .Field("riderObject", &MountObject::riderObject)
      .Field("riderValue", &MountObject::riderValue)
      .Field("exitEffect", &MountObject::exitEffect)
      .Field("exitEffectTime", &MountObject::exitEffectTime)
      .Field("weaponHideDelay", &MountObject::weaponHideDelay);
}

void MountObject::ShowRider() {
  // A rider who is back at once must not lose the mount to the last leave.
  CancelInvoke(&MountObject::HideWeapon);
  player_support::ShowBriefly(riderObject, riderValue);
}

void MountObject::StartLeave() {
  // Drops the delayed calls of an earlier leave, which would otherwise cut this one short. With
  // the default times the weapon object goes after 0.46 seconds and the exit effect after 1.
  CancelInvoke();
  Invoke(&MountObject::HideWeapon, weaponHideDelay);
  Invoke(&MountObject::HideExitEffect, exitEffectTime);
  Show(exitEffect, true);
}

void MountObject::HideWeapon() {
  Show(mountWeaponObject, false);
}

void MountObject::HideExitEffect() {
  Show(exitEffect, false);
}

void MountObject::SetSkinTexture(bool apply, bool second) {
  // Textures are saved only when no flash is running. A second hit during a flash would otherwise
  // save the solid colour as the normal texture, and the mount would keep it after the flash.
  // Switching off when nothing flashes saves the current textures and puts the same ones back.
  if (!std::exchange(isFlashing, apply)) {
    savedHullTexture = hullRenderer->sharedMaterial()->mainTexture;
    savedArmsTexture = armsRenderer->sharedMaterial()->mainTexture;
  }
  const Ref<Texture> solid = second ? SkinsStore::GetSolidGreenTexture() : SkinsStore::GetSolidRedTexture();
  hullRenderer->material()->mainTexture = apply ? solid : savedHullTexture;
  armsRenderer->material()->mainTexture = apply ? solid : savedArmsTexture;
}

}  // namespace quenzo
