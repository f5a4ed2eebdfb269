// When particles are born and how they move; particle_drawing.cpp has how they look.

#include "engine/render/effects/particle_system.h"

#include <cmath>
#include <random>

namespace quenzo {
namespace {

constexpr float kGravity = 9.81f;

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

void ParticleSystem::Play(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem& system) {
    if (system.isStopped()) system.BeginCycle(system.startDelay);
    system.state_ = State::Playing;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem& system) { system.state_ = State::Stopped; });
}

void ParticleSystem::Pause(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem& system) {
    if (system.isPlaying()) system.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  if (count <= 0 || particleCount() >= maxParticles) return;
  // Spawning moves nothing, so the matrix is read once for all the particles of a burst.
  const Matrix4x4* toWorld = worldSpace ? &transform()->localToWorldMatrix() : nullptr;
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle particle = Spawn();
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
  Stop(false);
  Clear(false);
}

void ParticleSystem::LateUpdate() {
  if (isPaused()) return;
  const float seconds = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  MoveParticles(seconds);
  if (IsEmitting() && !wasEmitting_ && (isPlaying() || (playOnAwake && !loop))) {
    BeginCycle(startDelay);
    state_ = State::Playing;
  }
  wasEmitting_ = IsEmitting();
  if (isPlaying()) AdvanceEmission(seconds);
}

void ParticleSystem::BeginCycle(float delay) {
  time_ = -delay;
  burstDue_ = true;
}

void ParticleSystem::AdvanceEmission(float seconds) {
  time_ += seconds;
  if (time_ < 0) return;
  if (std::exchange(burstDue_, false) && IsEmitting()) Emit(burst);
  if (IsEmitting()) {
    owed_ += emissionRate * std::min(seconds, time_);
    const int due = static_cast<int>(owed_);
    owed_ -= due;
    Emit(due);
  }
  if (time_ < duration) return;
  if (loop) {
    BeginCycle(0);
  } else {
    state_ = State::Stopped;
  }
}

void ParticleSystem::MoveParticles(float seconds) {
  if (particles_.empty()) return;
  const Vector3 pull = Vector3::down * (kGravity * gravityModifier * seconds);
  const Vector3 fall = worldSpace ? pull * WorldScale() : transform()->InverseTransformDirection(pull);
  const float slowing = std::exp(-drag * seconds);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = particle.velocity * slowing + fall;
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

ParticleSystem::Particle ParticleSystem::Spawn() const {
  const auto varied = [this](float value) { return value * Between(1 - variation, 1); };
  const Ray start = RandomStart();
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
  const Vector2 outwards(std::cos(around), std::sin(around));
  const auto withinCap = [&](float lowestZ) {
    const float z = Between(lowestZ, 1);
    const Vector2 across = outwards * std::sqrt(1 - z * z);
    return Vector3(across.x, across.y, z);
  };
  switch (shape) {
    case ParticleShape::Cone:
      return {outwards * (radius * std::sqrt(Between(0, 1))), withinCap(std::cos(angle * Mathf::Deg2Rad))};
    case ParticleShape::Box:
      return {Vector3::Scale(box / 2, {Between(-1, 1), Between(-1, 1), Between(-1, 1)}), Vector3::forward};
    case ParticleShape::Ring: {
      const Vector3 direction(outwards.x, 0, outwards.y);
      return {direction * radius, direction};
    }
    default: {
      const Vector3 direction = withinCap(shape == ParticleShape::Sphere ? -1 : 0);
      return {direction * (radius * std::cbrt(Between(0, 1))), direction};
    }
  }
}

float ParticleSystem::WorldScale() const {
  const Vector3 scale = transform()->lossyScale();
  return (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3;
}

float ParticleSystem::Between(float low, float high) {
  static std::minstd_rand random;
  return Mathf::Lerp(low, high, UnitFrom(random));
}

float ParticleSystem::UnitFrom(std::minstd_rand& random) {
  // The engine gives more bits than a float holds, so one draw divided by the engine's range, rounded to a float as
  // the standard's sum of draws is, makes the number.
  constexpr long double kRange =
      static_cast<long double>(std::minstd_rand::max()) - static_cast<long double>(std::minstd_rand::min()) + 1.0L;
  static_assert(kRange > 0x1p24L);
  const float range = static_cast<float>(kRange);
  const float unit = static_cast<float>(random() - std::minstd_rand::min()) / range;
  return unit < 1 ? unit : std::nextafter(1.0f, 0.0f);
}

}  // namespace quenzo
