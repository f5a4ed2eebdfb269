// The commands that make no geometry: markers, zones, prefabs, lamps, and the atmosphere of a map.
#include "engine/art/shapes/draft.h"

namespace quenzo::art {
namespace {

// "mark NAME POINT..." and "spawn PREFAB POINT..."
void Mark(const Draft& draft, const ScriptLine& line) {
  const std::string name = draft.scope.Expand(line.Word(0));
  line.Word(1);
  for (const std::string& point : std::span(line.words).subspan(1)) {
    // Flags and other words without a comma are passed over, so they may stand among the points.
    if (point.find(',') == std::string::npos) continue;
    // A fresh copy for each point keeps one point's turn and scale from adding to the next.
    Draft placed = draft;
    placed.MoveTo(draft.scope.Point(point), line);
    // Only the part after the last slash names the node: "props/crate" gives "crate". Without a
    // slash, npos + 1 is 0 and the whole name stays. The prefab below keeps the full path, even
    // when `name` renames the node.
    Node& node = placed.AddNode(name.substr(name.rfind('/') + 1), Vector3::zero, line);
    if (line.command == "spawn") node.prefab = name;
    if (const std::string* const given = line.Find("name")) node.name = draft.scope.Expand(*given);
  }
}

// "zone NAME X Y Z"
void Zone(Draft draft, const ScriptLine& line) {
  const Extent extent = draft.ReadExtent(line, 1);
  // The centre is the pivot, so it is still the right place for the node after the turn.
  draft.TurnAbout(extent.Centre(), line);
  Node& node = draft.AddNode(draft.scope.Expand(line.Word(0)), extent.Centre(), line);
  node.volume = HasFlag(line, "round") ? Node::Volume::Sphere : Node::Volume::Box;
  node.isTrigger = !HasFlag(line, "solid");
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 edge;
    edge[axis] = extent.Size()[axis];
    // The node does not carry the frame's scale, so it is measured into the size here: an edge of
    // 2 under a scale of 3 gives 6. Rotation does not change the length.
    node.size[axis] = draft.frame.MultiplyVector(edge).magnitude();
  }
}

// "light POINT COLOUR RANGE"
void AddLamp(const Draft& draft, const ScriptLine& line) {
  // The frame moves the lamp but does not scale its range.
  draft.blueprint->lamps.push_back({draft.frame.MultiplyPoint(draft.scope.Point(line.Word(0))),
                                    draft.scope.ColorOf(line.Word(1)), draft.scope.Number(line.Word(2))});
}

// "sun HEIGHT BEARING COLOUR AMBIENT"
void SetSun(const Draft& draft, const ScriptLine& line) {
  // Replaces the light set by an earlier line. The angles ignore the frame.
  Lighting& lighting = draft.blueprint->lighting;
  const Vector3 angles(draft.scope.Number(line.Word(0)), draft.scope.Number(line.Word(1)), 0);
  lighting.sunDirection = Quaternion::Euler(angles) * Vector3::forward;
  lighting.sunColor = draft.scope.ColorOf(line.Word(2));
  lighting.ambient = draft.scope.ColorOf(line.Word(3));
}

// "sky ZENITH HORIZON"
void SetSky(const Draft& draft, const ScriptLine& line) {
  Sky& sky = draft.blueprint->sky;
  sky.zenith = draft.scope.ColorOf(line.Word(0));
  // The horizon's colour also becomes that of the ground and the fog, so far things fade into the
  // sky.
  sky.horizon = sky.ground = draft.blueprint->fog.color = draft.scope.ColorOf(line.Word(1));
  // Options that are not given keep the values already in the sky.
  sky.clouds = static_cast<int>(draft.scope.Number(line, "clouds", sky.clouds));
  sky.stars = static_cast<int>(draft.scope.Number(line, "stars", sky.stars));
  if (const std::optional<Paint> cloud = draft.FindPaint(line, "cloud")) sky.cloudColor = cloud->color;
  if (const std::optional<Paint> disc = draft.FindPaint(line, "disc")) sky.sun = disc->color;
}

// "fog START END"
void SetFog(const Draft& draft, const ScriptLine& line) {
  // Sets the distances only, unscaled by the frame; the colour comes from SetSky.
  draft.blueprint->fog.start = draft.scope.Number(line.Word(0));
  draft.blueprint->fog.end = draft.scope.Number(line.Word(1));
}

// "view EYE TARGET"
void View(const Draft& draft, const ScriptLine& line) {
  draft.blueprint->views.push_back({draft.frame.MultiplyPoint(draft.scope.Point(line.Word(0))),
                                    draft.frame.MultiplyPoint(draft.scope.Point(line.Word(1)))});
}

}  // namespace

ShapeCommands MarkerCommands() {
  // `mark` and `spawn` share one function, which tells them apart by the line's command. They take
  // any number of points, so no word count is fixed.
  const std::vector<std::string_view> options = {"tag", "layer", "name"};
  return {{"mark", {Mark, options}},
          {"spawn", {Mark, options}},
          {"zone", {Zone, options, 4}},
          {"light", {AddLamp}},
          {"sun", {SetSun}},
          {"sky", {SetSky, {"clouds", "stars", "cloud", "disc"}}},
          {"fog", {SetFog}},
          {"view", {View}}};
}

}  // namespace quenzo::art
