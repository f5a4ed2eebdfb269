#pragma once

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// How a player's hits are balanced against his opponents', beside his PlayerController: a factor on the damage that
// he deals and one that divides the damage that he takes. The owner's device chooses them from his rating, or takes
// the balancer's, and tells every other device, late joiners too; a copy takes them from its owner only.
class PlayerBalance : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerBalance>& schema);

  // On the owner's device, once the player has his record in the room.
  void Choose();
  // Kept within bounds, and told to the others when they change.
  void Set(float attack, float defence);
  // From the owner, on the copies.
  void Apply(float attack, float defence);
  // What a player who has just joined the room needs to know, if they differ from the plain factors.
  void ShowTo(NetworkPlayer newcomer);

  float get_AttackFactor() const { return attackFactor; }
  float get_DefenceFactor() const { return defenceFactor; }

 private:
  void Store(float attack, float defence);

  Ref<PlayerController> player;
  float attackFactor = 1;   // Multiplies the damage dealt.
  float defenceFactor = 1;  // Divides the damage taken.
};

}  // namespace quenzo
