#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/render/renderer.h"

namespace quenzo {

// Where particles start and which way they fly, in the object's space. A cone, a hemisphere and a box send them along
// z; a ring lies in the xz plane and sends them outwards.
QUENZO_ENUM(ParticleShape, Cone, Sphere, Hemisphere, Box, Ring);

// A square facing the camera, a soft round light, a shaded tumbling cube, or a dash along the way it flies.
QUENZO_ENUM(ParticleStyle, Square, Glow, Cube, Streak);

// The effects' engine: the standard's minimal standard engine (the multiplier 48271 and the modulus 2^31 - 1), its
// draws and its numbers in [0, 1) the same, stepped with a fold of the product in place of the general modulo.
class EffectRandom {
 public:
  static constexpr std::uint32_t kModulus = 2147483647;

  // A seed of zero or the modulus starts, as the standard's does, at one.
  explicit constexpr EffectRandom(std::uint32_t seed = 1) : state_(seed % kModulus == 0 ? 1 : seed % kModulus) {}

  // The next draw, in [1, 2^31 - 2].
  constexpr std::uint32_t operator()() {
    const std::uint64_t product = std::uint64_t{state_} * 48271;
    // 2^31 is one more than the modulus, so the product's high part counts once more in its low part.
    std::uint64_t folded = (product & kModulus) + (product >> 31);
    if (folded >= kModulus) folded -= kModulus;
    state_ = static_cast<std::uint32_t>(folded);
    return state_;
  }

  // The number that ParticleSystem::UnitFrom gives for the same draw.
  float Unit() {
    // The draw less one fits an int, whose conversion rounds as the wider one's does.
    const float unit = static_cast<float>(static_cast<std::int32_t>((*this)() - 1)) * 0x1p-31f;
    return unit < 1 ? unit : std::nextafter(1.0f, 0.0f);
  }

 private:
  std::uint32_t state_;
};

// Cuts the texture into frames, counted from the top-left.
struct TextureSheetAnimation {
  static void Describe(Schema<TextureSheetAnimation>& schema);

  // The part of the texture for a particle that has lived that share of its life.
  Rect FrameAt(float progress) const;

  int columns = 1;
  int rows = 1;
  std::optional<float> frameOverTime;  // From 0 to 1: shows that one frame, rather than all in turn.
};

// Sparks, smoke, debris and flames. It is its own renderer, and all its particles are one draw call. Lengths follow
// the object's scale. Switching it off removes its particles.
class ParticleSystem : public Renderer {
 public:
  static void Describe(Schema<ParticleSystem>& schema);

  // Play starts a system that has stopped or run out, and resumes a paused one. Stop lets the particles die.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Adds particles at once, playing or not.
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  // Playing, or with particles left.
  bool IsAlive() const { return isPlaying() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // A number in [0, 1) from one draw of the effects' engine, the number std::generate_canonical gives for a float,
  // without the logarithms it takes at every call to find that one draw is enough.
  static float UnitFrom(std::minstd_rand& random);

  Bounds bounds() const override;
  void Submit(const Camera& camera, DrawList& list) override;

  // When particles come. Times are in seconds.
  bool playOnAwake = true;
  bool loop = true;
  bool enableEmission = true;  // Switching it back on begins a new cycle.
  float duration = 1;
  float startDelay = 0;
  float emissionRate = 10;
  int burst = 0;  // Particles at the start of each cycle.
  int maxParticles = 200;
  bool unscaledTime = false;

  // How they start.
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25;  // The cone's half angle, in degrees.
  float radius = 0;
  Vector3 box{1, 1, 1};
  float startLifetime = 1;
  float startSpeed = 2;
  float startSize = 0.2f;
  float variation = 0.3f;  // Lifetime, speed and size are each less by up to this share.
  Color startColor = Color::white;
  std::vector<Color> palette;  // Each particle multiplies its colour by one of these.

  // How they move and look.
  bool worldSpace = true;  // False: they move with the object.
  float gravityModifier = 0;
  float drag = 0;  // The rate at which speed decays, a second.
  float spin = 0;  // At most this many degrees a second.
  // Factors, evenly spread over a particle's life.
  std::vector<Color> colorOverLifetime;
  std::vector<float> sizeOverLifetime;
  ParticleStyle style = ParticleStyle::Square;
  float streakSeconds = 0.06f;  // A streak is as long as its flight in this time.
  TextureSheetAnimation textureSheetAnimation;

 protected:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 0;
    float age = 0;
    float lifetime = 0;
    float angle = 0;
    float spin = 0;
  };

  // A new particle in the object's space.
  virtual Particle Spawn() const;
  virtual bool IsEmitting() const { return enableEmission; }
  // Effects have random numbers of their own, so that they never change the course of a seeded game.
  static float Between(float low, float high);

 private:
  enum class State { Stopped, Playing, Paused };

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  Ref<Material> DefaultMaterial() const override;

  template <class Action>
  void ForFamily(bool withChildren, Action action);
  void BeginCycle(float delay);
  void AdvanceEmission(float seconds);
  void MoveParticles(float seconds);
  Ray RandomStart() const;
  float WorldScale() const;
  Particle AsSeen(const Particle& particle) const;

  State state_ = State::Stopped;
  float time_ = 0;  // Into the cycle; negative during the delay.
  float owed_ = 0;  // The fraction of a particle that the rate has not yet paid out.
  bool burstDue_ = false;
  bool wasEmitting_ = true;
  std::vector<Particle> particles_;
  DynamicMesh mesh_;
};

}  // namespace quenzo
