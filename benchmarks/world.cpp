/*
 * Times the building of one map and the drawing of one scene, reporting medians so that a few slow
 * runs weigh little. The constants at the end tie each function to a name during static
 * initialization, before main runs.
 */
#include "benchmark.h"
#include "engine/art/maps/map_builder.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace quenzo {
namespace {

void BuildMap() {
  const auto build = [] {
    art::AttachMap(GameObject::CreateDormant("Map"), ContentNode::MakeScalar("maps/village_green"));
  };
  Benchmark::Report("world_map_build", Benchmark::MedianMilliseconds(5, build), "ms");
}

void DrawWorld() {
  Display::OpenOffscreen(1280, 720);
  SceneManager::LoadScene("Village");
  // A scene asked for loads in a later frame, so frames run before the timing starts.
  FrameLoop::StepFor(1);
  const double milliseconds = Benchmark::MedianMilliseconds(200, [] {
    FrameLoop::Step();
    Display::Present();
  });
  // Milliseconds per frame become frames per second: a median of 4 gives 1000 / 4 = 250.
  Benchmark::Report("world_frame_rate", 1000 / milliseconds, "fps");
  Benchmark::Report("world_draw_calls", Display::statistics().drawCalls, "calls");
  Benchmark::Report("world_triangles", Display::statistics().triangles, "triangles");
}

const Benchmark kBuildMap("world_map_build", &BuildMap);
const Benchmark kDrawWorld("world_frame", &DrawWorld);

}  // namespace
}  // namespace quenzo
