// The commands that each make one simple body, and pixel art given depth.
#include "engine/art/shapes/draft.h"
#include "engine/base/errors.h"

namespace quenzo::art {
namespace {

using MakeFaces = std::function<Faces(const Draft&, const ScriptLine&, const Extent&)>;

// "COMMAND X Y Z PAINT"
ShapeCommand Body(MakeFaces make) {
  // The draft comes by value, so turning it affects this line alone. The extent stays in unturned
  // coordinates; Add applies the frame later, which is why TurnAbout has to come first.
  const auto run = [make = std::move(make)](Draft draft, const ScriptLine& line) {
    const Extent extent = draft.ReadExtent(line);
    draft.TurnAbout(extent.Centre(), line);
    draft.Add(make(draft, line, extent), draft.scope.PaintOf(line.Word(3)), line);
  };
  return {run, {"top", "front", "skin", "dir", "taper", "sides"}, 4};
}

// Fractions are cut off and the result is held to 3..32: 5.9 gives 5, 2 gives 3, 100 gives 32.
int ReadSides(const Draft& draft, const ScriptLine& line, int fallback) {
  return std::clamp(static_cast<int>(draft.scope.Number(line, "sides", fallback)), 3, 32);
}

// Both arguments are defaults that the line's `sides` and `taper` override.
ShapeCommand Prism(int sides, float taper) {
  return Body([=](const Draft& draft, const ScriptLine& line, const Extent& extent) {
    return MakePrism(extent, ReadSides(draft, line, sides), draft.ReadHeading(line, {}),
                     draft.scope.Number(line, "taper", taper));
  });
}

Faces Ball(const Draft& draft, const ScriptLine& line, const Extent& extent) {
  return MakeBall(extent, ReadSides(draft, line, 8));
}

Faces Wedge(const Draft& draft, const ScriptLine& line, const Extent& extent) {
  return MakeWedge(extent, draft.ReadHeading(line, {2, 1}));
}

// Without `dir` the ridge follows the longer side, and z on a tie: 6 by 4 gives x. The sign of a
// heading is dropped, so n and s give the same roof.
Faces Gable(const Draft& draft, const ScriptLine& line, const Extent& extent) {
  return MakeGable(extent, draft.ReadHeading(line, {extent.Size().x > extent.Size().z ? 0 : 2}).axis);
}

// "rod FROM TO THICKNESS PAINT"
void Rod(Draft draft, const ScriptLine& line) {
  const Vector3 from = draft.scope.Point(line.Word(0));
  const Vector3 span = draft.scope.Point(line.Word(1)) - from;
  const float half = draft.scope.Number(line.Word(2)) / 2;
  draft.TurnAbout(from, line);
  // TurnAbout left `from` in place, so the frame can now be moved there with z towards the other
  // end. The prism then simply runs from 0 to the length on z.
  draft.frame = draft.frame * Matrix4x4::TRS(from, Quaternion::LookRotation(span), Vector3::one);
  const Extent extent{Vector3(-half, -half, 0), Vector3(half, half, span.magnitude())};
  draft.Add(MakePrism(extent, ReadSides(draft, line, 4), {2, 1}, draft.scope.Number(line, "taper", 1)),
            draft.scope.PaintOf(line.Word(3)));
}

// "pixels X,Y,Z a=PAINT[,WIDTH] ..." over rows of letters: a side view, z to the right, its lower left at the point.
void Pixels(Draft draft, const ScriptLine& line) {
  draft.MoveTo(draft.scope.Point(line.Word(0)), line);
  // Counts down from the number of rows, so that the last one stands on 0: three rows start at 2,
  // 1 and 0.
  float y = line.children.size();
  for (const ScriptLine& row : line.children) {
    y -= 1;
    for (size_t start = 0, end = 0; start < row.text.size(); start = end) {
      // A run of one letter becomes a single prism: "aab" gives a from 0 to 2 and b from 2 to 3.
      // At the row's end the search finds nothing and the size takes over.
      end = std::min(row.text.find_first_not_of(row.text[start], start), row.text.size());
      if (row.text[start] == '.') continue;
      const std::string* const key = line.Find(row.text.substr(start, 1));
      if (!key) throw FormatError(fmt::format("no paint is given for '{}'", row.text[start]));
      const size_t comma = key->find(',');
      // WIDTH is the whole depth in x, centred on 0: "a=red,0.5" reaches from -0.25 to 0.25.
      const float half = comma == std::string::npos ? 0.5f : draft.scope.Number(key->substr(comma + 1)) / 2;
      draft.Add(MakePrism({Vector3(-half, y, start), Vector3(half, y + 1, end)}),
                draft.scope.PaintOf(key->substr(0, comma)));
    }
  }
}

}  // namespace

ShapeCommands BodyCommands() {
  return {
      {"box", Prism(4, 1)},       {"cyl", Prism(8, 1)},  {"cone", Prism(8, 0)}, {"ball", Body(Ball)},
      {"wedge", Body(Wedge)},     {"ramp", Body(Wedge)}, {"roof", Body(Gable)}, {"rod", {Rod, {"sides", "taper"}, 4}},
      {"pixels", {Pixels, {"*"}}}};
}

}  // namespace quenzo::art
