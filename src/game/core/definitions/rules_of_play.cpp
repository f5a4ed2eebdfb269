/*
 * Loads the table of rules, checks it and keeps the single RulesOfPlay that the sections' own Get
 * methods hand out. The first call of Get reads the table through Read, unless Use has put rules
 * in place before it. Both store the object in Current under one mutex and then publish its
 * address in an atomic pointer, so later calls of Get take no lock. Read itself touches none of
 * this shared state and returns a separate object.
 */
#include "game/core/definitions/rules_of_play.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "game/core/generic/rule_table.h"

namespace quenzo {
namespace {

// The .def files are expanded here a second time: the section structs make fields of them, this
// makes the rows that reading and listing go through. A new section's file has to be included in
// both places.
constexpr RuleDeclaration<RulesOfPlay> kDeclarations[] = {
#define QUENZO_RULE(...) QUENZO_RULE_DECLARATION(RulesOfPlay, __VA_ARGS__)
// In the order of the listing, section by section.
// clang-format off
#include "game/core/definitions/rules/combat_rules.def"
#include "game/core/definitions/rules/gadget_rules.def"
#include "game/core/definitions/rules/item_effect_rules.def"
#include "game/core/definitions/rules/vitals_rules.def"
#include "game/core/definitions/rules/movement_rules.def"
#include "game/core/definitions/rules/worn_item_rules.def"
#include "game/core/definitions/rules/pickup_rules.def"
#include "game/core/definitions/rules/scoring_rules.def"
#include "game/core/definitions/rules/balancer_rules.def"
#include "game/core/definitions/rules/premium_rules.def"
#include "game/core/definitions/rules/comeback_rules.def"
#include "game/core/definitions/rules/price_rules.def"
#include "game/core/definitions/rules/economy_rules.def"
#include "game/core/definitions/rules/mode_rules.def"
#include "game/core/definitions/rules/wave_rules.def"
// clang-format on
#undef QUENZO_RULE
};

// A local static is built on first use, so it is ready even when another file's static initialiser
// asks for rules.
std::optional<RulesOfPlay>& Current() {
  static std::optional<RulesOfPlay> rules;
  return rules;
}

// The value that the table gives a rule, or none.
ContentNode GivenValue(const std::map<std::string_view, ContentNode>& given, std::string_view rule) {
  // An empty node tests as false, which FailAt uses to fall back to the whole table.
  const auto found = given.find(rule);
  return found == given.end() ? ContentNode() : found->second;
}

// Fails at the rule's row, or at the table when it gives the rule none.
[[noreturn]] void FailAt(const ContentNode& table, const std::map<std::string_view, ContentNode>& given,
                         std::string_view rule, std::string_view message) {
  const ContentNode value = GivenValue(given, rule);
  (value ? value : table).Fail(message);
}

}  // namespace

std::span<const RuleDeclaration<RulesOfPlay>> RulesOfPlay::Declarations() {
  return kDeclarations;
}

// ReadRules fills the fields from the table; the checks after it cover what ties one rule to
// another or to an order, which the rules' methods rely on without checking again.
RulesOfPlay RulesOfPlay::Read(const ContentNode& table) {
  RulesOfPlay rules;
  const std::map<std::string_view, ContentNode> given = ReadRules<RulesOfPlay>(table, kDeclarations, rules);
  // ModeRules::CapturePointRate uses a position found in one list to index the other.
  if (rules.capturePointRates.size() != rules.capturePointMinutes.size())
    FailAt(table, given, "capturePointRates",
           fmt::format("the rule 'capturePointRates' takes a list of {} numbers, one for each of "
                       "'capturePointMinutes'",
                       rules.capturePointMinutes.size()));
  // WaveRules::CreatureTeleportSide does a binary search here, which gives meaningless sides on
  // unsorted bounds.
  if (!std::ranges::is_sorted(rules.creatureTeleportSideBounds))
    FailAt(table, given, "creatureTeleportSideBounds",
           "the rule 'creatureTeleportSideBounds' takes bounds from the least to the greatest");
  if (rules.arenaExperience.size() != rules.arenaExperienceScores.size())
    FailAt(table, given, "arenaExperience",
           fmt::format("the rule 'arenaExperience' takes a list of {} numbers, one for each of "
                       "'arenaExperienceScores'",
                       rules.arenaExperienceScores.size()));
  // PriceRules::ArenaExperience keeps the last score reached, so a lower score placed later would
  // replace a better reward. Equal neighbours pass this check.
  if (!std::ranges::is_sorted(rules.arenaExperienceScores))
    FailAt(table, given, "arenaExperienceScores",
           "the rule 'arenaExperienceScores' takes scores from the least to the greatest");
  return rules;
}

// Lists the rules in force, so it loads the table if nothing has yet.
std::string RulesOfPlay::Listing() {
  return ListRules<RulesOfPlay>(Get(), kDeclarations);
}

namespace {

// The table is read once, by whichever thread asks first: the content read ahead at start asks beside the game.
std::mutex reading;
// Stays null until the rules are complete, and is set only while the mutex is held.
std::atomic<const RulesOfPlay*> known = nullptr;

}  // namespace

const RulesOfPlay& RulesOfPlay::Get() {
  // The acquire pairs with the release stores below: a thread that sees the pointer also sees the
  // finished rules behind it.
  if (const RulesOfPlay* rules = known.load(std::memory_order_acquire)) return *rules;
  const std::scoped_lock lock(reading);
  std::optional<RulesOfPlay>& rules = Current();
  // Checked again under the lock, because another thread may have loaded the rules while this one
  // waited.
  if (!rules) rules = Read(ContentFiles::Load(kTable));
  known.store(&*rules, std::memory_order_release);
  return *rules;
}

// Rules already in place are assigned over in the same object, so references from Get stay valid
// and show the new values. Readers take no lock, so call this while no other thread is using the
// rules.
void RulesOfPlay::Use(RulesOfPlay rules) {
  const std::scoped_lock lock(reading);
  Current() = std::move(rules);
  known.store(&*Current(), std::memory_order_release);
}

}  // namespace quenzo
