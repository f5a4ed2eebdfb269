#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"
#include "game/match/player/killer_details.h"

namespace quenzo {

enum class HitKind;

class AudioClip;
class PlayerController;

// A player's death, beside his PlayerController: what a fatal hit or a death by his own hand means, the death told to
// every device (the feed's line, the burst and its sound, the killer's details for the death screen), the sequence on
// the owner's device (the loot dropped, the fade, the body rising out of the map until `respawn` takes over, or the end
// of an offline run), the armed revive that keeps a death quiet, and the revenge marker over the last killer.
//
// Whether the player is dead is the controller's `get_IsDead()`, which the copies take from their owner's stream.
class PlayerDeath : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerDeath>& schema);

  // What a fatal hit means: a quiet death while a revive is armed, else a death told to every device.
  void ReportKilled(HitKind kind, int weaponId, const std::string& weaponName, int attackerId);
  // The owner's death by his own hand, as a kill zone or the map's edge deals it.
  void KillSelf();
  // On the owner's device, in the frame that finds his health gone.
  void RunDeathSequence();
  // The burst and the sound, once a life, on every device.
  void PlayDeathEffect(int variant, Vector3 position, Quaternion rotation);

  // Arms a revive: the next death is not announced, and ends here or, with `countsDeath`, at a spawn point.
  void ArmRevive(bool countsDeath);

  // On the killer's device: a kill of the one who last killed him is his revenge or his retaliation.
  void SettleScoresWith(PlayerController& victim);
  bool get_IsRevengeTarget() const { return isRevengeTarget; }

  // What the death screen and the killer's view show of the killer.
  KillerDetails killerRecord;
  // The screen's flash holds for a moment after the death, until the respawn.
  bool screenFlashHeld = false;
  // The HUD's bars are drawn at once rather than counted, after a death or a respawn; the HUD clears it.
  bool barsRedrawPending = true;
  // The burst has been shown in this life; a copy's rise of life clears it.
  bool deathEffectShown = false;
  // The armed revive, which `respawn` carries out and disarms.
  bool reviveArmed = false;
  bool reviveCountsDeath = false;  // The revive comes at a spawn point, and the death counts.
  Vector3 revivePosition;          // Where the revive was armed.

 private:
  void LateUpdate() override;
  // Remote calls.
  void PlayerDied(int killerId, HitKind kind, std::string weaponName, int weaponId);
  void DeathEffectRpc(Vector3 position, Quaternion rotation);

  void MarkDead();
  void AfterDeathStep();
  void SendDeathMark(std::string playerName);
  void SendDeathPosition();
  void ReleaseScreenFlash() { screenFlashHeld = false; }
  void FillKillerRecord(PlayerController& killer);
  void SetRevengeTarget(bool value);
  bool CanRespawnHere() const;
  bool IsDeathCounted() const { return !reviveArmed || reviveCountsDeath; }
  void DieInMatch(bool menuOpen);
  void DropLoot();
  void FadeOutOfLife(float fadeHold, float fadeOut);
  void RiseOutOfMap(float seconds, std::function<void()> onArrival);
  void EndOfflineRun();

  Ref<PlayerController> player;
  Ref<GameObject> revengeMarker;
  Ref<AudioClip> deathSound;

  bool killedSelf = false;  // By his own hand, which drops no loot.
  // This device's player's last killer, whose marker this device shows.
  Ref<PlayerController> revengeTarget;
  bool isRevengeTarget = false;
  // Who killed this player while a revive was armed, for a retaliation.
  Ref<PlayerController> lastKiller;
};

}  // namespace quenzo
