#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The way out of a campaign level. It stands on the map's exit marker, which stays hidden until the boss has fallen;
// the player who then walks into it has won the level, and the results follow.
class LevelExitGate : public ScriptBehaviour {
 public:
  static void Describe(Schema<LevelExitGate>& schema);

  static constexpr char kMarkerTag[] = "LevelExit";

  // On the exit marker; shown once the level may be left.
  Ref<GameObject> get_Gate() const { return gate; }

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Open();
  void Leave();

  Ref<GameObject> gate;  // Moved onto the marker, so that it shows with it.
  float reach = 2;       // Metres.
  float fadeSeconds = 1.5f;
  bool left = false;
};

}  // namespace quenzo
