/*
 * Measures how long physics and navigation work takes in a yard of crates built in code. Three
 * benchmarks are registered as constants at the end, and each builds the yard before adding its
 * own walkers, triggers or agents. Queries and Chase hand lambdas to the benchmark helper for
 * timing, while Walkers runs its own clock so that the work between steps stays out of the figure.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "benchmark.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/physics.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

constexpr int kBlocksAcross = 30;
constexpr float kBlockSpacing = 4;
constexpr float kMapSide = kBlocksAcross * kBlockSpacing;
constexpr int kMatchCrates = 150;

template <typename T>
Ref<T> Place(Vector3 position) {
  // The position is set before the component is added, so the component starts out in its place
  // and not at the origin.
  const Ref<GameObject> object = GameObject::Create();
  object->transform()->set_position(position);
  return object->AddComponent<T>();
}

// 900 crates, or the first `crates` of them, on a floor 120 across, with lanes along the multiples of the spacing.
void BuildYard(int crates = kBlocksAcross * kBlocksAcross) {
  Place<BoxCollider>({kMapSide / 2, -0.5f, kMapSide / 2})->set_size({kMapSide + 4, 1, kMapSide + 4});
  for (int i = 0; i < crates; ++i) {
    // The integer division picks the row: crate 31 gets cell (1.5, 0, 1.5) and stands at (6, 0,
    // 6). The halves keep crates off the multiples of 4, where the lanes run.
    const Vector3 cell(i % kBlocksAcross + 0.5f, 0, i / kBlocksAcross + 0.5f);
    const Ref<BoxCollider> crate = Place<BoxCollider>(cell * kBlockSpacing);
    // Heights cycle through 1, 3, 5 and 7.
    crate->set_size({1.5f, 1 + i % 4 * 2.0f, 1.5f});
    crate->transform()->set_eulerAngles({0, i * 37.0f, 0});
  }
}

void Queries() {
  BuildYard();
  const auto walker = Place<CharacterController>({4, 1.1f, 4});
  // Moves add up from call to call, so the walker crosses fresh ground and is not timed on one
  // spot.
  const auto move = [&] { walker->Move({0.05f, -0.16f, 0.04f}); };
  const auto shoot = [] { Physics::RaycastAll({{0, 1, 0}, {1, 0, 0.8f}}, 150); };
  Benchmark::Report("physics_character_move", Benchmark::MedianMilliseconds(1000, move), "ms");
  Benchmark::Report("physics_raycast_all", Benchmark::MedianMilliseconds(1000, shoot), "ms");
}

// Ten walkers, each with a sensor of its own, going round a yard of 150 crates among 40 pickups: about as many
// colliders and triggers as the busiest map's match holds, each step timed alone.
void Walkers() {
  BuildYard(kMatchCrates);
  for (int i = 0; i < 40; ++i) {
    // Eight to a row, from (18, 1, 30) for the first to (102, 1, 110) for the last.
    const Ref<SphereCollider> pickup = Place<SphereCollider>({(i % 8 + 1.5f) * 12, 1, (i / 8 + 1.5f) * 20});
    pickup->set_radius(1.5f);
    pickup->isTrigger = true;
  }
  std::vector<Ref<Transform>> walkers;
  for (int i = 0; i < 10; ++i) {
    const Ref<CharacterController> walker = Place<CharacterController>({0, 1.1f, 0});
    const Ref<SphereCollider> sensor = Place<SphereCollider>(Vector3::zero);
    sensor->set_radius(2);
    sensor->isTrigger = true;
    // False keeps the local position, so the sensor sits at the walker's centre and follows it.
    sensor->transform()->SetParent(walker->transform(), false);
    walkers.push_back(walker->transform());
  }
  // The rest of a match's frame leaves little of the step's memory in the caches; this takes its place.
  std::vector<char> elsewhere(32 << 20);
  std::vector<double> times;
  for (int frame = 0; frame < 1000; ++frame) {
    for (size_t i = 0; i < walkers.size(); ++i) {
      const float angle = static_cast<float>(frame) * 0.01f + static_cast<float>(i) * 0.6f;
      // Circles have radii from 20 to 47, which keeps every walker inside the yard's half side of
      // 60.
      const float reach = 20 + static_cast<float>(i) * 3;
      walkers[i]->set_position({kMapSide / 2 + reach * std::cos(angle), 1.1f, kMapSide / 2 + reach * std::sin(angle)});
    }
    // One write in every 64 bytes is enough to pull in each cache line, and it is done before the
    // clock starts.
    for (size_t i = 0; i < elsewhere.size(); i += 64) {
      elsewhere[i] = static_cast<char>(elsewhere[i] + 1);
    }
    const auto start = std::chrono::steady_clock::now();
    FrameLoop::Step(Time::fixedDeltaTime());
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // The median needs sorted times; with 1000 of them it is the one at index 500.
  std::ranges::sort(times);
  Benchmark::Report("physics_10_walkers_step", times[times.size() / 2], "ms");
}

void Chase() {
  BuildYard();
  const auto surface = Place<NavMeshSurface>(Vector3::zero);
  Benchmark::Report("navigation_bake", Benchmark::MedianMilliseconds(3, [&] { surface->Build(); }), "ms");

  std::vector<Ref<NavMeshAgent>> agents;
  for (int i = 0; i < 20; ++i) {
    agents.push_back(Place<NavMeshAgent>({(i + 5) * kBlockSpacing, 0, 20}));
  }
  const auto frame = [&] {
    for (const Ref<NavMeshAgent>& agent : agents) {
      // Set anew each frame, so the figure includes whatever a repeated request costs.
      agent->SetDestination({kMapSide / 2, 0, kMapSide / 2});
    }
    FrameLoop::Step();
  };
  Benchmark::Report("navigation_20_chasers_frame", Benchmark::MedianMilliseconds(300, frame), "ms");
}

const Benchmark kQueries("physics_queries", &Queries);
const Benchmark kWalkers("physics_walkers", &Walkers);
const Benchmark kChase("navigation_chase", &Chase);

}  // namespace
}  // namespace quenzo
