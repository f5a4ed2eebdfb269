#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class LobbyHub;

// Tries a weapon on the range that lies far below the armoury's stage, and that gives the armoury back when the try
// ends: the chosen weapon, from the panel's Try it, or a level of its chain picked in the upgrades window. The range is
// built on the first try and kept for the next; that a weapon was tried once is saved.
class ArmouryTryOut : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryTryOut>& schema);

  static constexpr char kRangeVisitedKey[] = "armoury.rangeVisited";

  // Tries the armoury's chosen weapon.
  void TryChosenWeapon();
  // Only a weapon is tried; any other tag only counts the visit.
  void TryOnRange(const std::string& tag);

 private:
  Routine BeginTryWhenReady(std::string tag);

  Ref<LobbyHub> hub;
  Ref<GameObject> range;  // Once there has been a try.
};

}  // namespace quenzo
