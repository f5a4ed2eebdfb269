#include <cmath>
#include <random>

#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

Ref<ParticleSystem> AddParticles(const Ref<Transform>& parent = nullptr) {
  const Ref<ParticleSystem> system = GameObject::Create("Particles", parent)->AddComponent<ParticleSystem>();
  system->variation = 0;
  return system;
}

TEST(ParticleSystem, EmitsAtItsRateUntilItAndItsChildrenAreStopped) {
  const Ref<ParticleSystem> system = AddParticles();
  const Ref<ParticleSystem> child = AddParticles(system->transform());
  system->emissionRate = 30;
  child->emissionRate = 1000;
  FrameLoop::StepFor(2.5f);
  EXPECT_NEAR(system->particleCount(), 30, 1);
  EXPECT_EQ(child->particleCount(), child->maxParticles);

  system->Stop();
  EXPECT_TRUE(system->IsAlive());
  FrameLoop::StepFor(1.1f);
  EXPECT_FALSE(system->IsAlive());
  EXPECT_FALSE(child->IsAlive());
}

TEST(ParticleSystem, APooledBurstFiresAgainEachTimeItIsSwitchedOn) {
  const Ref<ParticleSystem> system = AddParticles();
  system->loop = false;
  system->emissionRate = 0;
  system->burst = 12;
  system->enableEmission = false;
  FrameLoop::StepFor(2);
  EXPECT_EQ(system->particleCount(), 0);

  system->enableEmission = true;
  FrameLoop::StepFor(0.5f);
  EXPECT_EQ(system->particleCount(), 12);

  system->gameObject()->SetActive(false);
  EXPECT_EQ(system->particleCount(), 0);
  system->gameObject()->SetActive(true);
  FrameLoop::StepFor(0.5f);
  EXPECT_EQ(system->particleCount(), 12);
}

TEST(ParticleSystem, OnlyLocalParticlesFollowTheirObject) {
  for (const bool worldSpace : {true, false}) {
    const Ref<ParticleSystem> system = AddParticles();
    system->worldSpace = worldSpace;
    system->Emit(1);
    system->transform()->set_position({10, 0, 0});
    EXPECT_NEAR(system->bounds().center.x, worldSpace ? 0 : 10, 1e-4);
  }
}

TEST(ParticleSystem, ASheetsFramesRunFromTheTopLeft) {
  TextureSheetAnimation sheet{.columns = 3, .rows = 3};
  for (int frame = 0; frame < 9; ++frame) {
    sheet.frameOverTime = frame / 9.f;
    EXPECT_NEAR(sheet.FrameAt(0).x, frame % 3 / 3.f, 1e-5);
    EXPECT_NEAR(sheet.FrameAt(0).y, (2 - frame / 3) / 3.f, 1e-5);
  }
}

// The effects' numbers are those the standard library would give from the same draws, to the last bit, and stay
// below one.
TEST(ParticleSystem, ItsRandomNumbersAreTheStandardOnes) {
  std::minstd_rand ours(7);
  std::minstd_rand standard(7);
  for (int draw = 0; draw < 200000; ++draw) {
    const float unit = ParticleSystem::UnitFrom(ours);
    ASSERT_EQ(unit, (std::generate_canonical<float, 24>(standard))) << "draw " << draw;
    ASSERT_LT(unit, 1.0f);
  }
  // A seed whose first draw is the engine's largest, which rounds up to one as a float.
  constexpr std::uint_fast32_t kBeforeTheLargest = 247665088;
  std::minstd_rand top(kBeforeTheLargest);
  std::minstd_rand topStandard(kBeforeTheLargest);
  EXPECT_EQ(ParticleSystem::UnitFrom(top), std::nextafter(1.0f, 0.0f));
  EXPECT_EQ((std::generate_canonical<float, 24>(topStandard)), std::nextafter(1.0f, 0.0f));
}

// The effects' own engine steps as the standard's does, from any seed and through the states where its fold of the
// product carries past the modulus, and its numbers are those the standard's draws give.
TEST(ParticleSystem, ItsEngineDrawsAsTheStandardOne) {
  // 3158653 is the first state whose fold reaches the modulus, and 6317306 the second.
  for (const std::uint32_t seed :
       {0u, 1u, 7u, 3158653u, 6317306u, 247665088u, EffectRandom::kModulus - 1, EffectRandom::kModulus, 0xffffffffu}) {
    EffectRandom ours(seed);
    std::minstd_rand standard(seed);
    std::minstd_rand standardForUnits(seed);
    EffectRandom oursForUnits(seed);
    for (int draw = 0; draw < 20000; ++draw) {
      ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << draw;
      ASSERT_EQ(oursForUnits.Unit(), ParticleSystem::UnitFrom(standardForUnits))
          << "seed " << seed << ", draw " << draw;
    }
  }
  // The largest draw, whose number rounds up to one as a float, stays below one.
  EffectRandom top(247665088);
  EXPECT_EQ(top.Unit(), std::nextafter(1.0f, 0.0f));
}

TEST(TrailRenderer, ReachesBackAsFarAsItsTime) {
  const Ref<TrailRenderer> trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  for (int frame = 0; frame < 90; ++frame) {
    trail->transform()->Translate(Vector3::right);
    FrameLoop::Step();
  }
  EXPECT_NEAR(trail->bounds().size().x, 30, 1.5);
  FrameLoop::StepFor(0.6f);
  EXPECT_LT(trail->bounds().size().x, 1);
}

}  // namespace
}  // namespace quenzo
