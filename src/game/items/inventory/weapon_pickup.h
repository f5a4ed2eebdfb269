#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// A weapon that lies in a level, turning, for the local player to walk into. Its object is named after the weapon's
// prefab, followed by kPrefabSuffix. In the campaign, taking it ends the level; in last player standing it is
// networked.
class WeaponPickup : public ScriptBehaviour {
 public:
  // Followed by a prefab name and kPrefabSuffix: the pickup of that weapon.
  static constexpr char kPrefabFolder[] = "items/pickups/";
  static constexpr char kPrefabSuffix[] = "_Found";

  static void Describe(Schema<WeaponPickup>& schema);

  static std::string PrefabPath(const std::string& weaponName) { return kPrefabFolder + weaponName + kPrefabSuffix; }
  static bool IsPickupActive();
  // The metres from its middle within which a player takes it, however small its model.
  static float LeastReach();

 private:
  void Start() override;
  void Update() override;
  void OnTaken();

  void ShowWeapon(const std::string& weaponName);
  void FindPlayer();
  bool IsPlayerInReach() const;
  void CollectAndEndLevel();

  Ref<GameObject> weaponPrefab;
  Ref<GameObject> playerObject;
  Ref<PlayerController> playerController;
  bool isLastStandingMatch = false;
  bool wasMasterClient = false;
  bool isTaken = false;
  float reach = LeastReach();  // From the model's middle; set with the model.
};

}  // namespace quenzo
