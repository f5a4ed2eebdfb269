#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"
#include "game/scene/hints/hint_entry.h"

namespace quenzo {

class HintOverlayView;

// Points the player at things on the screen. It holds a scene's named hints, and shows those asked for one at a time.
// Embed the prefab hints/overlay in a screen and give it `entries`.
class HintOverlay : public ScriptBehaviour {
 public:
  static void Describe(Schema<HintOverlay>& schema);

  // The newest overlay, or none in a scene without one.
  static Ref<HintOverlay> get_Instance();

  // Queues every entry of that name. `delay` is the seconds before it shows.
  void Show(std::string_view hint, float delay = 0);
  // Closes it, or takes it out of the queue.
  void Hide(std::string_view hint);
  bool IsShowing(std::string_view hint) const { return current && current->name == hint; }
  void CloseCurrent();
  void ShowFirstQueued();

  void QueueStartupHints();
  void ScheduleStartupHints();
  static bool ShouldAutoShow(const HintEntry& entry);

  void SuspendView();
  void ResumeView();

 private:
  void Awake() override { RegisterSelf(); }
  void Start() override { ScheduleStartupHints(); }
  void OnDestroy() override { UnregisterSelf(); }

  void RegisterSelf();
  void UnregisterSelf();
  void ApplyEffects(HintEntry& entry);
  void UndoEffects(HintEntry& entry);

  static inline std::vector<Ref<HintOverlay>> instances;
  Ref<HintOverlayView> view;
  std::vector<std::shared_ptr<HintEntry>> entries;
  std::vector<std::shared_ptr<HintEntry>> queue;  // The first is shown, or about to be.
  std::shared_ptr<HintEntry> current;
};

}  // namespace quenzo
