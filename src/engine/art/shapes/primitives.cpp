/*
 * Builds convex bodies as rings of points in a cube from -1 to 1, which Loft joins, fits into the
 * extent, turns outwards and textures. FitTexture and MapUnfoldedBox then replace the texture
 * coordinates, and TransformFaces moves the corners. MapUnfoldedBox picks its regions by the
 * normals, so it must run before TransformFaces if they are to follow the body's own axes.
 */
#include "engine/art/shapes/primitives.h"

#include <numbers>

namespace quenzo::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A closed outline in a cube from -1 to 1, with y along the heading.
using Ring = std::vector<Vector3>;

// The cross product of the diagonals is twice the area, along the normal. It also holds for a
// triangle stored with one corner twice, and is zero for a collapsed face.
Vector3 AreaVector(const Face& face) {
  return Vector3::Cross(face.corners[2] - face.corners[0], face.corners[3] - face.corners[1]);
}

void PointOutwards(Faces& faces) {
  // Must come first: the division by the magnitude below needs an area.
  std::erase_if(faces, [](const Face& face) { return AreaVector(face).sqrMagnitude() < 1e-18f; });
  Vector3 centre;
  for (const Face& face : faces) {
    centre += (face.corners[0] + face.corners[1] + face.corners[2] + face.corners[3]) / (4.0f * faces.size());
  }
  for (Face& face : faces) {
    const Vector3 area = AreaVector(face);
    face.normal = area / area.magnitude();
    // The mean of the face centres lies inside a convex body, so a normal that points towards it
    // is the wrong way round. Corners and texture coordinates are reversed together to stay
    // paired.
    if (Vector3::Dot(face.normal, face.corners[0] - centre) >= 0) continue;
    face.normal = -face.normal;
    std::ranges::reverse(face.corners);
    std::ranges::reverse(face.uv);
  }
}

// Lays the texture upright on the face, so that neighbouring bodies continue one pattern.
void ProjectTexture(Face& face) {
  // On a level face the normal is parallel to y and their product would vanish, so z takes its
  // place.
  const bool level = std::abs(face.normal.y) > 0.999f;
  const Vector3 right = Vector3::Cross(face.normal, level ? Vector3(0, 0, -1) : Vector3(0, 1, 0)).normalized();
  const Vector3 up = Vector3::Cross(right, face.normal);
  for (size_t i = 0; i < face.corners.size(); ++i) {
    face.uv[i] = Vector2(Vector3::Dot(face.corners[i], right), Vector3::Dot(face.corners[i], up));
  }
}

// For a heading of {2, -1} the far end, y = 1, lands at z = -1. Swapping and mirroring can turn
// faces inside out, which PointOutwards mends afterwards.
Vector3 Oriented(Vector3 point, Heading heading) {
  point.y *= heading.sign;
  std::swap(point.y, point[heading.axis]);
  return point;
}

// Joins the rings with faces, closes both ends, and fits the body into the extent.
Faces Loft(const std::vector<Ring>& rings, const Extent& extent, Heading heading) {
  // All rings need the same number of points, as they are joined index by index.
  Faces faces;
  const size_t sides = rings.front().size();
  for (size_t level = 0; level + 1 < rings.size(); ++level) {
    for (size_t i = 0; i < sides; ++i) {
      const size_t next = (i + 1) % sides;
      faces.push_back({{rings[level][i], rings[level][next], rings[level + 1][next], rings[level + 1][i]}});
    }
  }
  for (const Ring& cap : {rings.front(), rings.back()}) {
    // Covers the cap with strips from one side to the other: 8 points give 0-1-6-7, 1-2-5-6 and
    // 2-3-4-5. With an odd count the last strip repeats a corner and is a triangle.
    for (size_t i = 0; 2 * i + 2 < sides; ++i) {
      faces.push_back({{cap[i], cap[i + 1], cap[sides - 2 - i], cap[sides - 1 - i]}});
    }
  }
  for (Face& face : faces) {
    for (Vector3& corner : face.corners) {
      corner = extent.Centre() + Vector3::Scale(Oriented(corner, heading), extent.Size() * 0.5f);
    }
  }
  // ProjectTexture needs the normals that this sets.
  PointOutwards(faces);
  std::ranges::for_each(faces, ProjectTexture);
  return faces;
}

Ring Rectangle(float y, float left, float right, float back, float front) {
  return {Vector3(left, y, back), Vector3(right, y, back), Vector3(right, y, front), Vector3(left, y, front)};
}

// `radius` reaches the middle of a side.
Ring Polygon(int sides, float y, float radius) {
  if (sides == 4) return Rectangle(y, -radius, radius, -radius, radius);
  Ring ring;
  // Corners lie further out than the sides: with 8 sides at 1.082 for a radius of 1. The half step
  // in the angle turns a flat side to the front, so those 8 sides just touch the cube.
  const float reach = radius / std::cos(kPi / sides);
  for (int i = 0; i < sides; ++i) {
    const float angle = (2 * i + 1) * kPi / sides;
    ring.emplace_back(std::sin(angle) * reach, y, std::cos(angle) * reach);
  }
  return ring;
}

}  // namespace

// A taper of 0 shrinks the far ring to a point; its cap has no area and is dropped.
Faces MakePrism(const Extent& extent, int sides, Heading heading, float taper) {
  return Loft({Polygon(sides, -1, 1), Polygon(sides, 1, taper)}, extent, heading);
}

Faces MakeBall(const Extent& extent, int sides) {
  std::vector<Ring> rings;
  const int levels = std::max(2, sides / 2);
  // Puts the first and last rings exactly at -1 and 1. With 8 sides there are 4 rings, of radius
  // 0.414, 1, 1 and 0.414. An odd number of rings has one at the middle that would reach past 1,
  // hence the cap below.
  const float reach = 1 / std::cos(kPi / (2 * levels));
  for (int level = 0; level < levels; ++level) {
    const float angle = (level + 0.5f) * kPi / levels;
    rings.push_back(Polygon(sides, -std::cos(angle) * reach, std::min(1.0f, std::sin(angle) * reach)));
  }
  return Loft(rings, extent, {});
}

Faces MakeWedge(const Extent& extent, Heading heading) {
  const float edge = heading.sign;
  // The top ring is folded into a line over the end that the slope rises to. The direction lies in
  // this line and not in Loft's heading, so the base stays level.
  const Ring crest = heading.axis == 0 ? Rectangle(1, edge, edge, -1, 1) : Rectangle(1, -1, 1, edge, edge);
  return Loft({Polygon(4, -1, 1), crest}, extent, {});
}

Faces MakeGable(const Extent& extent, int ridgeAxis) {
  const Ring ridge = ridgeAxis == 0 ? Rectangle(1, -1, 1, 0, 0) : Rectangle(1, 0, 0, -1, 1);
  return Loft({Polygon(4, -1, 1), ridge}, extent, {});
}

void FitTexture(Faces& faces) {
  for (Face& face : faces) {
    Extent span;
    for (const Vector2 uv : face.uv) {
      span.Include(Vector3(uv.x, uv.y, 0));
    }
    for (Vector2& uv : face.uv) {
      // Loft dropped the faces without area, so the span is not 0 either way.
      uv = Vector2((uv.x - span.min.x) / span.Size().x, (uv.y - span.min.y) / span.Size().y);
    }
    face.fitted = true;
  }
}

void MapUnfoldedBox(Faces& faces, Vector2 origin, Vector3 size) {
  // Keeps the neighbouring region from showing along an edge.
  constexpr float kInset = 0.02f;
  // For a box 8 wide, 12 high and 4 deep, right, front, left and back start at 0, 4, 12 and 16,
  // and top and bottom at 4 and 12 in the row at 12.
  const auto regionOf = [&](Vector3 normal) {
    if (std::abs(normal.y) > 0.7f) return Rect{size.z + (normal.y > 0 ? 0 : size.x), size.y, size.x, size.z};
    if (std::abs(normal.x) > 0.7f) return Rect{normal.x > 0 ? 0 : size.z + size.x, 0, size.z, size.y};
    return Rect{normal.z > 0 ? size.z : 2 * size.z + size.x, 0, size.x, size.y};
  };
  // Brings the coordinates to 0..1 for the lerp below. They end up in texels, so `fitted` is
  // cleared again.
  FitTexture(faces);
  for (Face& face : faces) {
    const Rect region = regionOf(face.normal);
    for (Vector2& uv : face.uv) {
      uv = origin + Vector2(region.x + std::lerp(kInset, region.width - kInset, uv.x),
                            region.y + std::lerp(kInset, region.height - kInset, uv.y));
    }
    face.fitted = false;
  }
}

void TransformFaces(Faces& faces, const Matrix4x4& matrix) {
  for (Face& face : faces) {
    for (Vector3& corner : face.corners) {
      corner = matrix.MultiplyPoint(corner);
    }
  }
  // Works the normals out anew from the moved corners, and drops faces that the matrix has
  // flattened.
  PointOutwards(faces);
}

}  // namespace quenzo::art
