#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "game/items/gadgets/gadget_button_view.h"

namespace quenzo {

// The gadget button's picture and its selector: the equipped gadgets with the selected one first, their timers, and a
// hint that teaches the selector once.
class HudItemElement : public MonoBehaviour {
 public:
  static constexpr char kPrefab[] = "hud/gadget_element";

  static void Describe(Schema<HudItemElement>& schema);

  static inline Event<> Changed;
  void RaiseChanged() { Changed.Raise(); }

  Ref<GadgetButtonView> get_CachedComponent();
  void Refresh();
  bool HasSeveralGadgets() const { return gadgets.size() > 1; }

  void OpenSelector();
  void CloseSelector();
  void KeepCurrent() {}
  void SelectSecond() { Select(1); }
  void SelectThird() { Select(2); }

 private:
  enum class Hint { None, Waiting, FirstShown, SelectorOpened, Finished };

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void Select(size_t slot);
  void SetHint(Hint state);
  void UpdateHint();
  void UpdateSlots();
  void FlashWhenReady(bool ready);
  void Save() const;

  Ref<GameObject> hintFirst;
  Ref<GameObject> hintSecond;
  Ref<GadgetButtonView> view;
  std::vector<GadgetHudEntry> gadgets;
  bool started = false;
  bool wasReady = true;
  int lastCategory = -1;
  Hint hintState = Hint::None;
  float hintStartTime = 0;
  bool hintSeen = false;
};

}  // namespace quenzo
