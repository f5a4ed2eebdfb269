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

template <typename T>
Ref<T> Place(Vector3 position) {
  const Ref<GameObject> object = GameObject::Create();
  object->transform()->set_position(position);
  return object->AddComponent<T>();
}

// 900 crates on a floor 120 across, with lanes along the multiples of the spacing.
void BuildYard() {
  Place<BoxCollider>({kMapSide / 2, -0.5f, kMapSide / 2})->set_size({kMapSide + 4, 1, kMapSide + 4});
  for (int i = 0; i < kBlocksAcross * kBlocksAcross; ++i) {
    const Vector3 cell(i % kBlocksAcross + 0.5f, 0, i / kBlocksAcross + 0.5f);
    const Ref<BoxCollider> crate = Place<BoxCollider>(cell * kBlockSpacing);
    crate->set_size({1.5f, 1 + i % 4 * 2.0f, 1.5f});
    crate->transform()->set_eulerAngles({0, i * 37.0f, 0});
  }
}

void Queries() {
  BuildYard();
  const auto walker = Place<CharacterController>({4, 1.1f, 4});
  const auto move = [&] { walker->Move({0.05f, -0.16f, 0.04f}); };
  const auto shoot = [] { Physics::RaycastAll({{0, 1, 0}, {1, 0, 0.8f}}, 150); };
  Benchmark::Report("physics_character_move", Benchmark::MedianMilliseconds(1000, move), "ms");
  Benchmark::Report("physics_raycast_all", Benchmark::MedianMilliseconds(1000, shoot), "ms");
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
      agent->SetDestination({kMapSide / 2, 0, kMapSide / 2});
    }
    FrameLoop::Step();
  };
  Benchmark::Report("navigation_20_chasers_frame", Benchmark::MedianMilliseconds(300, frame), "ms");
}

const Benchmark kQueries("physics_queries", &Queries);
const Benchmark kChase("navigation_chase", &Chase);

}  // namespace
}  // namespace quenzo
