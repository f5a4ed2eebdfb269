/*
 * Turns the words of a script line into extents, headings and paints, and finished bodies into
 * solids of the blueprint. A command works on its own copy of the draft: it reads its extent,
 * moves the frame with MoveTo or TurnAbout, then calls Add or AddNode. The frame is baked into
 * what is added, so it must be complete by then. Add and AddNode leave the draft unchanged and
 * write through its blueprint pointer, which copies of a draft share.
 */
#include "engine/art/shapes/draft.h"

#include "engine/base/errors.h"

namespace quenzo::art {
namespace {

constexpr float kTexelsPerMetre = 16;
constexpr float kDistantTexelsPerMetre = 3;

}  // namespace

bool HasFlag(const ScriptLine& line, std::string_view flag) {
  // Compares whole words as written, without expanding them.
  return std::ranges::count(line.words, flag) > 0;
}

std::pair<float, float> Draft::ReadSpan(std::string_view word, int axis) const {
  const std::string text = scope.Expand(word);
  if (const size_t dots = text.find(".."); dots != std::string::npos) {
    // The ends may come in either order: "4..1" is 1 to 4. The braces make minmax return values,
    // not references to temporaries.
    return std::minmax({scope.Number(text.substr(0, dots)), scope.Number(text.substr(dots + 2))});
  }
  const size_t colon = text.find(':');
  // Without a colon, npos + 1 wraps to 0 and the whole word is the size. So "3" is -1.5 to 1.5, or
  // 0 to 3 for the height, and "2:3" is 0.5 to 3.5 on any axis.
  const float size = std::abs(scope.Number(text.substr(colon + 1)));
  const float standing = axis == 1 ? size / 2 : 0;
  const float centre = colon == std::string::npos ? standing : scope.Number(text.substr(0, colon));
  return {centre - size / 2, centre + size / 2};
}

Extent Draft::ReadExtent(const ScriptLine& line, size_t first) const {
  Extent extent;
  for (int axis = 0; axis < 3; ++axis) {
    std::tie(extent.min[axis], extent.max[axis]) = ReadSpan(line.Word(first + axis), axis);
  }
  return extent;
}

Heading Draft::ReadHeading(const ScriptLine& line, Heading fallback) const {
  static const std::map<std::string_view, Heading> kHeadings = {{"e", {0, 1}},     {"w", {0, -1}}, {"up", {1, 1}},
                                                                {"down", {1, -1}}, {"n", {2, 1}},  {"s", {2, -1}}};
  const std::string* const word = line.Find("dir");
  // The fallback is only for a line without `dir`; a word that matches no heading throws.
  if (!word) return fallback;
  auto found = kHeadings.find(scope.Choose(*word));
  if (found == kHeadings.end()) found = kHeadings.find(scope.Expand(*word));
  if (found == kHeadings.end()) throw FormatError("dir is one of n, s, e, w, up and down");
  return found->second;
}

std::optional<Paint> Draft::FindPaint(const ScriptLine& line, std::string_view option) const {
  const std::string* const word = line.Find(option);
  if (!word || !scope.IsSet(*word)) return std::nullopt;
  return scope.PaintOf(*word);
}

void Draft::MoveTo(Vector3 position, const ScriptLine& line) {
  Vector3 angles = line.Find("rot") ? scope.Point(*line.Find("rot")) : Vector3::zero;
  angles.y += scope.Number(line, "turn", 0);
  Vector3 scale = Vector3::one;
  if (const std::string* const word = line.Find("scale")) {
    scale = word->find(',') == std::string::npos ? scale * scope.Number(*word) : scope.Point(*word);
  }
  if (HasFlag(line, "vary")) {
    // A draw of 0.5 adds half a turn and scales by 1.025.
    angles.y += 360 * scope.Random();
    scale = scale * (0.8f + 0.45f * scope.Random());
  }
  // Multiplied on the right, so `position` is read in the frame as it stood.
  frame = frame * Matrix4x4::TRS(position, Quaternion::Euler(angles), scale);
}

void Draft::TurnAbout(Vector3 pivot, const ScriptLine& line) {
  MoveTo(pivot, line);
  // Shifting back by the pivot leaves it fixed: with scale=2 about x = 2, a point at 3 goes to 4
  // and 2 stays 2.
  frame = frame * Matrix4x4::Translate(-pivot);
}

void Draft::Add(Faces faces, const Paint& paint, const ScriptLine& line) const {
  const std::optional<Paint> top = FindPaint(line, "top");
  const std::optional<Paint> front = FindPaint(line, "front");
  // A model in small units has a texel to the unit.
  const float texels = unit < 1 ? 1 : (distant ? kDistantTexelsPerMetre : kTexelsPerMetre) * unit;
  for (Face& face : faces) {
    // Normals are still the body's own here, so `top` and `front` turn with it. `top` goes first
    // and also covers slopes up to about 72 degrees.
    face.paint = top && face.normal.y > 0.3f ? *top : (front && face.normal.z > 0.7f ? *front : paint);
    face.paint.glows = glows;
    for (Vector2& uv : face.uv) {
      uv = uv * texels;
    }
  }
  if (HasFlag(line, "fit")) FitTexture(faces);
  if (const std::string* const word = line.Find("skin")) {
    const std::vector<float> region = scope.Numbers(*word);
    if (region.size() != 5) throw FormatError("skin is x,y,width,height,depth in texels");
    MapUnfoldedBox(faces, Vector2(region[0], region[1]), Vector3(region[2], region[3], region[4]));
  }
  TransformFaces(faces, frame);
  // A closed body has at least four faces. A box without height keeps just its two caps and is
  // dropped.
  if (faces.size() >= 4) blueprint->solids.push_back({std::move(faces), node, visible, collides && !distant, distant});
}

Node& Draft::AddNode(std::string name, Vector3 position, const ScriptLine& line) const {
  Node added{.name = std::move(name), .parent = node, .position = frame.MultiplyPoint(position)};
  // Built from directions alone, so the frame's scale does not reach the node.
  added.rotation = Quaternion::LookRotation(frame.MultiplyVector(Vector3::forward), frame.MultiplyVector(Vector3::up));
  if (const std::string* const tag = line.Find("tag")) added.tag = scope.Expand(*tag);
  if (const std::string* const layer = line.Find("layer")) added.layer = scope.Expand(*layer);
  return blueprint->nodes.emplace_back(std::move(added));
}

}  // namespace quenzo::art
