#pragma once

// What the declarations of a table of rules (rule_declarations.h) do: read a table of rows [rule, value] into the
// rules' fields, list the rules as such a table with what each means, and weigh the fields against the declarations.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/content_node.h"
#include "engine/base/text.h"
#include "engine/scene/content_template.h"
#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The declarations of a struct of rules, taken as they are given: an array or a span.
template <class Rules>
using RuleDeclarations = std::type_identity_t<std::span<const RuleDeclaration<Rules>>>;

// The numbers that the rule holds in `rules`.
template <class Rules>
std::vector<double> RuleNumbers(const RuleDeclaration<Rules>& rule, const Rules& rules) {
  return std::visit(
      [&]<class T>(T Rules::* field) {
        if constexpr (std::is_arithmetic_v<T>) {
          return std::vector<double>{static_cast<double>(rules.*field)};
        } else {
          return std::vector<double>((rules.*field).begin(), (rules.*field).end());
        }
      },
      rule.member);
}

// Whether a number lies in the rule's range, weighed as a number of the rule's own type.
template <class Rules>
bool IsInRuleRange(const RuleDeclaration<Rules>& rule, double number) {
  const auto own = [&](double bound) {
    return rule.IsWhole() ? bound : static_cast<double>(static_cast<float>(bound));
  };
  return number >= own(rule.least) && number <= own(rule.most);
}

// The rule's value in `rules` as a table writes it: "2", "[1, 0.8, 0.65]".
template <class Rules>
std::string WrittenRule(const RuleDeclaration<Rules>& rule, const Rules& rules) {
  return std::visit(
      [&]<class T>(T Rules::* field) {
        if constexpr (std::is_arithmetic_v<T>) {
          return fmt::format("{}", rules.*field);
        } else {
          return fmt::format("[{}]", fmt::join(rules.*field, ", "));
        }
      },
      rule.member);
}

// What the rule takes, as a fault or a listing says it: "a number from 1 to 10", "a list of 3 whole numbers from 0 to
// 100".
template <class Rules>
std::string WhatRuleTakes(const RuleDeclaration<Rules>& rule) {
  const std::string_view kind = rule.IsWhole() ? "whole number" : "number";
  const std::string range = fmt::format("from {} to {}", rule.least, rule.most);
  if (rule.length < 0) return fmt::format("a {} {}", kind, range);
  if (rule.length == 0) return fmt::format("a list of one or more {}s {}", kind, range);
  return fmt::format("a list of {} {}s {}", rule.length, kind, range);
}

namespace rule_table {

template <class Rules>
const RuleDeclaration<Rules>& Named(RuleDeclarations<Rules> declarations, const ContentNode& name) {
  const auto found = std::ranges::find(declarations, name.Text(), &RuleDeclaration<Rules>::name);
  if (found == declarations.end()) name.Fail(fmt::format("there is no rule '{}'", name.Text()));
  return *found;
}

// Fails at `node` unless it is a number that the rule takes.
template <class Rules>
void CheckNumber(const RuleDeclaration<Rules>& rule, const ContentNode& node) {
  // A fraction fails as a whole number, with the number.
  const double number = rule.IsWhole() ? node.As<int>() : static_cast<double>(node.As<float>());
  if (!IsInRuleRange(rule, number))
    node.Fail(fmt::format("the rule '{}' takes {}, not {}", rule.name, WhatRuleTakes(rule), node.Text()));
}

}  // namespace rule_table

// Reads a table of rows [rule, value] into `rules`. A row that names no declared rule or one given before, a value that
// is not of the rule's type (a number, or a list of as many numbers as it says) and a number outside the rule's range
// fail with the file and line. A rule that no row gives keeps what `rules` holds. Gives the value of each row, by its
// rule, for the checks that weigh one rule against another.
template <class Rules>
std::map<std::string_view, ContentNode> ReadRules(const ContentNode& table, RuleDeclarations<Rules> declarations,
                                                  Rules& rules) {
  std::map<std::string_view, ContentNode> given;
  for (const ContentNode& row : TableRows(table)) {
    const ContentNode& name = row.Require("rule");
    const RuleDeclaration<Rules>& rule = rule_table::Named<Rules>(declarations, name);
    const ContentNode& value = row.Require("value");
    if (!given.emplace(rule.name, value).second) name.Fail(fmt::format("the rule '{}' is given twice", rule.name));
    std::visit(
        [&]<class T>(T Rules::* field) {
          if constexpr (std::is_arithmetic_v<T>) {
            if (!value.IsScalar()) value.Fail(fmt::format("the rule '{}' takes a number", rule.name));
            rule_table::CheckNumber<Rules>(rule, value);
          } else {
            if (!value.IsList() || value.Items().empty())
              value.Fail(fmt::format("the rule '{}' takes a list of numbers", rule.name));
            if (rule.length > 0 && std::ssize(value.Items()) != rule.length)
              value.Fail(fmt::format("the rule '{}' takes a list of {} numbers", rule.name, rule.length));
            for (const ContentNode& item : value.Items()) {
              if (!item.IsScalar()) item.Fail(fmt::format("the rule '{}' takes a list of numbers", rule.name));
              rule_table::CheckNumber<Rules>(rule, item);
            }
          }
          rules.*field = value.As<T>();
        },
        rule.member);
  }
  return given;
}

// The names of the rules whose values in `rules` are not those that they are declared with.
template <class Rules>
std::vector<std::string_view> RulesNotAsDeclared(const Rules& rules, RuleDeclarations<Rules> declarations) {
  const Rules declared{};
  std::vector<std::string_view> names;
  for (const RuleDeclaration<Rules>& rule : declarations) {
    if (RuleNumbers(rule, rules) != RuleNumbers(rule, declared)) names.push_back(rule.name);
  }
  return names;
}

// The names of the rules whose values in `rules` lie outside their ranges, or are lists of another length.
template <class Rules>
std::vector<std::string_view> RulesOutOfRange(const Rules& rules, RuleDeclarations<Rules> declarations) {
  std::vector<std::string_view> names;
  for (const RuleDeclaration<Rules>& rule : declarations) {
    const std::vector<double> numbers = RuleNumbers(rule, rules);
    const bool lengthFits = rule.length < 0
                                ? numbers.size() == 1
                                : (rule.length == 0 ? !numbers.empty() : std::ssize(numbers) == rule.length);
    if (!lengthFits || !std::ranges::all_of(numbers, [&](double number) { return IsInRuleRange(rule, number); }))
      names.push_back(rule.name);
  }
  return names;
}

// The rules with the values of `rules`, as a table of rows [rule, value] that `ReadRules` reads back: each row after a
// comment of what the rule means and what it takes.
template <class Rules>
std::string ListRules(const Rules& rules, RuleDeclarations<Rules> declarations) {
  constexpr size_t kWidth = 120;
  std::string listing = "columns: [rule, value]\nrows:\n";
  for (const RuleDeclaration<Rules>& rule : declarations) {
    std::string line = "  #";
    for (const std::string& word :
         Text::Split(fmt::format("{} It takes {}.", rule.meaning, WhatRuleTakes(rule)), ' ')) {
      if (line.size() + 1 + word.size() > kWidth) {
        listing += line + "\n";
        line = "  #";
      }
      line += " " + word;
    }
    listing += fmt::format("{}\n  - [{}, {}]\n", line, rule.name, WrittenRule(rule, rules));
  }
  return listing;
}

}  // namespace quenzo
