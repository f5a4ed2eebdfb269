#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;
class CaptureFlag;
class RangeFalloff;

// Sets up the scene of a match.
class MatchSceneInitializer : public MonoBehaviour {
 public:
  static inline Ref<MatchSceneInitializer> CurrentSetupObject;
  static inline std::vector<Ref<RangeFalloff>> effectZones;
  std::string mapName;
  static inline std::vector<Ref<PlayerController>> players;
  static inline std::vector<Ref<PlayerController>> teamOnePlayers;
  static inline std::vector<Ref<PlayerController>> teamTwoPlayers;
  static inline std::vector<Ref<GameObject>> playerObjects;
  static inline Ref<CaptureFlag> teamOneFlag;
  static inline Ref<CaptureFlag> teamTwoFlag;
  static bool IsEnemyOf(Ref<GameObject> object);  // Of the local player.
  static inline int sceneKind = -1;
  static inline Event<> setupFinished;
  static inline std::vector<Ref<GameObject>> targetObjects;
  static inline std::vector<Ref<GameObject>> creatureObjects;
  void PlacePlayer(Ref<GameObject> player);
};

}  // namespace quenzo
