/*
 * Computes the colour of light on small patches of a map's surfaces from its sky, sun and lamps,
 * with the opaque solids casting shadows. Measure lifts its sample points off the surface, drops
 * those inside a nearby body, and takes one mean point from the rest for the sky and the lamps,
 * while the sun is tested at each. IsBuried tells instead whether a single body hides the whole
 * patch. Normals are expected to have unit length.
 */
#include "engine/art/maps/light_field.h"

#include <numbers>

#include "engine/art/surface_mesh.h"

namespace quenzo::art {
namespace {

constexpr float kLift = 0.01f;        // rays start this far off their surface
constexpr float kCornerReach = 1.5f;  // how far a body darkens its surroundings
constexpr float kCornerDarkness = 0.8f;
constexpr float kSunReach = 300;
constexpr float kLampClearance = 0.5f;  // a lamp's own housing casts no shadow
constexpr int kSkyRays = 8;

std::vector<Occluder> FindOccluders(const Blueprint& blueprint) {
  std::vector<Occluder> occluders;
  for (const Solid& solid : blueprint.solids) {
    // The first face's paint speaks for the whole solid, so a solid must have at least one face.
    const Paint& paint = solid.faces.front().paint;
    if (solid.visible && !solid.distant && !paint.glows && IsOpaque(paint)) occluders.emplace_back(solid);
  }
  return occluders;
}

// Directions all round the normal, low and high in turn.
std::array<Vector3, kSkyRays> SkyRays(Vector3 normal) {
  static const std::array<Vector3, kSkyRays> kLocal = [] {
    std::array<Vector3, kSkyRays> rays;
    for (int i = 0; i < kSkyRays; ++i) {
      const float angle = i * 2 * std::numbers::pi_v<float> / kSkyRays;
      rays[i] = Vector3(std::cos(angle), i % 2 == 0 ? 0.8f : 0.4f, std::sin(angle)).normalized();
    }
    return rays;
  }();
  // A cross product with up would vanish for floors and ceilings, so nearly vertical normals use
  // another axis.
  const Vector3 across = Vector3::Cross(normal, std::abs(normal.y) > 0.9f ? Vector3::right : Vector3::up).normalized();
  const Vector3 along = Vector3::Cross(normal, across);
  std::array<Vector3, kSkyRays> rays;
  for (int i = 0; i < kSkyRays; ++i) {
    rays[i] = across * kLocal[i].x + normal * kLocal[i].y + along * kLocal[i].z;
  }
  return rays;
}

// 1 in the open, less among the nearby bodies.
float Openness(Vector3 point, Vector3 normal, const std::vector<const Occluder*>& nearby) {
  if (nearby.empty()) return 1;
  float closeness = 0;
  for (const Vector3 ray : SkyRays(normal)) {
    float distance = kCornerReach;
    for (const Occluder* const occluder : nearby) {
      // The nearest hit so far is the limit for the next body, so the order of the bodies does not
      // matter.
      distance = occluder->Distance(point, ray, distance);
    }
    closeness += 1 - distance / kCornerReach;
  }
  // If four of the eight rays stop at 0.75, closeness is 2 and openness 1 - 0.8 * 0.25 = 0.8. The
  // cap keeps openness from falling below 0.56.
  return 1 - kCornerDarkness * std::min(closeness / kSkyRays, 0.55f);
}

Vector3 Middle(const LightField::Points& points) {
  return (points[0] + points[1] + points[2] + points[3]) / 4;
}

}  // namespace

Color SkyLight(const Lighting& lighting, Vector3 normal) {
  return lighting.ambient * Color::Lerp(lighting.groundTint, lighting.skyTint, normal.y * 0.5f + 0.5f);
}

Color SunLight(const Lighting& lighting, Vector3 normal) {
  return lighting.sunColor * std::max(0.0f, -Vector3::Dot(normal, lighting.sunDirection.normalized()));
}

LightField::LightField(const Blueprint& blueprint)
    : lighting(blueprint.lighting), lamps(blueprint.lamps), occluders(FindOccluders(blueprint)) {}

Color LightField::Measure(const Points& points, Vector3 normal) const {
  // Walls in the shade would all be one colour if the sky were even.
  constexpr float kSkySlant = 0.07f;
  // Each thread has its own list, so calls in parallel do not disturb each other and its memory is
  // reused.
  thread_local std::vector<const Occluder*> nearby;
  const Vector3 middle = Middle(points) + normal * kLift;
  occluders.FindWithin(Extent{middle, middle}.Grown(Vector3::one * kCornerReach), nearby);
  std::erase_if(nearby, [&](const Occluder* occluder) { return !occluder->Rises(middle, normal); });

  const Vector3 toSun = -lighting.sunDirection.normalized();
  const bool facesSun = Vector3::Dot(normal, toSun) > 0;
  Vector3 exposedSum;
  int exposed = 0;
  int sunlit = 0;
  for (Vector3 point : points) {
    point += normal * kLift;
    // A covered sample counts neither as lit nor as shaded: with one covered and two of the other
    // three in the sun, sunshine is 2/3, not 1/2. This keeps dark rims from forming where bodies
    // meet.
    if (std::ranges::any_of(nearby, [&](const Occluder* occluder) { return occluder->Contains(point); })) continue;
    exposedSum += point;
    exposed += 1;
    if (facesSun && !occluders.Blocks(point, toSun, kSunReach)) sunlit += 1;
  }
  const Vector3 point = exposed > 0 ? exposedSum / exposed : middle;
  const float openness = Openness(point, normal, nearby);
  // With every sample covered there is nothing to average, so a fixed quarter of the sun stands in
  // and the middle serves as the point.
  const float sunshine = exposed > 0 ? static_cast<float>(sunlit) / exposed : 0.25f;
  // The slant makes walls facing along z 7% brighter under the sky and those along x 7% darker;
  // floors keep their value. Lamp light is not dimmed by openness.
  const Color light =
      SkyLight(lighting, normal) * (openness * (1 + kSkySlant * (std::abs(normal.z) - std::abs(normal.x)))) +
      SunLight(lighting, normal) * (sunshine * (0.5f + 0.5f * openness)) + LampLight(point, normal);
  return light.WithAlpha(1);
}

Color LightField::LampLight(Vector3 point, Vector3 normal) const {
  Color light;
  for (const Lamp& lamp : lamps) {
    const Vector3 offset = lamp.position - point;
    // A lamp exactly at the point has a zero dot product and is skipped here, so the division by
    // distance below is never by zero.
    if (offset.sqrMagnitude() >= lamp.range * lamp.range || Vector3::Dot(offset, normal) <= 0) continue;
    const float distance = offset.magnitude();
    const Vector3 direction = offset / distance;
    if (distance > kLampClearance && occluders.Blocks(point, direction, distance - kLampClearance)) continue;
    // A lamp of range 10 at distance 5 gives half its colour head-on, and 0.5 * 0.65 = 0.325 of it
    // when the dot product is 0.5.
    light += lamp.color * ((1 - distance / lamp.range) * (0.3f + 0.7f * Vector3::Dot(direction, normal)));
  }
  return light;
}

bool LightField::IsBuried(const Points& corners, Vector3 normal) const {
  thread_local std::vector<const Occluder*> around;
  const Vector3 middle = Middle(corners) + normal * kLift;
  occluders.FindWithin({middle, middle}, around);
  // Two bodies that each hide half of the patch do not bury it: one must contain all four lifted
  // corners.
  return std::ranges::any_of(around, [&](const Occluder* occluder) {
    return std::ranges::all_of(corners, [&](Vector3 corner) { return occluder->Contains(corner + normal * kLift); });
  });
}

}  // namespace quenzo::art
