// What a screen of 500 widgets costs the processor, and in how many calls it is drawn.
#include "benchmark.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_label.h"

namespace quenzo {
namespace {

constexpr int kFrames = 300;

void Run() {
  const Ref<GameObject> screen = Instantiate(Resources::Load<GameObject>("tests/ui/crowded_screen"));
  const Ref<Camera> camera = screen->GetComponentInChildren<Camera>();
  const Ref<UILabel> counter = screen->GetComponentInChildren<UILabel>();
  const Ref<Transform> tiles = screen->transform()->Find("Tiles");
  // Kept outside the frame so that the batches of the latest picture can still be counted after it
  // is timed.
  DrawList list;
  const auto frame = [&] {
    FrameLoop::Step();
    // Without emptying it, batches would pile up over the frames and the count would no longer be
    // one picture's.
    list = {};
    // As the screen's drawing does: the interface gathers its widgets once a picture.
    const DrawHook::Picture picture;
    DrawHook::Run(DrawHook::Stage::Scene, camera, list);
  };
  const auto report = [&](std::string_view name, const std::function<void()>& change) {
    // The change is made inside the timed call, so its own cost counts along with the frame's.
    const auto changedFrame = [&] {
      change();
      frame();
    };
    Benchmark::Report(name, Benchmark::MedianMilliseconds(kFrames, changedFrame), "ms");
  };

  // Run once and before the others, since later frames no longer pay for first-time work.
  Benchmark::Report("widgets.first_frame", Benchmark::MedianMilliseconds(1, frame), "ms");
  Benchmark::Report("widgets.count", UIWidget::InDrawOrder().size(), "widgets");
  Benchmark::Report("widgets.draw_calls", list.batches.size(), "calls");
  report("widgets.still_frame", [] {});
  report("widgets.one_label_changes", [&] { counter->set_text(std::to_string(Time::frameCount())); });
  // The offset goes from 0 to 9 and back to 0, so it differs from the previous frame's every time.
  report("widgets.all_move", [&] { tiles->set_localPosition({0, Time::frameCount() % 10 * 1.0f, 0}); });
  // The object made and destroyed carries no widget.
  report("widgets.hierarchy_changes", [] { Destroy(GameObject::Create()); });
}

const Benchmark kBenchmark("widgets", &Run);

}  // namespace
}  // namespace quenzo
