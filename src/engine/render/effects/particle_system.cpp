// When particles are born and how they move; particle_drawing.cpp has how they look.

#include "engine/render/effects/particle_system.h"

#include <cmath>
#include <random>

#include "engine/render/camera.h"
#include "engine/render/effects/ribbon.h"
#include "engine/render/mesh.h"

namespace quenzo {
namespace {

constexpr float kGravity = 9.81f;

// Constant-initialized, so that a draw asks no guard whether it has been made.
constinit EffectRandom effectRandom;

}  // namespace

QUENZO_REGISTER(ParticleSystem);

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
  schema.Extends<Renderer>()
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("enableEmission", &ParticleSystem::enableEmission)
      .Field("duration", &ParticleSystem::duration)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burst", &ParticleSystem::burst)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("unscaledTime", &ParticleSystem::unscaledTime)
      .Field("shape", &ParticleSystem::shape)
      .Field("angle", &ParticleSystem::angle)
      .Field("radius", &ParticleSystem::radius)
      .Field("box", &ParticleSystem::box)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("variation", &ParticleSystem::variation)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("palette", &ParticleSystem::palette)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("drag", &ParticleSystem::drag)
      .Field("spin", &ParticleSystem::spin)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("style", &ParticleSystem::style)
      .Field("streakSeconds", &ParticleSystem::streakSeconds)
      .Field("textureSheetAnimation", &ParticleSystem::textureSheetAnimation);
}

// A system switched on or off plays or stops alone, as each of its object's switches does: without a list.
template <class Action>
void ParticleSystem::ForFamily(bool withChildren, Action action) {
  if (!withChildren) return action(*this);
  for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>(true)) {
    action(*system);
  }
}

// From Stopped this begins a new cycle, start delay included. From Paused it goes on from where
// time_ stood, and a system already playing is left as it is.
void ParticleSystem::Play(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem& system) {
    if (system.isStopped()) system.BeginCycle(system.startDelay);
    system.state_ = State::Playing;
  });
}

// Ends the emission only: particles already born go on moving and ageing in LateUpdate until their
// lifetime is over. Clear removes them at once.
void ParticleSystem::Stop(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem& system) { system.state_ = State::Stopped; });
}

void ParticleSystem::Pause(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem& system) {
    // A stopped system stays stopped; were it paused, the next Play would resume its old cycle in
    // place of beginning one.
    if (system.isPlaying()) system.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

// Works in any state, also when stopped. The limit cuts the count short: with 95 particles of at
// most 100, Emit(10) adds 5.
void ParticleSystem::Emit(int count) {
  if (count <= 0 || particleCount() >= maxParticles) return;
  // Spawning moves nothing, so the matrix is read once for all the particles of a burst.
  const Matrix4x4* toWorld = worldSpace ? &transform()->localToWorldMatrix() : nullptr;
  // A burst grows the list once, where appending one by one would grow it a few times.
  const size_t wanted = particles_.size() + static_cast<size_t>(std::min(count, maxParticles - particleCount()));
  // Asking for at least twice the capacity keeps growth geometric when many small bursts follow
  // one another: with room for 10 and 11 wanted, it reserves 20.
  if (wanted > particles_.capacity()) particles_.reserve(std::max(wanted, 2 * particles_.capacity()));
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle particle = Spawn();
    // Spawn answers in the system's own space. A world-space particle is placed in the world here,
    // once, and no longer follows the transform; a local one stays as it is and AsSeen converts it
    // when drawn.
    if (toWorld) {
      particle.position = toWorld->MultiplyPoint(particle.position);
      particle.velocity = toWorld->MultiplyVector(particle.velocity);
    }
    particles_.push_back(particle);
  }
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  // Stopping makes the next Play begin a fresh cycle, and clearing keeps old particles from
  // showing again when the system is switched back on.
  Stop(false);
  Clear(false);
}

void ParticleSystem::LateUpdate() {
  if (isPaused()) return;
  const float seconds = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // Particles move before new ones are born, so a new particle is first drawn at its starting
  // place with age 0.
  MoveParticles(seconds);
  // Emission going from off to on begins a new cycle, with its delay and burst. That also restarts
  // a one-shot system that plays on awake after it has run its duration and stopped; other stopped
  // systems wait for Play.
  if (IsEmitting() && !wasEmitting_ && (isPlaying() || (playOnAwake && !loop))) {
    BeginCycle(startDelay);
    state_ = State::Playing;
  }
  wasEmitting_ = IsEmitting();
  if (isPlaying()) AdvanceEmission(seconds);
}

void ParticleSystem::BeginCycle(float delay) {
  // The delay is held as negative time: a delay of 2 starts time_ at -2, and AdvanceEmission emits
  // nothing until it reaches 0.
  time_ = -delay;
  burstDue_ = true;
}

void ParticleSystem::AdvanceEmission(float seconds) {
  time_ += seconds;
  if (time_ < 0) return;
  // The exchange stands first, so the burst is used up even while emission is off and does not
  // come late in the same cycle.
  if (std::exchange(burstDue_, false) && IsEmitting()) Emit(burst);
  if (IsEmitting()) {
    // In the frame in which a delay ends, only the time after it counts. The fraction of a
    // particle is carried over: at a rate of 20 and steps of 0.03 seconds, owed_ goes to 0.6, then
    // 1.2, which emits one and keeps 0.2.
    owed_ += emissionRate * std::min(seconds, time_);
    const int due = static_cast<int>(owed_);
    owed_ -= due;
    Emit(due);
  }
  if (time_ < duration) return;
  if (loop) {
    // Later rounds have no start delay, and the time run past `duration` is dropped.
    BeginCycle(0);
  } else {
    state_ = State::Stopped;
  }
}

void ParticleSystem::MoveParticles(float seconds) {
  if (particles_.empty()) return;
  const Vector3 pull = Vector3::down * (kGravity * gravityModifier * seconds);
  // Local particles need the pull in the system's own axes, or gravity would turn with the object.
  // The object's scale reaches their fall when AsSeen transforms them; for world-space ones it is
  // multiplied in here.
  const Vector3 fall = worldSpace ? pull * WorldScale() : transform()->InverseTransformDirection(pull);
  // The exponential makes drag independent of the frame rate: two steps of 0.01 seconds slow a
  // particle as much as one of 0.02.
  const float slowing = std::exp(-drag * seconds);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = particle.velocity * slowing + fall;
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
  }
  // The survivors keep their order, and with it the order of their triangles in the mesh.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

ParticleSystem::Particle ParticleSystem::Spawn() const {
  // Variation only lessens a value: 0.25 gives between 0.75 and 1 times the start value.
  const auto varied = [this](float value) { return value * Between(1 - variation, 1); };
  const Ray start = RandomStart();
  // The number is drawn even for an empty palette, so the palette does not change how many numbers
  // a particle uses up. The remainder below keeps the index inside the palette.
  const size_t pick = static_cast<size_t>(Between(0, palette.size()));
  return {.position = start.origin,
          .velocity = start.direction * varied(startSpeed),
          .color = palette.empty() ? startColor : startColor * palette[pick % palette.size()],
          .size = varied(startSize),
          .lifetime = varied(startLifetime),
          .angle = spin != 0 ? Between(0, 360) : 0,
          .spin = Between(-spin, spin)};
}

Ray ParticleSystem::RandomStart() const {
  const float around = Between(0, 2 * Mathf::PI);
  // One call for both, which gives the same numbers as the two.
  float sine = 0;
  float cosine = 0;
  sincosf(around, &sine, &cosine);
  const Vector2 outwards(cosine, sine);
  // Picks a direction evenly over the part of the unit sphere above lowestZ, since slices of equal
  // height have equal area on a sphere. -1 gives the whole sphere and 0 the half towards +z; a
  // cone of 60 degrees gives 0.5.
  const auto withinCap = [&](float lowestZ) {
    const float z = Between(lowestZ, 1);
    const Vector2 across = outwards * std::sqrt(1 - z * z);
    return Vector3(across.x, across.y, z);
  };
  switch (shape) {
    case ParticleShape::Cone:
      // The square root spreads the starts evenly over the disc, whose area grows with the square
      // of the radius: a draw of 0.25 lands at half the radius. Place and direction share
      // `outwards`, so particles lean away from the axis.
      return {outwards * (radius * std::sqrt(Between(0, 1))), withinCap(std::cos(angle * Mathf::Deg2Rad))};
    case ParticleShape::Box:
      return {Vector3::Scale(box / 2, {Between(-1, 1), Between(-1, 1), Between(-1, 1)}), Vector3::forward};
    case ParticleShape::Ring: {
      // The ring lies in the x-z plane, unlike the cone's disc, which lies in x-y.
      const Vector3 direction(outwards.x, 0, outwards.y);
      return {direction * radius, direction};
    }
    default: {
      const Vector3 direction = withinCap(shape == ParticleShape::Sphere ? -1 : 0);
      // The cube root does for the volume what the square root does for the disc: a draw of 0.125
      // lands at half the radius.
      return {direction * (radius * std::cbrt(Between(0, 1))), direction};
    }
  }
}

float ParticleSystem::WorldScale() const {
  const Vector3 scale = transform()->lossyScale();
  // One factor stands for all three axes, so particles are not stretched by an uneven scale; (1,
  // 2, -3) gives 2. Absolute values keep a mirrored object's sizes positive.
  return (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3;
}

float ParticleSystem::Between(float low, float high) {
  // The unit is below one and never negative, so it needs no clamping.
  return Mathf::LerpUnclamped(low, high, effectRandom.Unit());
}

float ParticleSystem::UnitFrom(std::minstd_rand& random) {
  // The engine gives more bits than a float holds, so one draw divided by the engine's range, rounded to a float as
  // the standard's sum of draws is, makes the number.
  constexpr long double kRange =
      static_cast<long double>(std::minstd_rand::max()) - static_cast<long double>(std::minstd_rand::min()) + 1.0L;
  static_assert(kRange > 0x1p24L);
  const float range = static_cast<float>(kRange);
  const float unit = static_cast<float>(random() - std::minstd_rand::min()) / range;
  // The highest draws round up to the range itself and would give 1, so they become the largest
  // float below it.
  return unit < 1 ? unit : std::nextafter(1.0f, 0.0f);
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr int kGlowSides = 8;
// Scales the margin in bounds(): a unit cube's diagonal is about 1.732, and a tumbling cube may
// point it along any axis.
constexpr float kCubeDiagonal = 1.74f;
constexpr Vector3 kTumbleAxis(0.53f, 0.8f, 0.27f);
constexpr Vector3 kCubeLight(0.36f, 0.84f, -0.4f);

// Blends between the two keys around `progress`, clamped to 0 to 1. Two keys 0 and 10 at progress
// 0.3 give 3; a single key gives itself throughout, and no keys give the fallback.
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
  // The order of the product matters: the angle turns the square within its own plane, and
  // `facing` then lays that plane parallel to the camera's.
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
  // Each rim point is reckoned from its number alone, so neighbouring triangles meet exactly. The
  // points run clockwise as seen by the camera, which makes the fan front-facing.
  const auto rim = [&](int side) {
    const float angle = 2 * Mathf::PI * side / kGlowSides;
    const Vector3 offset = facing * Vector3(std::sin(angle), std::cos(angle), 0) * (sprite.size / 2);
    return Vertex{.position = sprite.center + offset, .color = sprite.color.WithAlpha(0)};
  };
  for (int side = 0; side < kGlowSides; ++side) {
    mesh.AddTriangle({.position = sprite.center, .color = sprite.color}, rim(side), rim(side + 1));
  }
}

void AddCube(DynamicMesh& mesh, const Sprite& sprite) {
  const Quaternion turn = Quaternion::AngleAxis(sprite.angle, kTumbleAxis);
  // The size goes into the matrix as a uniform scale, so the turned normals below need no
  // correction for it.
  const Matrix4x4 place = Matrix4x4::TRS(sprite.center, turn, Vector3::one * sprite.size);
  const std::vector<Vertex>& cube = Mesh::Cube()->packed().vertices;
  for (size_t face = 0; face < cube.size(); face += 4) {
    // Shading by face gives the cube its form under an unlit material. A face at right angles to
    // the light gets 0.8, and one turned fully to it about 1.05.
    const float shade = 0.8f + 0.25f * Vector3::Dot(turn * cube[face].normal, kCubeLight);
    const Color32 color = (sprite.color * shade).WithAlpha(sprite.color.a);
    const auto corner = [&](size_t i) { return Vertex{place.MultiplyPoint3x4(cube[i].position), cube[i].uv, color}; };
    mesh.AddQuad(corner(face), corner(face + 1), corner(face + 2), corner(face + 3));
  }
}

void AddStreak(DynamicMesh& mesh, const Sprite& sprite, Vector3 flight, const Camera& camera) {
  // The points go from tail to head. `flight` is the way covered in streakSeconds at the present
  // velocity, so faster particles leave longer streaks.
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
  // A sheet without columns or rows counts as one picture: the whole texture, with no division by
  // zero below.
  if (columns < 1 || rows < 1) return {0, 0, 1, 1};
  const int count = columns * rows;
  // A set frameOverTime takes the place of progress and so holds one frame for the particle's
  // whole life. Of 8 frames, 0.5 picks frame 4 and 1 is capped to 7.
  const int frame =
      std::min(static_cast<int>(Mathf::Clamp01(frameOverTime.value_or(progress)) * count + kRounding), count - 1);
  const Vector2 size(1.f / columns, 1.f / rows);
  // The row is counted from the top but the rectangle starts at its lower edge: with 2 rows, the
  // top one starts at 1 - 1 * 0.5 = 0.5.
  return {{frame % columns * size.x, 1 - (frame / columns + 1) * size.y}, size};
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform()->position(), Vector3::zero};
  Bounds bounds(AsSeen(particles_.front()).position, Vector3::zero);
  float margin = 0;
  for (const Particle& particle : particles_) {
    const Particle seen = AsSeen(particle);
    bounds.Encapsulate(seen.position);
    // A streak reaches back from its particle, so its tail must be in the box as well.
    if (style == ParticleStyle::Streak) bounds.Encapsulate(seen.position - seen.velocity * streakSeconds);
    margin = std::max(margin, seen.size);
  }
  // `margin` is in the system's own units, so WorldScale brings it to world size, as Submit does
  // with each sprite.
  bounds.Expand(margin * WorldScale() * kCubeDiagonal);
  return bounds;
}

void ParticleSystem::Submit(const Camera& camera, DrawList& list) {
  if (particles_.empty()) return;
  const Quaternion facing = camera.transform()->rotation();
  const float scale = WorldScale();
  // mesh_ is used again for each camera, and the batch added below points to it, so it must not be
  // rebuilt before that camera has finished.
  mesh_.Clear();
  for (const Particle& particle : particles_) {
    const Particle seen = AsSeen(particle);
    // Age over lifetime drives the colour and the texture frame here, and the size in AsSeen, so
    // the three keep in step.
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
  // Only the copy changes. MoveParticles needs the stored position and velocity in the system's
  // own space, and the stored size is the one that the curve multiplies.
  Particle seen = particle;
  seen.size *= Sample(sizeOverLifetime, Mathf::InverseLerp(0, particle.lifetime, particle.age), 1.f);
  if (!worldSpace) {
    seen.position = transform()->TransformPoint(particle.position);
    // The velocity is needed in world space for the streaks, whose tails are found from it.
    seen.velocity = transform()->TransformVector(particle.velocity);
  }
  return seen;
}

Ref<Material> ParticleSystem::DefaultMaterial() const {
  // Cubes use the unlit shader that is not the transparent one; glows add their light to what lies
  // behind, and squares and streaks blend with it.
  if (style == ParticleStyle::Cube) return Material::Plain(shaders::kUnlit);
  return Material::Plain(style == ParticleStyle::Glow ? shaders::kAdditive : shaders::kUnlitTransparent);
}

}  // namespace quenzo
