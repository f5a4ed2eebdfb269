#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class AudioSource;

// Keeps the sound sources of its object and its children switched on exactly while the game's sounds are on, so that
// nothing of the menus is heard after the player turned them off.
class SoundSwitchFollower : public ScriptBehaviour {
 public:
  static void Describe(Schema<SoundSwitchFollower>& schema);

  const std::vector<Ref<AudioSource>>& get_Followers() const { return followers; }

 private:
  void Awake() override;
  void Update() override;

  std::vector<Ref<AudioSource>> followers;
};

}  // namespace quenzo
