#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "game/items/pets/definition_record.h"
#include "game/items/registry/item_price.h"

namespace quenzo {

// What tables/pets.yaml gives one stage besides its record. The game reads these only from the server's settings; the
// built-in settings are written from them.
struct PetDesign {
  std::string id;
  float maxHealth = 0;
  float attackDamage = 0;
  int creatureDamage = 0;
  int displayStat = 0;
  float moveSpeed = 0;
  float reviveDelay = 0;
  int surplusCopyReward = 0;
  ItemPrice price;  // Of evolving into this stage.
};

// Every stage of every family of pets, family by family and lowest stage first.
class DefinitionTable {
 public:
  static const OrderedMap<std::string, DefinitionRecord>& get_Records();
  // Null for an id that the table lacks.
  static const DefinitionRecord* Find(const std::string& id);

  static std::vector<PetDesign> Designs();
  // Family keys, in the order of the pet window.
  static const std::vector<std::string>& DisplayOrder();
};

}  // namespace quenzo
