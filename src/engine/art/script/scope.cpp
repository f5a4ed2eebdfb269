/*
 * Fills variables into the words of a script and reads the result as numbers, points or
 * conditions. Expand replaces names by their text, and the sum is worked out only afterwards.
 * Copies of a scope have their own variables but share one random generator.
 */
#include "engine/art/script/scope.h"

#include "engine/art/script/arithmetic.h"
#include "engine/base/errors.h"
#include "engine/base/text.h"

namespace quenzo::art {
namespace {

bool IsNameLetter(char letter) {
  return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_';
}

size_t NameEnd(std::string_view word, size_t start) {
  while (start < word.size() && IsNameLetter(word[start])) {
    ++start;
  }
  return start;
}

float Calculated(std::string_view text) {
  const std::optional<float> value = Calculate(text);
  if (!value) throw FormatError(fmt::format("'{}' is not a number", text));
  return *value;
}

}  // namespace

// With `assigned` cleared, the callee's `vars size=8` beats an inherited size of 4, but not a size
// that is Set as an argument afterwards.
Scope Scope::ForCallee() const {
  Scope callee = *this;
  callee.assigned.clear();
  return callee;
}

void Scope::Set(const std::string& name, std::string value) {
  // Worked out now, so that "2*name" does not bind to a part of the value.
  if (const std::optional<float> number = Calculate(value)) value = fmt::format("{}", *number);
  // After `let n=1+2` this holds "3", so "2*n" is 6, not 4.
  variables[name] = std::move(value);
  assigned.insert(name);
}

bool Scope::Declare(const ScriptLine& line) {
  if (line.command != "vars" && line.command != "let") return false;
  for (const auto& [name, value] : line.options) {
    // Options apply in order, so `let a=2 b=a+1` gives b the value 3.
    if (line.command == "let" || !assigned.contains(name)) Set(name, Expand(value));
  }
  return true;
}

void Scope::SetCopy(int index) {
  copy = index;
  variables["i"] = std::to_string(index);
}

std::string_view Scope::Choose(std::string_view word) const {
  // Copies go round the alternatives: copy 4 of "red|blue|green" skips 4 % 3 = 1 and takes blue.
  for (long skip = copy % (std::ranges::count(word, '|') + 1); skip > 0; --skip) {
    word.remove_prefix(word.find('|') + 1);
  }
  return word.substr(0, word.find('|'));
}

std::string Scope::Expand(std::string_view word) const {
  word = Choose(word);
  std::string expanded;
  for (size_t start = 0; start < word.size();) {
    // A '#' takes the digits after it along, so that no part of a hex colour is looked up as a
    // variable.
    size_t end = word[start] == '#' || IsNameLetter(word[start]) ? NameEnd(word, start + 1) : start + 1;
    const std::string_view name = word.substr(start, end - start);
    if (const auto variable = variables.find(name); variable != variables.end()) {
      expanded += variable->second;
    } else if (name == "rand") {
      expanded += fmt::format("{:.3f}", Random());
    } else {
      // The rest of a resource path is not looked up.
      while (std::isalpha(static_cast<unsigned char>(name[0])) && word.substr(end).starts_with('/')) {
        // Only a name that starts with a letter and is no variable begins a path, so in "6/n" the
        // slash still divides.
        end = NameEnd(word, end + 1);
      }
      expanded += word.substr(start, end - start);
    }
    start = end;
  }
  return expanded;
}

float Scope::Number(std::string_view word) const {
  return Calculated(Expand(word));
}

float Scope::Number(const ScriptLine& line, std::string_view option, float fallback) const {
  const std::string* const value = line.Find(option);
  return value ? Number(*value) : fallback;
}

std::vector<float> Scope::Numbers(std::string_view word) const {
  std::vector<float> numbers;
  // Splits after expanding, so one variable can hold a whole point such as "1,2,3".
  for (const std::string& part : Text::Split(Expand(word), ',')) {
    numbers.push_back(Calculated(part));
  }
  return numbers;
}

Vector3 Scope::Point(std::string_view word) const {
  const std::vector<float> numbers = Numbers(word);
  if (numbers.size() == 2) return Vector3(numbers[0], 0, numbers[1]);
  if (numbers.size() != 3) throw FormatError(fmt::format("'{}' is not a point", word));
  return Vector3(numbers[0], numbers[1], numbers[2]);
}

bool Scope::IsSet(std::string_view word) const {
  const std::string text = Expand(word);
  // Text that is no number, such as a colour's name, counts as 1 and so as set.
  return !text.empty() && text != "none" && Calculate(text).value_or(1) != 0;
}

float Scope::Random() const {
  // Gives 0 to 0.999 in steps of 0.001. Each draw moves the shared generator on, so an extra
  // `rand` changes the later ones.
  return static_cast<float>((*random)() % 1000) / 1000;
}

}  // namespace quenzo::art
