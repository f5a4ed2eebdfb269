#pragma once

// A table of rules, each declared once in a line of its own:
//
//   QUENZO_RULE(type, name, value, least, most, "what it means")
//
// `type` is `float` or `int` for one number, `float[3]` or `int[3]` for a list of exactly that many, and `float[]` or
// `int[]` for a list of one or more; `value` is a number, or `List(1, 0.8, 0.65)` for a list; every number of the rule
// lies from `least` to `most`. The lines are written in a file of their own, which a struct includes with
// `QUENZO_RULE` defined as `QUENZO_RULE_FIELD` (a field holding the value, named for the rule), and a source with it
// defined as `QUENZO_RULE_DECLARATION` (an entry of the struct's declarations). From the declarations alone
// `ReadRules` reads a table of rows [rule, value] into the fields, with a fault for each row that breaks its
// declaration, `ListRules` writes the rules as such a table with a line of what each means, and `RulesNotAsDeclared`
// tells which fields differ from their declared values (rule_table.h).

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace quenzo {

// What a rule of a declared type holds: one number, or a list of `kLength` numbers (0 for one or more).
template <class T>
struct RuleShape {
  using Value = T;
  using Number = T;
  static constexpr int kLength = -1;
};
template <class T, std::size_t N>
struct RuleShape<T[N]> {
  using Value = std::vector<T>;
  using Number = T;
  static constexpr int kLength = static_cast<int>(N);
};
template <class T>
struct RuleShape<T[]> {
  using Value = std::vector<T>;
  using Number = T;
  static constexpr int kLength = 0;
};

// The value of a list rule as it is declared.
template <class... T>
struct RuleList {
  static constexpr bool kWhole = (std::is_integral_v<T> && ...);
  std::array<double, sizeof...(T)> numbers;
};
template <class... T>
constexpr RuleList<T...> List(T... numbers) {
  return {{static_cast<double>(numbers)...}};
}

// The declared value of a rule of that type: a whole rule takes whole numbers, and a list as many as its type says.
template <class Type, class Declared>
  requires std::is_arithmetic_v<Declared>
typename RuleShape<Type>::Value DeclaredValue(Declared number) {
  using Shape = RuleShape<Type>;
  static_assert(Shape::kLength < 0, "a list rule is declared with List(...)");
  static_assert(std::is_floating_point_v<typename Shape::Number> || std::is_integral_v<Declared>,
                "a whole rule is declared with a whole number");
  return static_cast<typename Shape::Number>(number);
}
template <class Type, class... Declared>
typename RuleShape<Type>::Value DeclaredValue(const RuleList<Declared...>& list) {
  using Shape = RuleShape<Type>;
  using Number = typename Shape::Number;
  static_assert(Shape::kLength >= 0, "a rule of one number is declared with a number");
  static_assert(Shape::kLength == 0 || Shape::kLength == sizeof...(Declared),
                "a list rule is declared with as many numbers as its type says");
  static_assert(std::is_floating_point_v<Number> || RuleList<Declared...>::kWhole,
                "a whole rule is declared with whole numbers");
  typename Shape::Value values;
  for (const double number : list.numbers)
    values.push_back(static_cast<Number>(number));
  return values;
}

// One rule of the struct `Rules`, as it is declared.
template <class Rules>
struct RuleDeclaration {
  using Member = std::variant<float Rules::*, int Rules::*, std::vector<float> Rules::*, std::vector<int> Rules::*>;

  std::string_view name;
  std::string_view type;  // As it is declared: "float", "int[3]".
  Member member;
  int length = -1;  // -1 for one number; 0 for a list of one or more; else the numbers of the list.
  double least = 0;
  double most = 0;
  std::string_view meaning;

  bool IsWhole() const { return member.index() == 1 || member.index() == 3; }
};

// A field holding a rule's value, named for it.
#define QUENZO_RULE_FIELD(type, name, value, least, most, meaning) \
  typename ::quenzo::RuleShape<type>::Value name = ::quenzo::DeclaredValue<type>(value);

// The entry of a rule among the declarations of the struct `Rules`.
#define QUENZO_RULE_DECLARATION(Rules, type, name, value, least, most, meaning)                    \
  ::quenzo::RuleDeclaration<Rules>{#name, #type, &Rules::name, ::quenzo::RuleShape<type>::kLength, \
                                   least, most,  meaning},

}  // namespace quenzo
