// How a ParticleSystem's particles look.

#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/ribbon.h"
#include "engine/render/mesh.h"

namespace quenzo {
namespace {

constexpr int kGlowSides = 8;
// A little above the square root of 3, the diagonal of a unit cube, so that bounds() allows for a
// cube turned any way.
constexpr float kCubeDiagonal = 1.74f;
constexpr Vector3 kTumbleAxis(0.53f, 0.8f, 0.27f);
constexpr Vector3 kCubeLight(0.36f, 0.84f, -0.4f);

// The keys lie evenly over a progress of 0 to 1, with a linear blend between neighbours. Of three
// keys, progress 0.75 gives place 1.5, halfway between keys 1 and 2. At progress 1 `before` is
// already the last key, so `after` is held to it.
template <class T>
T Sample(const std::vector<T>& keys, float progress, T fallback) {
  if (keys.empty()) return fallback;
  const float place = Mathf::Clamp01(progress) * (keys.size() - 1);
  const size_t before = static_cast<size_t>(place);
  const size_t after = std::min(before + 1, keys.size() - 1);
  return keys[before] + (keys[after] - keys[before]) * (place - before);
}

// One particle's place, size and colour in the world.
struct Sprite {
  Vector3 center;
  float size;
  float angle;
  Color color;
};

void AddSquare(DynamicMesh& mesh, const Sprite& sprite, Quaternion facing, const Rect& uv) {
  // The sprite's own turn applies first and the camera's second, so the square spins in the plane
  // of the view.
  const Quaternion turn = facing * Quaternion::AngleAxis(sprite.angle, Vector3::forward);
  const Vector3 right = turn * Vector3(sprite.size / 2, 0, 0);
  const Vector3 up = turn * Vector3(0, sprite.size / 2, 0);
  const Color32 color = sprite.color;
  mesh.AddQuad({sprite.center - right - up, {uv.xMin(), uv.yMin()}, color},
               {sprite.center - right + up, {uv.xMin(), uv.yMax()}, color},
               {sprite.center + right + up, {uv.xMax(), uv.yMax()}, color},
               {sprite.center + right - up, {uv.xMax(), uv.yMin()}, color});
}

// A fan that fades to its rim: soft without a texture to sample.
void AddGlow(DynamicMesh& mesh, const Sprite& sprite, Quaternion facing) {
  const auto rim = [&](int side) {
    const float angle = 2 * Mathf::PI * side / kGlowSides;
    // Sine for x and cosine for y start the rim at the top and run it clockwise, as front faces
    // must. Side 8 comes round to side 0 and closes the fan.
    const Vector3 offset = facing * Vector3(std::sin(angle), std::cos(angle), 0) * (sprite.size / 2);
    return Vertex{.position = sprite.center + offset, .color = sprite.color.WithAlpha(0)};
  };
  for (int side = 0; side < kGlowSides; ++side) {
    mesh.AddTriangle({.position = sprite.center, .color = sprite.color}, rim(side), rim(side + 1));
  }
}

void AddCube(DynamicMesh& mesh, const Sprite& sprite) {
  const Quaternion turn = Quaternion::AngleAxis(sprite.angle, kTumbleAxis);
  const Matrix4x4 place = Matrix4x4::TRS(sprite.center, turn, Vector3::one * sprite.size);
  const std::vector<Vertex>& cube = Mesh::Cube()->packed().vertices;
  // The cube's vertices are read in fours, one face at a time, and the first one's normal serves
  // for the whole face.
  for (size_t face = 0; face < cube.size(); face += 4) {
    // The light has nearly unit length, so the shade runs from about 0.55 on a face turned away to
    // 1.05 on one turned towards it. It is baked into the vertex colour because the default
    // material is unlit; alpha stays unshaded.
    const float shade = 0.8f + 0.25f * Vector3::Dot(turn * cube[face].normal, kCubeLight);
    const Color32 color = (sprite.color * shade).WithAlpha(sprite.color.a);
    const auto corner = [&](size_t i) { return Vertex{place.MultiplyPoint3x4(cube[i].position), cube[i].uv, color}; };
    mesh.AddQuad(corner(face), corner(face + 1), corner(face + 2), corner(face + 3));
  }
}

void AddStreak(DynamicMesh& mesh, const Sprite& sprite, Vector3 flight, const Camera& camera) {
  // The tail lies `flight` behind the particle, at half its size and transparent; the head is the
  // particle itself.
  const RibbonPoint ends[] = {{sprite.center - flight, sprite.size / 2, sprite.color.WithAlpha(0)},
                              {sprite.center, sprite.size, sprite.color}};
  AddRibbon(mesh, ends, camera);
}

}  // namespace

void TextureSheetAnimation::Describe(Schema<TextureSheetAnimation>& schema) {
  schema.Field("columns", &TextureSheetAnimation::columns)
      .Field("rows", &TextureSheetAnimation::rows)
      .Field("frameOverTime", &TextureSheetAnimation::frameOverTime);
}

Rect TextureSheetAnimation::FrameAt(float progress) const {
  constexpr float kRounding = 1e-3f;  // So that exactly k / count is frame k.
  if (columns < 1 || rows < 1) return {0, 0, 1, 1};
  const int count = columns * rows;
  // Without the cap, progress 1 would give frame `count`, one past the last.
  const int frame =
      std::min(static_cast<int>(Mathf::Clamp01(frameOverTime.value_or(progress)) * count + kRounding), count - 1);
  const Vector2 size(1.f / columns, 1.f / rows);
  // Frames run left to right from the top row down, while v grows upwards, hence the 1 minus. With
  // 4 columns and 2 rows, progress 0.7 gives frame 5: column 1 of the second row, at (0.25, 0).
  return {{frame % columns * size.x, 1 - (frame / columns + 1) * size.y}, size};
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform()->position(), Vector3::zero};
  // The box starts at a particle and not at the origin, which would otherwise be inside it
  // wherever the system stands.
  Bounds bounds(AsSeen(particles_.front()).position, Vector3::zero);
  float margin = 0;
  for (const Particle& particle : particles_) {
    const Particle seen = AsSeen(particle);
    bounds.Encapsulate(seen.position);
    if (style == ParticleStyle::Streak) bounds.Encapsulate(seen.position - seen.velocity * streakSeconds);
    margin = std::max(margin, seen.size);
  }
  // The largest particle's size sets the margin for all, since the box so far holds only centres
  // and the tails of streaks.
  bounds.Expand(margin * WorldScale() * kCubeDiagonal);
  return bounds;
}

// Squares and glows turn to face the camera and streaks are laid out for it, so the mesh is built
// anew on each call. A batch holds only a pointer to its mesh, so one camera's drawing must finish
// before the next call clears mesh_.
void ParticleSystem::Submit(const Camera& camera, DrawList& list) {
  if (particles_.empty()) return;
  const Quaternion facing = camera.transform()->rotation();
  const float scale = WorldScale();
  mesh_.Clear();
  for (const Particle& particle : particles_) {
    const Particle seen = AsSeen(particle);
    const float progress = Mathf::InverseLerp(0, particle.lifetime, particle.age);
    const Color color = seen.color * Sample(colorOverLifetime, progress, Color::white);
    const Sprite sprite{seen.position, seen.size * scale, seen.angle, color};
    switch (style) {
      case ParticleStyle::Square:
        AddSquare(mesh_, sprite, facing, textureSheetAnimation.FrameAt(progress));
        break;
      case ParticleStyle::Glow:
        AddGlow(mesh_, sprite, facing);
        break;
      case ParticleStyle::Cube:
        AddCube(mesh_, sprite);
        break;
      case ParticleStyle::Streak:
        AddStreak(mesh_, sprite, seen.velocity * streakSeconds, camera);
        break;
    }
  }
  list.Add(MakeBatch(mesh_));
}

// In world space, and as large as its age makes it.
ParticleSystem::Particle ParticleSystem::AsSeen(const Particle& particle) const {
  // Works on a copy: the stored particle keeps its first size and its own space, so the size curve
  // does not compound from one call to the next.
  Particle seen = particle;
  seen.size *= Sample(sizeOverLifetime, Mathf::InverseLerp(0, particle.lifetime, particle.age), 1.f);
  if (!worldSpace) {
    seen.position = transform()->TransformPoint(particle.position);
    seen.velocity = transform()->TransformVector(particle.velocity);
  }
  return seen;
}

Ref<Material> ParticleSystem::DefaultMaterial() const {
  if (style == ParticleStyle::Cube) return Material::Plain(shaders::kUnlit);
  // Glows fade out at the rim and streaks at the tail, which needs a shader that blends.
  return Material::Plain(style == ParticleStyle::Glow ? shaders::kAdditive : shaders::kUnlitTransparent);
}

}  // namespace quenzo
