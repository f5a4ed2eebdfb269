#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/content_node.h"
#include "game/core/definitions/rules/balancer_rules.h"
#include "game/core/definitions/rules/combat_rules.h"
#include "game/core/definitions/rules/comeback_rules.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/definitions/rules/gadget_rules.h"
#include "game/core/definitions/rules/item_effect_rules.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/definitions/rules/movement_rules.h"
#include "game/core/definitions/rules/pickup_rules.h"
#include "game/core/definitions/rules/premium_rules.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/core/definitions/rules/vitals_rules.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/core/definitions/rules/worn_item_rules.h"
#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The numbers of the rules of play that a designer tunes, each declared once, in a line of its own, in the file of its
// section (rules/*_rules.def):
//
//   QUENZO_RULE(type, name, value, least, most, "what it means")
//
// `type` is float or int for one number, float[3] or int[3] for a list of exactly three, and float[] or int[] for a
// list of one or more; `value` is the rule's number, or List(...) of its numbers; every number of the rule lies from
// `least` to `most` (game/core/generic/rule_declarations.h). The line gives its section's struct (`CombatRules` ...)
// its field, and so this struct, which holds every section; the loader its checks, `quenzo --rules` its line and the
// tests its shipped value. A new rule is a line in its section's file, and nothing else. A file that reads a few rules
// includes their section and asks it (`CombatRules::Get().headShotFactor`); only what reads, lists or replaces the
// whole table includes this header. The shipped table, tables/rules_of_play.yaml, may set a rule to another value in
// its range; it is read once, at start-up, and whatever applies a rule takes its number from here.
struct RulesOfPlay : CombatRules,
                     GadgetRules,
                     ItemEffectRules,
                     VitalsRules,
                     MovementRules,
                     WornItemRules,
                     PickupRules,
                     ScoringRules,
                     BalancerRules,
                     PremiumRules,
                     ComebackRules,
                     PriceRules,
                     EconomyRules,
                     ModeRules,
                     WaveRules {
  static constexpr char kTable[] = "tables/rules_of_play.yaml";

  // Every rule as it is declared.
  static std::span<const RuleDeclaration<RulesOfPlay>> Declarations();
  // The shipped rules, read on first use.
  static const RulesOfPlay& Get();
  // The declared rules, with those that a table of rows [rule, value] gives. A rule that is unknown, given twice, not
  // of its declared type or outside its range, a list of the wrong length (the capture point's rates one for each of
  // its lengths, the arena's experience one for each of its scores), and a creature's teleport bounds or the arena's
  // scores out of order, fail with the file and line; a rule that the table does not give keeps its declared value.
  static RulesOfPlay Read(const ContentNode& table);
  // Puts other rules in force, for a test; `Get` gives them from then on.
  static void Use(RulesOfPlay rules);
  // The rules in force as a table that `Read` reads back, a line of what each means and takes above its row.
  static std::string Listing();
};

}  // namespace quenzo
