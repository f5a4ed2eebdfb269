/*
 * Times two costs of the scene: stepping a frame over ten thousand objects that have no work of
 * their own, and copying a prefab whose parts refer to one another.
 */
#include "benchmark.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

class Idler : public ScriptBehaviour {
 public:
  static void Describe(Schema<Idler>& schema) {
    schema.Field("neighbour", &Idler::neighbour).Field("speed", &Idler::speed);
  }

  Routine Doze() { co_await WaitForSeconds(3600); }

  Ref<Idler> neighbour;
  float speed = 0;
};

void IdleFrame() {
  for (int i = 0; i < 10'000; ++i) {
    const Ref<Idler> idler = GameObject::Create()->AddComponent<Idler>();
    // One object in ten also holds a sleeping routine, so the step is timed with routines waiting.
    if (i < 1'000) idler->StartCoroutine(&Idler::Doze);
  }
  Benchmark::Report("scene_idle_frame", Benchmark::MedianMilliseconds(500, [] { FrameLoop::Step(); }), "ms");
}

void ClonePrefab() {
  const Ref<GameObject> prefab = GameObject::CreateDormant("Prefab");
  Ref<Idler> last = prefab->AddComponent<Idler>();
  for (int i = 1; i < 100; ++i) {
    // Parts 1 to 4 form one chain under the root, 5 to 9 the next, up to 95 to 99: with the root,
    // 100 objects.
    const Ref<Transform> parent = i % 5 == 0 ? prefab->transform() : last->transform();
    // The inner assignment runs first, so the previous part gets the link before `last` moves on;
    // links also cross chains, as from part 4 to 5.
    last = last->neighbour = GameObject::Create("Part", parent)->AddComponent<Idler>();
  }
  Benchmark::Report("scene_clone_100", Benchmark::MedianMilliseconds(200, [&] { Instantiate(prefab); }), "ms");
}

const Benchmark kIdleFrame("scene_idle_frame", &IdleFrame);
const Benchmark kClonePrefab("scene_clone", &ClonePrefab);

}  // namespace
}  // namespace quenzo
