#pragma once

#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/script/paint.h"
#include "engine/art/script/script.h"
#include "engine/base/math.h"

namespace quenzo::art {

// The variables that a script's lines see, and the reading of words with them filled in. Throws FormatError on a
// word that is not what was asked for.
class Scope {
 public:
  explicit Scope(std::minstd_rand& random) : random(&random) {}

  // The scope of a script that this one calls. It still sees our variables, but its defaults hold over them.
  Scope ForCallee() const;
  void Set(const std::string& name, std::string value);
  // Runs a `vars` line (defaults, which yield to arguments) or a `let` line. False for any other command.
  bool Declare(const ScriptLine& line);
  // Which copy of a repeated line is being made: the variable `i`, and the choice among "a|b" alternatives.
  void SetCopy(int index);

  std::string Expand(std::string_view word) const;
  float Number(std::string_view word) const;
  float Number(const ScriptLine& line, std::string_view option, float fallback) const;
  std::vector<float> Numbers(std::string_view word) const;
  // "x,y,z", or "x,z" on the ground.
  Vector3 Point(std::string_view word) const;
  Paint PaintOf(std::string_view word) const { return Paint::Parse(Expand(word)); }
  Color ColorOf(std::string_view word) const { return ParseColor(Expand(word)); }
  // False for 0, "none" and the empty word.
  bool IsSet(std::string_view word) const;
  // The alternative of "a|b" for this copy, with no variables filled in.
  std::string_view Choose(std::string_view word) const;
  // From 0 to 1, and the same on every run.
  float Random() const;

 private:
  std::map<std::string, std::string, std::less<>> variables;
  std::set<std::string> assigned;
  std::minstd_rand* random;
  int copy = 0;
};

}  // namespace quenzo::art
