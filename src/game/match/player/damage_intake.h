#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

enum class HitKind;

class AudioClip;
class PlayerController;

// The hits that a player takes, beside his PlayerController. A hit is resolved on the device that dealt it: there
// `ReceiveDamage` scales it, judges on a copy whether it kills the player or breaks his mount, and tells every other
// device ("TakeDamageFull"). Every device shows the hit; only the owner's takes it, from the mount, else from the
// armour and then health, and reports a fatal one. No hit counts while the player is protected after a respawn.
class DamageIntake : public ScriptBehaviour {
 public:
  DamageIntake();
  static void Describe(Schema<DamageIntake>& schema);

  // On the device that resolved the hit, which tells the others. The position is zero without an attacker.
  void ReceiveDamage(float amount, HitKind hitKind, int weaponId, Vector3 attackerPosition, int attackerId,
                     const std::string& weaponName);
  // Shows the hit, and takes it on the owner's device.
  void ReceiveDamageLocal(HitKind hitKind, int weaponId, const std::string& weaponName, int attackerId, float amount,
                          Vector3 source);
  void PlayHitFeedback(HitKind hitKind);
  void StartHitFlash();
  // On the HUD and in the marker of the side that the attacker is on.
  void ShowDamageDirection(Vector3 attackerPosition);

  bool get_SpawnProtected() const { return spawnProtected; }
  // For the protection's full time.
  void StartSpawnProtection();
  void EndSpawnProtection();
  // Each frame on every device; false once the protection has run out.
  bool RunDownSpawnProtection();
  // Each frame on the local player.
  void RunDownHitMarkers();

  bool spawnProtected = true;
  float damageTakenFactor = 1;  // Less while the item in hand shields its holder.
  // A hit dealt on this device did not kill this copy, so that his death by another's hand is an assist.
  bool assistPending = false;
  // Seconds left of the hit markers: front, left, back and right, and their full time.
  float hitMarkerFrontTime = 0;
  float hitMarkerLeftTime = 0;
  float hitMarkerBackTime = 0;
  float hitMarkerRightTime = 0;
  float hitMarkerDuration = 0.5f;

 private:
  void TakeDamageFull(float amount, HitKind hitKind, int weaponId, Vector3 attackerPosition, int attackerId,
                      std::string weaponName);
  void AbsorbDamage(float amount);
  bool PredictMountLoss(float damage, HitKind hitKind, const std::string& weaponName);
  void ShowPredictedDeath(HitKind hitKind, int weaponId, const std::string& weaponName);
  Routine HitFlash(bool secondTexture);

  Ref<PlayerController> player;
  float spawnProtectionTime;  // Seconds left; a player who has just come in is protected from the start.
  Ref<AudioClip> hitOnHealthClip;
  Ref<AudioClip> hitOnArmourClip;
  Ref<AudioClip> headShotClip;
};

}  // namespace quenzo
