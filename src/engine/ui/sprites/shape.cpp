/*
 * Builds shapes as distance functions with bounds, from words or from other shapes. Shape::Parse
 * sends text, paths and curves to their own readers and the rest to a table of makers that take
 * plain numbers; most outlines end up in Polygons or Polyline, which measure the distance to
 * straight segments. The combining methods wrap copies of the existing functions in a new one, so
 * a result does not depend on its sources staying alive. Each wrapper adds to the cost of a
 * distance query. Bounds have to enclose the shape but may be larger than it.
 */
#include "engine/ui/sprites/shape.h"

#include "engine/base/errors.h"
#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "engine/ui/sprites/curves.h"
#include "engine/ui/text/typeface.h"

namespace quenzo {
namespace {

using Points = std::vector<Vector2>;
using Numbers = std::span<const float>;

constexpr int kArcSteps = 28;

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// The point at `degrees` clockwise from straight up.
Vector2 OnCircle(Vector2 center, float radius, float degrees) {
  // Since y grows downwards, 0 degrees gives center.y - radius and 90 degrees gives center.x +
  // radius.
  const float angle = degrees * Mathf::Deg2Rad;
  return {center.x + radius * std::sin(angle), center.y - radius * std::cos(angle)};
}

Rect Padded(const Rect& rect, float by) {
  return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

Rect Around(const Points& points) {
  // The points must not be empty, as minmax has no answer for an empty range. It yields whole
  // points, of which one coordinate is used.
  const auto [left, right] = std::ranges::minmax(points, {}, &Vector2::x);
  const auto [top, bottom] = std::ranges::minmax(points, {}, &Vector2::y);
  return {left.x, top.y, right.x - left.x, bottom.y - top.y};
}

Points CornersOf(const Rect& rect) {
  return {
      {rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMin()}, {rect.xMax(), rect.yMax()}, {rect.xMin(), rect.yMax()}};
}

float SquaredDistanceToSegment(Vector2 point, Vector2 from, Vector2 to) {
  const float alongX = to.x - from.x;
  const float alongY = to.y - from.y;
  const float x = point.x - from.x;
  const float y = point.y - from.y;
  const float length = alongX * alongX + alongY * alongY;
  // Here length is the squared length. Clamping t keeps the nearest point on the segment: from (0,
  // 0) to (10, 0), the point (13, 4) gives t = 1 and a result of 9 + 16 = 25. A segment of no
  // length counts as its start point.
  const float t = length > 0 ? std::clamp((x * alongX + y * alongY) / length, 0.0f, 1.0f) : 0;
  return (x - alongX * t) * (x - alongX * t) + (y - alongY * t) * (y - alongY * t);
}

// +1 or -1 when the edge crosses the ray that goes right from `point`.
int Crossing(Vector2 point, Vector2 from, Vector2 to) {
  // The comparison is uneven on purpose: a corner at exactly the ray's height belongs to one side,
  // so an outline passing through it is counted once. Level edges leave here too, which keeps the
  // division below from being by zero.
  if ((from.y <= point.y) == (to.y <= point.y)) return 0;
  const float x = from.x + (point.y - from.y) / (to.y - from.y) * (to.x - from.x);
  if (x <= point.x) return 0;
  return to.y > from.y ? 1 : -1;
}

Shape Polygons(std::vector<Points> contours) {
  // Gathered before the contours are moved into the distance function, because the bounds still
  // need the points.
  Points all;
  for (const Points& contour : contours) {
    all.insert(all.end(), contour.begin(), contour.end());
  }
  if (all.empty()) throw FormatError("the shape has no points");
  const auto distance = [contours = std::move(contours)](Vector2 point) {
    float nearest = std::numeric_limits<float>::max();
    int winding = 0;
    for (const Points& contour : contours) {
      // Beginning with the last point closes the contour without its first point being repeated.
      Vector2 from = contour.back();
      for (const Vector2 to : contour) {
        nearest = std::min(nearest, SquaredDistanceToSegment(point, from, to));
        winding += Crossing(point, from, to);
        from = to;
      }
    }
    // A point is inside when the crossings do not cancel out, so a contour that runs the opposite
    // way within another cuts a hole. The root is taken once, after the smallest square is known.
    return winding != 0 ? -std::sqrt(nearest) : std::sqrt(nearest);
  };
  return {distance, Around(all)};
}

Shape Polyline(const Points& points, float width) {
  const auto distance = [points, width](Vector2 point) {
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 1; i < points.size(); ++i) {
      nearest = std::min(nearest, SquaredDistanceToSegment(point, points[i - 1], points[i]));
    }
    // Measuring from the middle line gives round ends and joints.
    return std::sqrt(nearest) - width / 2;
  };
  return {distance, Padded(Around(points), width / 2)};
}

Points Pairs(Numbers numbers) {
  if (numbers.size() % 2 != 0) throw FormatError("a point needs an x and a y");
  Points points;
  for (size_t i = 0; i < numbers.size(); i += 2) {
    points.push_back({numbers[i], numbers[i + 1]});
  }
  return points;
}

Shape Circle(Numbers n) {
  const auto distance = [x = n[0], y = n[1], radius = n[2]](Vector2 p) { return Length(p.x - x, p.y - y) - radius; };
  return {distance, Padded({n[0], n[1], 0, 0}, n[2])};
}

Shape Ellipse(Numbers n) {
  const auto distance = [center = Vector2{n[0], n[1]}, radii = Vector2{n[2], n[3]}](Vector2 point) {
    const float x = (point.x - center.x) / radii.x;
    const float y = (point.y - center.y) / radii.y;
    const float level = Length(x, y);
    const float slope = Length(x / radii.x, y / radii.y);
    // An estimate: level is 1 on the edge, and dividing by the slope turns it into units. With
    // radii 10 and 5, the point 20 to the right has level 2 and slope 0.2, which gives 10. The
    // slope is 0 at the centre, where the smaller radius is the depth.
    return slope > 0 ? level * (level - 1) / slope : -std::min(radii.x, radii.y);
  };
  return {distance, {n[0] - n[2], n[1] - n[3], 2 * n[2], 2 * n[3]}};
}

Shape Box(Numbers n) {
  const Rect box{n[0], n[1], n[2], n[3]};
  const Vector2 half{box.width / 2, box.height / 2};
  // The optional fifth number rounds the corners, up to half the shorter side: a 100 by 40 box
  // asked for 30 gets 20.
  const float radius = std::min({n.size() > 4 ? n[4] : 0, half.x, half.y});
  const auto distance = [center = box.center(), half, radius](Vector2 point) {
    const float x = std::abs(point.x - center.x) - half.x + radius;
    const float y = std::abs(point.y - center.y) - half.y + radius;
    // The first term counts outside the box shrunk by radius, the second inside it. With half
    // sizes 50 and 20 and a radius of 10, a point 53 to the right of the centre has x = 13 and y =
    // -10, so the result is 13 + 0 - 10 = 3.
    return Length(std::max(x, 0.0f), std::max(y, 0.0f)) + std::min(std::max(x, y), 0.0f) - radius;
  };
  return {distance, box};
}

Shape Polygon(Numbers n) {
  return Polygons({Pairs(n)});
}

Shape Line(Numbers n) {
  return Polyline(Pairs(n.subspan(1)), n[0]);
}

// Takes the width, the centre, the radius and the two angles in degrees.
Shape Arc(Numbers n) {
  Points points;
  for (int step = 0; step <= kArcSteps; ++step) {
    points.push_back(OnCircle({n[1], n[2]}, n[3], std::lerp(n[4], n[5], static_cast<float>(step) / kArcSteps)));
  }
  return Polyline(points, n[0]);
}

Shape Star(Numbers n) {
  // Outer and inner corners alternate from the top: 5 tips make 10 corners, 36 degrees apart. A
  // count below 1 makes none, and Polygons throws.
  const int corners = 2 * static_cast<int>(n[4]);
  Points points;
  for (int i = 0; i < corners; ++i) {
    points.push_back(OnCircle({n[0], n[1]}, i % 2 == 0 ? n[2] : n[3], 360.0f * i / corners));
  }
  return Polygons({points});
}

// "x y" pairs joined by straight lines; Q and C before a pair start a curve with one or two control points.
Points TracePath(std::span<const std::string> words) {
  size_t next = 0;
  const auto readPoint = [&] {
    if (next + 2 > words.size()) throw FormatError("the path ends in the middle of a point");
    next += 2;
    return Vector2{Parse<float>(words[next - 2]), Parse<float>(words[next - 1])};
  };
  Points points = {readPoint()};
  while (next < words.size()) {
    const std::string& word = words[next];
    if (word != "Q" && word != "C") {
      points.push_back(readPoint());
      continue;
    }
    ++next;
    // Read in separate statements, because the order in which a call's arguments are evaluated is
    // not fixed.
    const Vector2 first = readPoint();
    const Vector2 second = readPoint();
    if (word == "Q") AppendQuadratic(points, first, second);
    if (word == "C") AppendCubic(points, first, second, readPoint());
  }
  return points;
}

// x, y, font size and a word, centred on the point.
Shape Lettering(std::span<const std::string> arguments) {
  if (arguments.size() != 4) throw FormatError("text takes x, y, a size and one word");
  const Typeface& face = Typeface::Default();
  std::vector<Points> contours;
  float pen = 0;
  for (const char32_t code : Utf::Decode(arguments[3])) {
    for (Points contour : face.Contours(code)) {
      for (Vector2& point : contour) {
        // Glyph outlines have y upwards, so it is negated to suit the recipe's coordinates.
        point = {pen + point.x, -point.y};
      }
      contours.push_back(std::move(contour));
    }
    pen += face.Advance(code);
  }
  const float size = Parse<float>(arguments[2]);
  const Vector2 center{Parse<float>(arguments[0]), Parse<float>(arguments[1])};
  // The word spans 0 to pen across and -capHeight to 0 down, so half of each centres it. With pen
  // 2, a cap height of 0.7 and size 20 the offset is -20 and 7.
  return Polygons(std::move(contours)).Placed(center + Vector2{-pen, face.capHeight()} * (size / 2), size);
}

struct Primitive {
  std::string_view kind;
  // The makers index their numbers unchecked and rely on Parse having compared the count with
  // this.
  size_t leastNumbers;
  Shape (*make)(Numbers);
};

constexpr Primitive kPrimitives[] = {{"circle", 3, Circle}, {"ellipse", 4, Ellipse}, {"box", 4, Box},
                                     {"poly", 6, Polygon},  {"line", 5, Line},       {"arc", 6, Arc},
                                     {"star", 5, Star}};

}  // namespace

Shape Shape::Parse(const std::string& kind, std::span<const std::string> arguments) {
  if (kind == "text") return Lettering(arguments);
  if (kind == "path") return Polygons({TracePath(arguments)});
  if (kind == "curve" && !arguments.empty()) {
    return Polyline(TracePath(arguments.subspan(1)), quenzo::Parse<float>(arguments[0]));
  }

  const Primitive* primitive = std::ranges::find(kPrimitives, kind, &Primitive::kind);
  if (primitive == std::end(kPrimitives)) throw FormatError(fmt::format("unknown shape '{}'", kind));
  if (arguments.size() < primitive->leastNumbers) {
    throw FormatError(fmt::format("{} takes at least {} numbers", kind, primitive->leastNumbers));
  }
  std::vector<float> numbers;
  for (const std::string& argument : arguments) {
    // Qualified, because inside Shape the plain name finds the member Parse.
    numbers.push_back(quenzo::Parse<float>(argument));
  }
  return primitive->make(numbers);
}

Shape Shape::United(const Shape& other) const {
  Points corners = CornersOf(bounds);
  std::ranges::copy(CornersOf(other.bounds), std::back_inserter(corners));
  return {[a = distance, b = other.distance](Vector2 point) { return std::min(a(point), b(point)); }, Around(corners)};
}

Shape Shape::Without(const Shape& other) const {
  // Negating the other distance swaps its inside and outside. Cutting cannot enlarge the shape, so
  // the bounds stay.
  return {[a = distance, b = other.distance](Vector2 point) { return std::max(a(point), -b(point)); }, bounds};
}

Shape Shape::Within(const Shape& other) const {
  return {[a = distance, b = other.distance](Vector2 point) { return std::max(a(point), b(point)); }, bounds};
}

Shape Shape::Grown(float amount) const {
  return {[inner = distance, amount](Vector2 point) { return inner(point) - amount; }, Padded(bounds, amount)};
}

Shape Shape::Stroked(float width) const {
  // Half of the band lies on each side of the edge: at width 4, a point 3 deep gives 3 - 2 = 1 and
  // is outside.
  return {[inner = distance, width](Vector2 point) { return std::abs(inner(point)) - width / 2; },
          Padded(bounds, width / 2)};
}

Shape Shape::Placed(Vector2 offset, float scale) const {
  // The query point goes back to the unscaled shape, and the answer is multiplied so that it
  // remains a distance: at scale 2, an inner 3 is 6.
  return {[inner = distance, offset, scale](Vector2 point) { return inner((point - offset) / scale) * scale; },
          {bounds.x * scale + offset.x, bounds.y * scale + offset.y, bounds.width * scale, bounds.height * scale}};
}

Shape Shape::Turned(Vector2 center, float degrees) const {
  const float sine = std::sin(degrees * Mathf::Deg2Rad);
  const float cosine = std::cos(degrees * Mathf::Deg2Rad);
  const auto turn = [center, cosine](Vector2 point, float sine) {
    const Vector2 arm = point - center;
    return center + Vector2{arm.x * cosine - arm.y * sine, arm.x * sine + arm.y * cosine};
  };
  Points corners = CornersOf(bounds);
  for (Vector2& corner : corners) {
    corner = turn(corner, sine);
  }
  // Turning the query point backwards turns the shape forwards; the cosine is the same for both
  // directions. The bounds enclose the turned corners, so a 10 by 10 box at 45 degrees gets about
  // 14.1 by 14.1.
  return {[inner = distance, turn, sine](Vector2 point) { return inner(turn(point, -sine)); }, Around(corners)};
}

Shape Shape::Mirrored(float x) const {
  // The left edge of the reflection comes from the right edge of the original: 2 to 5 mirrored at
  // 10 becomes 15 to 18.
  return United({[inner = distance, x](Vector2 point) { return inner({2 * x - point.x, point.y}); },
                 {2 * x - bounds.xMax(), bounds.y, bounds.width, bounds.height}});
}

Shape Shape::Spun(Vector2 center, int count) const {
  Shape all = *this;
  for (int i = 1; i < count; ++i) {
    // Each copy is turned from the original, not from the growing union. A count of 1 or less
    // returns the shape as it is.
    all = all.United(Turned(center, 360.0f * i / count));
  }
  return all;
}

}  // namespace quenzo
