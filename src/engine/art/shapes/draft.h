#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/art/script/scope.h"
#include "engine/art/shapes/blueprint.h"
#include "engine/art/shapes/primitives.h"

namespace quenzo::art {

// Where a shape script stands while it runs: what a line inherits from the lines that enclose it.
struct Draft {
  // The block that the three words from `first` on describe. Each is "from..to", "centre:size", or a size about 0
  // (standing on 0, for the height).
  Extent ReadExtent(const ScriptLine& line, size_t first = 0) const;
  std::pair<float, float> ReadSpan(std::string_view word, int axis) const;
  // The `dir` option: n, s, e, w, up or down.
  Heading ReadHeading(const ScriptLine& line, Heading fallback) const;
  // The paint that an option names, when it is given and is not "none".
  std::optional<Paint> FindPaint(const ScriptLine& line, std::string_view option) const;

  // Moves the frame to `position` and applies the line's `turn`, `rot` and `scale` there.
  void MoveTo(Vector3 position, const ScriptLine& line);
  // Applies them about `pivot`, which stays where it is.
  void TurnAbout(Vector3 pivot, const ScriptLine& line);

  // Paints a body as the line asks (`top`, `front`, `fit`, `skin`) and adds it to the blueprint.
  void Add(Faces faces, const Paint& paint, const ScriptLine& line = {}) const;
  Node& AddNode(std::string name, Vector3 position, const ScriptLine& line) const;

  Blueprint* blueprint;
  Scope scope;
  std::map<std::string, const Script*> definitions;
  Matrix4x4 frame = Matrix4x4::identity;
  float unit = 1;  // metres
  int node = 0;
  bool visible = true;
  bool collides = true;
  bool distant = false;
  bool glows = false;
};

bool HasFlag(const ScriptLine& line, std::string_view flag);

// A command of the shape notation, and the options that it takes besides those that every line may have.
struct ShapeCommand {
  std::function<void(Draft, const ScriptLine&)> run;
  std::vector<std::string_view> options;
  std::optional<size_t> words;  // how many it takes, where that is fixed; any further ones must be flags
};
using ShapeCommands = std::map<std::string, ShapeCommand, std::less<>>;

ShapeCommands BodyCommands();
ShapeCommands BuildingCommands();
ShapeCommands MarkerCommands();

}  // namespace quenzo::art
