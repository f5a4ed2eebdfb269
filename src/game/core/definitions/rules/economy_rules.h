#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of the economy: a section of `RulesOfPlay`, declared in economy_rules.def.
struct EconomyRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/economy_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const EconomyRules& Get();

  // Whether a new player's kill, the one that brings his count of first kills to that many, is still stored as one of
  // them; and whether with that many he has had them all.
  bool IsAFirstKill(int kills) const;
  bool HasAllFirstKills(int kills) const;
};

}  // namespace quenzo
