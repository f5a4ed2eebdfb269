/*
 * Turns a parsed shape script into a Blueprint by walking its lines and recursing into their
 * children and into the models they name. Run takes each line through RunLine, which handles
 * declarations, `def` and `unit` and sends the rest to RunCopies; that runs the line once per
 * placement through RunCommand. A Draft carries the frame, scope, definitions and flags, and is
 * copied on the way down, so a change inside a block ends with the block. The copies point at one
 * Blueprint, where the results gather.
 */
#include "engine/art/shapes/shape_script.h"

#include "engine/art/shapes/draft.h"
#include "engine/base/errors.h"

namespace quenzo::art {
namespace {

constexpr int kMaxDepth = 32;
// A name listed here is accepted by CheckOptions on any line and is never handed to a model as a
// variable by RunAtEachPoint.
constexpr std::string_view kCommonOptions[] = {"turn", "rot", "scale", "rep", "spin", "if"};
constexpr std::string_view kFlags[] = {"mx", "mz", "glow", "ghost", "hidden", "far", "vary", "fit", "solid", "round"};

bool IsCommonOption(std::string_view name) {
  return std::ranges::count(kCommonOptions, name) > 0;
}

const ShapeCommand* FindCommand(std::string_view name) {
  // Built on first use and never changed after, so the returned pointers stay valid. merge() keeps
  // the entry already there, so of two commands with one name, the earlier set wins.
  static const ShapeCommands kCommands = [] {
    ShapeCommands commands = BodyCommands();
    commands.merge(BuildingCommands());
    commands.merge(MarkerCommands());
    return commands;
  }();
  const auto found = kCommands.find(name);
  return found == kCommands.end() ? nullptr : &found->second;
}

void CheckOptions(const ScriptLine& line, const std::vector<std::string_view>& known) {
  if (std::ranges::count(known, "*") > 0) return;
  for (const ScriptLine::Option& option : line.options) {
    if (IsCommonOption(option.name) || std::ranges::count(known, option.name) > 0) continue;
    throw FormatError(fmt::format("unknown option '{}'", option.name));
  }
}

void CheckFlags(const ScriptLine& line, size_t first) {
  // The start is clamped because a span may not be cut beyond its end, as would happen on a line
  // with fewer words than the command takes.
  for (const std::string& word : std::span(line.words).subspan(std::min(first, line.words.size()))) {
    if (std::ranges::count(kFlags, word) == 0) throw FormatError(fmt::format("unknown flag '{}'", word));
  }
}

// The placements that a line's `rep`, `spin`, `mx` and `mz` ask for, applied in that order.
class Copies {
 public:
  Copies(const ScriptLine& line, const Scope& scope) {
    for (const auto& [name, value] : line.options) {
      if (name == "rep") Repeat(scope.Numbers(value));
    }
    if (const std::string* const spin = line.Find("spin")) Spin(*spin, scope);
    if (HasFlag(line, "mx")) Mirror(Vector3(-1, 1, 1));
    if (HasFlag(line, "mz")) Mirror(Vector3(1, 1, -1));
  }

  std::vector<Matrix4x4> placements = {Matrix4x4::identity};
  bool asked = false;

 private:
  // Makes `count` times as many placements, each block being the previous block moved once more by
  // `step`. Two placements and a count of 3 give six: 2 and 3 are one step from 0 and 1, and 4 and
  // 5 are two steps. A count of 0 or less leaves none, so the line draws nothing.
  void Multiply(int count, const Matrix4x4& step) {
    asked = true;
    const size_t each = placements.size();
    placements.resize(each * std::max(count, 0));
    for (size_t i = each; i < placements.size(); ++i) {
      placements[i] = step * placements[i - each];
    }
  }

  void Repeat(std::vector<float> numbers) {
    if (numbers.size() != 1 && numbers.size() != 4) throw FormatError("rep is a count, or count,dx,dy,dz");
    // A bare count gets a zero step, so its copies share one place and can differ only by their
    // copy number.
    numbers.resize(4);
    const Vector3 step(numbers[1], numbers[2], numbers[3]);
    Multiply(static_cast<int>(numbers[0]), Matrix4x4::Translate(step));
  }

  void Spin(std::string_view value, const Scope& scope) {
    const int count = static_cast<int>(scope.Number(value.substr(0, value.find(','))));
    const Vector3 axis =
        value.ends_with(",x") ? Vector3::right : (value.ends_with(",z") ? Vector3::forward : Vector3::up);
    // `spin=6` turns by 60 degrees a copy. The floor of 1 keeps a count of 0 from dividing by
    // zero; Multiply still gets the real count.
    const Quaternion step = Quaternion::AngleAxis(360.0f / std::max(count, 1), axis);
    Multiply(count, Matrix4x4::Rotate(step));
  }

  void Mirror(Vector3 scale) { Multiply(2, Matrix4x4::Scale(scale)); }
};

class Runner {
 public:
  explicit Runner(const ScriptLibrary& library) : library(library) {}

  void Run(const Script& script, Draft draft) {
    // Blocks of `if`, `group` and `at` count towards the depth as well as models, so the 33rd
    // nested Run throws, whatever the mix.
    if (++depth > kMaxDepth) throw FormatError("a model contains itself");
    for (const ScriptLine& line : script) {
      try {
        RunLine(line, draft);
      } catch (const Error& error) {
        // Each enclosing Run adds its own line as the error passes through, so the message lists
        // the innermost line first.
        throw FormatError(fmt::format("{}\n  in: {}", error.what(), line.text));
      }
    }
    --depth;
  }

 private:
  void RunLine(const ScriptLine& line, Draft& draft) {
    if (draft.scope.Declare(line)) return;
    if (line.command == "def") {
      // Only a pointer is kept, so the script must outlive the run.
      draft.definitions[line.Word(0)] = &line.children;
    } else if (line.command == "unit") {
      const float unit = draft.scope.Number(line.Word(0));
      if (unit <= 0) throw FormatError("a unit is a positive length");
      // The frame already holds the old unit, so only the ratio is applied: `unit 0.5` after `unit
      // 2` scales by 0.25.
      const float factor = unit / std::exchange(draft.unit, unit);
      draft.frame = draft.frame * Matrix4x4::Scale(Vector3::one * factor);
    } else {
      RunCopies(line, draft);
    }
  }

  void RunCopies(const ScriptLine& line, const Draft& draft) {
    const Copies copies(line, draft.scope);
    for (size_t index = 0; index < copies.placements.size(); ++index) {
      Draft copy = draft;
      copy.frame = draft.frame * copies.placements[index];
      if (copies.asked) copy.scope.SetCopy(static_cast<int>(index));
      // Tested after SetCopy, so the condition can depend on the copy's number and leave out
      // single copies.
      if (line.Find("if") && !copy.scope.IsSet(*line.Find("if"))) continue;
      // These four only accumulate: what an outer line made glow or hid, an inner line cannot
      // undo.
      copy.glows |= HasFlag(line, "glow");
      copy.distant |= HasFlag(line, "far");
      copy.visible &= !HasFlag(line, "hidden");
      copy.collides &= !HasFlag(line, "ghost");
      RunCommand(line, std::move(copy));
    }
  }

  void RunCommand(const ScriptLine& line, Draft draft) {
    // Built-in commands are looked up first, so a model with the same name is reached only through
    // `put`.
    if (const ShapeCommand* const command = FindCommand(line.command)) {
      CheckOptions(line, command->options);
      if (command->words) CheckFlags(line, *command->words);
      command->run(std::move(draft), line);
    } else if (line.command == "if") {
      if (draft.scope.IsSet(line.Word(0))) Run(line.children, std::move(draft));
    } else if (line.command == "group") {
      RunGroup(line, std::move(draft));
    } else if (line.command == "at") {
      CheckOptions(line, {});
      RunAtEachPoint(line, line.children, draft);
    } else {
      Put(line, std::move(draft));
    }
  }

  // A group's shapes keep the coordinates of the model, and its object rests unturned, so clips are easy to write.
  void RunGroup(const ScriptLine& line, Draft draft) {
    CheckOptions(line, {"tag", "layer"});
    const std::vector<Vector3> points = ReadPoints(line, draft.scope);
    draft.TurnAbout(points.front(), line);
    draft.AddNode(std::string(draft.scope.Choose(line.Word(0))), points.front(), line).rotation = Quaternion::identity;
    // Must come before the children run, while the group's own node is still the last one.
    draft.node = static_cast<int>(draft.blueprint->nodes.size()) - 1;
    Run(line.children, std::move(draft));
  }

  // "put MODEL POINT... name=value", where the word "put" may be left out.
  void Put(const ScriptLine& line, Draft draft) {
    const std::string name = line.command == "put" ? draft.scope.Expand(line.Word(0)) : line.command;
    if (name == "none") return;
    // A library model starts with itself as the sole definition, so it cannot see its caller's
    // `def`s. A model defined in the script keeps them all and can use its siblings.
    if (!draft.definitions.contains(name)) draft.definitions = {{name, library(name)}};
    const Script* const script = draft.definitions[name];
    if (!script) throw FormatError(fmt::format("'{}' is neither a command nor a model", name));
    RunAtEachPoint(line, *script, draft);
  }

  void RunAtEachPoint(const ScriptLine& line, const Script& script, const Draft& draft) {
    for (const Vector3 point : ReadPoints(line, draft.scope)) {
      Draft placed = draft;
      placed.MoveTo(point, line);
      // An `at` block goes on in the scope around it, while a model gets a scope made for a
      // callee.
      if (line.command != "at") placed.scope = draft.scope.ForCallee();
      for (const auto& [name, value] : line.options) {
        // Values are expanded in the caller's scope, so one option cannot refer to another on the
        // same line.
        if (!IsCommonOption(name) && !value.empty()) placed.scope.Set(name, draft.scope.Expand(value));
      }
      Run(script, std::move(placed));
    }
  }

  // The line's words that are points; the origin when there are none.
  static std::vector<Vector3> ReadPoints(const ScriptLine& line, const Scope& scope) {
    std::vector<Vector3> points;
    for (const std::string& word : line.words) {
      if (scope.Expand(word).find(',') != std::string::npos) points.push_back(scope.Point(word));
    }
    if (points.empty()) points.push_back(Vector3::zero);
    return points;
  }

  const ScriptLibrary& library;
  int depth = 0;
};

}  // namespace

Blueprint RunShapeScript(const Script& script, const ScriptLibrary& library) {
  Blueprint blueprint;
  // Default-seeded, so every run begins with the generator in the same state.
  std::minstd_rand random;
  Runner(library).Run(script, Draft{&blueprint, Scope(random)});
  return blueprint;
}

}  // namespace quenzo::art
