#pragma once

#include <vector>

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Animation;
class AudioClip;
class AudioSource;
class ParticleSystem;
class PlayerController;

// The jetpack on a player's back, beside his PlayerController; in the peaceful scene it is a pair of wings. The flight
// effect puts it on and takes it off, and it thrusts while the local player holds the jump control. The copies are
// told of both and show the jets, the roar and the wings' beat.
class Jetpack : public ScriptBehaviour {
 public:
  static void Describe(Schema<Jetpack>& schema);

  // On the local player it is told to the others (in the peaceful scene only, where the wings show); on a copy it
  // only shows.
  void SetWorn(bool on);
  void SendWorn(bool on);
  // Shows the wings to one who has just joined.
  void ShowWornTo(NetworkPlayer newcomer);
  // Each frame on the local player: thrusts while the jump control is held.
  void FollowJumpControl(bool jumpHeld);
  // Each frame: the wings beat and roar on the copies for as long as they thrust.
  void KeepWingsBeating();

  bool worn = false;       // On a copy.
  bool thrusting = false;  // On any player.
  Ref<GameObject> model;
  Ref<GameObject> wingsRoot;
  Ref<GameObject> wings;

 private:
  void ShowWorn(bool on);
  void SetThrusting(bool on);
  void ShowThrust(bool on);
  void StoreThrust(bool on);

  Ref<PlayerController> player;
  bool thrustSent = false;
  Ref<GameObject> roar;  // Of the jets, which the flying mount does without.
  Ref<AudioSource> wingsSound;
  std::vector<Ref<ParticleSystem>> jets;
  Ref<Animation> leftWing;
  Ref<Animation> rightWing;
  Ref<AudioClip> putOnClip;
};

}  // namespace quenzo
