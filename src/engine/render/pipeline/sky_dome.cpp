#include "engine/render/pipeline/sky_dome.h"

#include <algorithm>
#include <random>

#include "engine/render/pipeline/triangle_runs.h"

namespace quenzo {
namespace {

constexpr int kSegments = 24;
// The gradient's runs are this many of a ring's quads side by side. Testing a run costs about what handing over a
// triangle does, so runs of a few triangles hand over little beyond the edges of the view.
constexpr int kSegmentsPerRun = 2;
// In degrees; close together where the colour changes fastest.
constexpr float kRingElevations[] = {-90, -12, 0, 5, 11, 18, 27, 38, 50, 63, 77, 90};
constexpr float kGroundBlend = 0.2f;  // The sine of the elevation below which there is only the ground's colour.
constexpr float kGlowSharpness = 10;
constexpr float kGlowStrength = 0.45f;
constexpr float kSunRadius = 0.06f;
constexpr int kSunSides = 20;
constexpr float kStarRadius = 0.004f;
constexpr int kStarSides = 4;
constexpr float kNearestCloud = 1.2f;  // In cloud heights.
constexpr float kFurthestCloud = 9;
constexpr int kBlocksPerCloud = 3;

Vector3 Direction(float elevation, float azimuth) {
  return Quaternion::Euler({-elevation, azimuth, 0}) * Vector3::forward;
}

class DomeBuilder {
 public:
  DomeBuilder(const Sky& sky, Vector3 toSun, DynamicMesh& mesh) : sky_(sky), toSun_(toSun.normalized()), mesh_(mesh) {}

  void Build() {
    mesh_.Clear();
    AddGradient();
    AddStars();
    AddSun();
    AddClouds();
  }

 private:
  // The triangles added since the last run, as a run of their own: a piece of the sky that a view sees or not.
  void EndRun() {
    const int first = mesh_.runs.empty() ? 0 : mesh_.runs.back().firstIndex + mesh_.runs.back().indexCount;
    if (mesh_.indexCount() > first) GroupTriangleRuns(mesh_, first, mesh_.indexCount() - first);
  }

  float Between(float low, float high) { return std::uniform_real_distribution(low, high)(random_); }

  Color ColorTowards(Vector3 direction) const {
    const float fromZenith = 1 - direction.y;
    const Color plain = direction.y >= 0 ? Color::Lerp(sky_.zenith, sky_.horizon, fromZenith * fromZenith * fromZenith)
                                         : Color::Lerp(sky_.horizon, sky_.ground, -direction.y / kGroundBlend);
    const float glow = std::pow(std::max(Vector3::Dot(direction, toSun_), 0.f), kGlowSharpness);
    return Color::Lerp(plain, sky_.sun, glow * kGlowStrength * sky_.sun.a);
  }

  // `color` as it shows through the air in that direction.
  Vertex Veiled(Vector3 position, Color color, float strength) const {
    return {.position = position, .color = Color::Lerp(ColorTowards(position.normalized()), color, strength)};
  }

  void AddGradient() {
    const auto corner = [this](size_t ring, int segment) {
      return Veiled(Direction(kRingElevations[ring], 360.f * (segment % kSegments) / kSegments), Color::clear, 0);
    };
    for (size_t ring = 0; ring + 1 < std::size(kRingElevations); ++ring) {
      for (int segment = 0; segment < kSegments; ++segment) {
        mesh_.AddQuad(corner(ring, segment), corner(ring + 1, segment), corner(ring + 1, segment + 1),
                      corner(ring, segment + 1));
        if ((segment + 1) % kSegmentsPerRun == 0) EndRun();
      }
      EndRun();
    }
  }

  void AddSquare(Vector3 center, Vector3 right, Vector3 up, Color color, float strength) {
    mesh_.AddQuad(Veiled(center - right - up, color, strength), Veiled(center - right + up, color, strength),
                  Veiled(center + right + up, color, strength), Veiled(center + right - up, color, strength));
  }

  void AddDisc(Vector3 direction, float radius, int sides, Color color, float strength) {
    const Quaternion facing = Quaternion::LookRotation(direction);
    const auto rim = [&](int side) {
      const Quaternion around = Quaternion::AngleAxis(360.f * side / sides, Vector3::forward);
      return Veiled(direction + facing * around * Vector3::up * radius, color, strength);
    };
    for (int side = 1; side + 1 < sides; ++side) {
      mesh_.AddTriangle(rim(0), rim(side), rim(side + 1));
    }
  }

  void AddStars() {
    for (int i = 0; i < sky_.stars; ++i) {
      const float elevation = std::asin(Between(0.05f, 1)) * Mathf::Rad2Deg;
      const Vector3 direction = Direction(elevation, Between(0, 360));
      const float brightness = Between(0.35f, 1);
      AddDisc(direction, kStarRadius * brightness, kStarSides, Color::white, brightness);
      EndRun();
    }
  }

  void AddSun() {
    if (sky_.sun.a <= 0) return;
    AddDisc(toSun_, kSunRadius * 1.4f, kSunSides, sky_.sun, sky_.sun.a * 0.35f);
    AddDisc(toSun_, kSunRadius, kSunSides, sky_.sun, sky_.sun.a);
    EndRun();
  }

  void AddClouds() {
    std::vector<Bounds> blocks;
    for (int i = 0; i < sky_.clouds; ++i) {
      constexpr float kGoldenAngle = 137.5f;  // Spreads them evenly round the sky.
      const float distance = Mathf::Lerp(kNearestCloud, kFurthestCloud, (i + 0.5f) / sky_.clouds);
      const Vector3 center = Direction(0, i * kGoldenAngle) * distance + Vector3::up * Between(0.95f, 1.3f);
      for (int block = 0; block < kBlocksPerCloud; ++block) {
        const Vector3 offset{Between(-0.35f, 0.35f), 0, Between(-0.35f, 0.35f)};
        blocks.emplace_back(center + offset, Vector3{Between(0.35f, 0.9f), 0.11f, Between(0.35f, 0.9f)});
      }
    }
    // Sides first: all blocks of a cloud share one underside, which hides the sides between them.
    for (auto cloud = blocks.rbegin(); cloud != blocks.rend(); cloud += kBlocksPerCloud) {
      std::for_each(cloud, cloud + kBlocksPerCloud, [this](const Bounds& block) { AddCloudSides(block); });
      std::for_each(cloud, cloud + kBlocksPerCloud, [this](const Bounds& block) { AddCloudUnderside(block); });
      EndRun();
    }
  }

  float CloudStrength(const Bounds& block) const {
    return sky_.cloudColor.a * Mathf::Lerp(1, 0.45f, block.center.magnitude() / kFurthestCloud);
  }

  // Only the two sides that face the origin can be seen.
  void AddCloudSides(const Bounds& block) {
    const Vector3 x(std::copysign(block.extents.x, block.center.x), 0, 0);
    const Vector3 y(0, block.extents.y, 0);
    const Vector3 z(0, 0, std::copysign(block.extents.z, block.center.z));
    AddSquare(block.center - x, z, y, Color::Lerp(sky_.cloudColor, sky_.zenith, 0.06f), CloudStrength(block));
    AddSquare(block.center - z, x, y, sky_.cloudColor, CloudStrength(block));
  }

  void AddCloudUnderside(const Bounds& block) {
    AddSquare(block.center - Vector3::up * block.extents.y, Vector3::right * block.extents.x,
              Vector3::forward * block.extents.z, Color::Lerp(sky_.cloudColor, sky_.zenith, 0.16f),
              CloudStrength(block));
  }

  const Sky& sky_;
  Vector3 toSun_;
  DynamicMesh& mesh_;
  std::mt19937 random_;
};

}  // namespace

const DynamicMesh& SkyDome(const Sky& sky, Vector3 toSun) {
  static DynamicMesh mesh;
  static std::optional<std::pair<Sky, Vector3>> builtFor;
  if (builtFor != std::pair(sky, toSun)) {
    builtFor = {sky, toSun};
    DomeBuilder(sky, toSun, mesh).Build();
  }
  return mesh;
}

}  // namespace quenzo
