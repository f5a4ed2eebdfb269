/*
 * Evaluates the expression language of content templates while reading it, with no syntax tree in
 * between. EvaluateExpression makes an ExpressionReader for one expression; Read starts at Choice,
 * and each level calls the next tighter one down to Atom, which reads literals, names, calls and
 * brackets. The levels share `rest`, the text still unread, and consume it from the front. Values
 * travel as ContentNode, so numbers are kept as text between operations. Faults leave by way of
 * Fail, which ends the reading.
 */
#include <fmt/format.h>

#include <cctype>
#include <cmath>

#include "engine/base/text.h"
#include "engine/scene/content_template.h"

namespace quenzo {
namespace {

// Recursive descent; each method reads one level of precedence, the loosest first. The side of a choice that is not
// taken is read but not worked out.
class ExpressionReader {
 public:
  ExpressionReader(std::string_view expression, const TemplateScope& names, const ContentNode& origin)
      : whole(expression), rest(expression), scope(names), place(origin) {}

  ContentNode Read() {
    const ContentNode value = Choice();
    SkipSpaces();
    // Text left over is a fault. This also catches chained comparisons: after `1 < 2` in `1 < 2 <
    // 3` no level takes the second `<`.
    if (!rest.empty()) Fail(fmt::format("unexpected '{}'", rest));
    return value;
  }

 private:
  [[noreturn]] void Fail(std::string_view message) const { place.Fail(fmt::format("{} in '{}'", message, whole)); }

  void SkipSpaces() {
    while (rest.starts_with(' ')) {
      rest.remove_prefix(1);
    }
  }

  bool Take(std::string_view token) {
    // Spaces go even when the token is not there. Atom relies on this, as TakeWhile skips none.
    SkipSpaces();
    if (!rest.starts_with(token)) return false;
    rest.remove_prefix(token.size());
    return true;
  }

  void Expect(std::string_view token) {
    if (!Take(token)) Fail(fmt::format("'{}' is missing", token));
  }

  std::string_view TakeWhile(bool (*belongs)(unsigned char)) {
    size_t length = 0;
    while (length < rest.size() && belongs(static_cast<unsigned char>(rest[length]))) {
      ++length;
    }
    return std::exchange(rest, rest.substr(length)).substr(0, length);
  }

  std::string_view TakeName() {
    return TakeWhile([](unsigned char c) { return std::isalnum(c) || c == '_'; });
  }

  ContentNode Number(double value) const {
    constexpr double kResolution = 1e9;  // Hides binary rounding, so that whole results read as whole numbers.
    // 0.1 + 0.2 is rounded to 300000000 billionths and so gives 0.3. Adding 0.0 turns negative
    // zero into zero, whose text "0" IsTruthy takes as false; "-0" would count as true.
    return ContentNode::MakeScalar(fmt::format("{}", std::round(value * kResolution) / kResolution + 0.0), place);
  }
  ContentNode Truth(bool value) const { return ContentNode::MakeScalar(value ? "true" : "false", place); }

  double NumberOf(const ContentNode& value) const {
    const std::optional<double> number = value.IsScalar() ? TryParse<double>(value.Text()) : std::nullopt;
    if (!number && !skipping) Fail("a number is expected");
    // Reached without a number only while skipping, where 1 stands in so that the side not taken
    // can be read to its end.
    return number.value_or(1);
  }

  static bool Same(const ContentNode& a, const ContentNode& b) {
    // Scalars are equal if their texts are, so the literals 1.0 and 1 differ. A list or map equals
    // nothing, not even itself.
    return a.IsScalar() && b.IsScalar() ? a.Text() == b.Text() : a.IsNull() && b.IsNull();
  }

  ContentNode Branch(bool taken, ContentNode (ExpressionReader::*level)()) {
    // Once an outer side is skipped, the inner ones stay skipped whatever their own condition
    // says. Skipping only relaxes NumberOf: an unknown name or function still fails.
    const bool wasSkipping = std::exchange(skipping, skipping || !taken);
    const ContentNode value = (this->*level)();
    skipping = wasSkipping;
    return value;
  }

  ContentNode Choice() {
    const ContentNode condition = Either();
    if (!Take("?")) return condition;
    const ContentNode yes = Branch(IsTruthy(condition), &ExpressionReader::Choice);
    Expect(":");
    // The last part is a Choice again, so `a ? 1 : b ? 2 : 3` reads as `a ? 1 : (b ? 2 : 3)`.
    const ContentNode no = Branch(!IsTruthy(condition), &ExpressionReader::Choice);
    return IsTruthy(condition) ? yes : no;
  }

  ContentNode Either() {
    ContentNode value = Both();
    while (Take("||")) {
      // The result is an operand, not a truth value: `0 || 5` gives 5, and `4 || x` gives 4 with x
      // only skipped over.
      const ContentNode other = Branch(!IsTruthy(value), &ExpressionReader::Both);
      if (!IsTruthy(value)) value = other;
    }
    return value;
  }

  ContentNode Both() {
    ContentNode value = Comparison();
    while (Take("&&")) {
      const ContentNode other = Branch(IsTruthy(value), &ExpressionReader::Comparison);
      if (IsTruthy(value)) value = other;
    }
    return value;
  }

  ContentNode Comparison() {
    const ContentNode left = Sum();
    if (Take("==")) return Truth(Same(left, Sum()));
    if (Take("!=")) return Truth(!Same(left, Sum()));
    // The two-character signs are tried first, or `<` would match the start of `<=` and leave the
    // `=` behind.
    if (Take("<=")) return Truth(NumberOf(left) <= NumberOf(Sum()));
    if (Take(">=")) return Truth(NumberOf(left) >= NumberOf(Sum()));
    if (Take("<")) return Truth(NumberOf(left) < NumberOf(Sum()));
    if (Take(">")) return Truth(NumberOf(left) > NumberOf(Sum()));
    return left;
  }

  ContentNode Sum() {
    for (ContentNode value = Product();;) {
      if (Take("+")) {
        value = Number(NumberOf(value) + NumberOf(Product()));
      } else if (Take("-")) {
        value = Number(NumberOf(value) - NumberOf(Product()));
      } else {
        return value;
      }
    }
  }

  ContentNode Product() {
    for (ContentNode value = Unary();;) {
      if (Take("*")) {
        value = Number(NumberOf(value) * NumberOf(Unary()));
      } else if (Take("/")) {
        value = Number(NumberOf(value) / NumberOf(Unary()));
      } else if (Take("%")) {
        value = Number(std::fmod(NumberOf(value), NumberOf(Unary())));
      } else {
        return value;
      }
    }
  }

  ContentNode Unary() {
    // Signs bind looser than members, so `-a.b` negates `a.b`, yet tighter than comparisons: `!a
    // == b` compares `!a` with `b`.
    if (Take("-")) return Number(-NumberOf(Unary()));
    if (Take("!")) return Truth(!IsTruthy(Unary()));
    for (ContentNode value = Atom();;) {
      if (Take(".")) {
        value = Member(value, TakeName());
      } else if (Take("[")) {
        const ContentNode key = Choice();
        Expect("]");
        value = key.IsScalar() ? Member(value, key.Text()) : ContentNode();
      } else {
        return value;
      }
    }
  }

  // What a map or list lacks is null.
  static ContentNode Member(const ContentNode& value, std::string_view name) {
    if (value.IsMap()) return value[name];
    // A name that is no whole number becomes -1 and fails the range test, so `list.size`, like an
    // index past the end, gives null.
    const int index = TryParse<int>(name).value_or(-1);
    return value.IsList() && index >= 0 && index < std::ssize(value.Items()) ? value[index] : ContentNode();
  }

  ContentNode Atom() {
    if (Take("(")) {
      const ContentNode value = Choice();
      Expect(")");
      return value;
    }
    if (Take("'")) {
      const std::string text(TakeWhile([](unsigned char c) { return c != '\''; }));
      Expect("'");
      return ContentNode::MakeScalar(text, place, true);
    }
    const std::string_view digits = TakeWhile([](unsigned char c) { return std::isdigit(c) || c == '.'; });
    if (!digits.empty()) return ContentNode::MakeScalar(std::string(digits), place);

    Take("$");
    const std::string_view name = TakeName();
    if (Take("(")) return Call(name);
    // The scope is asked before the literals, so a parameter called `true` or `null` hides them. A
    // parameter that is set to null is found here and does not fail.
    if (const ContentNode* value = scope.Find(name)) return *value;
    if (name == "true" || name == "false") return Truth(name == "true");
    if (name != "null") Fail(fmt::format("there is no parameter '{}'", name));
    return {};
  }

  ContentNode Call(std::string_view function) {
    const ContentNode first = Choice();
    const ContentNode second = Take(",") ? Choice() : ContentNode();
    Expect(")");
    // count comes before NumberOf because its argument is a list; for anything else it is 0.
    if (function == "count") return Number(first.IsList() ? static_cast<double>(first.Items().size()) : 0);
    const double x = NumberOf(first);
    if (function == "floor") return Number(std::floor(x));
    if (function == "round") return Number(std::round(x));
    if (function == "abs") return Number(std::abs(x));
    if (function == "sin") return Number(std::sin(x * Mathf::Deg2Rad));
    if (function == "cos") return Number(std::cos(x * Mathf::Deg2Rad));
    // A second argument that was left out is null, which NumberOf refuses unless skipping.
    if (function == "min") return Number(std::min(x, NumberOf(second)));
    if (function == "max") return Number(std::max(x, NumberOf(second)));
    if (function == "pow") return Number(std::pow(x, NumberOf(second)));
    Fail(fmt::format("there is no function '{}'", function));
  }

  // The members below are views and references into the caller's data, so a reader must not
  // outlive the call that made it.
  std::string_view whole;
  std::string_view rest;
  const TemplateScope& scope;
  const ContentNode& place;
  bool skipping = false;
};

}  // namespace

ContentNode EvaluateExpression(std::string_view expression, const TemplateScope& scope, const ContentNode& place) {
  return ExpressionReader(expression, scope, place).Read();
}

}  // namespace quenzo
