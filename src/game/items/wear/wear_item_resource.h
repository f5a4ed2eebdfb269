#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// What menus know of a worn item or a consumable without loading its model.
class WearItemResource : public ScriptBehaviour {
 public:
  static void Describe(Schema<WearItemResource>& schema);

  std::string nameTerm;
  int number = 10;
  int rank = 1;  // The league it needs, from 1.

  // How the first child of its model stands in a cell of a menu.
  float scale = 150;
  Vector3 offset;
  Vector3 rotation;
};

}  // namespace quenzo
