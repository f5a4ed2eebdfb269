#pragma once

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"
#include "game/match/player/player_armour.h"

namespace quenzo {

class PlayerController;

// A player's health and armour, beside his PlayerController. The owner's are the true ones: he heals and regenerates,
// and tells the others of every rise, while a fall reaches them with the hit itself. A copy keeps the life that its
// owner last told (health and armour together), lowered at once by the hits dealt on this device, so that a shooter
// sees his kill without waiting for the victim's word.
class PlayerVitals : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerVitals>& schema);

  float get_Health() const { return health; }
  void SetHealth(float value) { health = value; }
  float get_MaxHealth() const;
  // False if health was already full.
  bool Heal(float amount);
  void SendHealNotice(float amount);
  // To one player, or without one to all.
  void SendVitals(bool raise, NetworkPlayer target = {});
  // On a copy; true if the player is presumed dead.
  bool PredictRemoteDamage(float amount);

  // Remote calls of the owner. Without `force`, a copy's estimate only falls: the owner's word may be older than a hit
  // dealt here.
  void SetSyncedLife(bool force, float life, float armour);
  void AddSyncedLife(float amount);

  // Each frame on the owner online: marks the profile once if health is above what an honest player has.
  void WatchForTampering();
  // Each frame on the local player: tells the others once health and armour have risen.
  void SendRise();
  // Each frame on the local player, after death was looked for: a step of each regeneration.
  void Regenerate();
  // The regenerations start their periods again.
  void RestartRegeneration();

  PlayerArmour armour;
  float health = 0;
  float syncedLife = -10000000;  // Health plus armour, as the others know it.
  float syncedArmour = 0;        // The armour in that.

 private:
  void RegenerateHealth(bool on, float period, float& countdown);

  Ref<PlayerController> player;
  bool tamperingMarked = false;
  // A point of health each period while hurt, up to the maximum; the prefab switches each on.
  bool slowRegenerationOn = false;
  float slowRegenerationPeriod = 15;
  float slowRegenerationCountdown = 0;
  bool quickRegenerationOn = false;
  float quickRegenerationPeriod = 5;
  float quickRegenerationCountdown = 0;
};

}  // namespace quenzo
