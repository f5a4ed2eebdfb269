#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// Loads the pickups of weapons by the weapons' names, and puts prefabs down at a point.
class PrefabSpawning {
 public:
  static constexpr char kFolder[] = "items/pickups/";
  static constexpr char kSuffix[] = "_Found";

  // Null, with a log line, when there is no such prefab.
  static Ref<GameObject> LoadPrefab(const std::string& name);
  static Ref<GameObject> SpawnByName(const std::string& name, Vector3 point);
  // With identity rotation, and its own scale reset to 1.
  static Ref<GameObject> SpawnAt(const Ref<GameObject>& prefab, Vector3 point, float scale = 1);
  // Where a bonus dropped at the point comes to rest: the level's ground under it, or the point itself when there is
  // no ground within reach below. A flyer dies in the air, out of a walker's reach.
  static Vector3 GroundBelow(Vector3 point);
  // The map's id online, else the campaign level's number.
  static int GetModeLevel();
};

// Marks the bonus that a level's boss has dropped, so that the target pointer can lead the player to it.
class LevelLoot : public ScriptBehaviour {};

}  // namespace quenzo
