#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "game/items/gadgets/gadget_button_view.h"
#include "game/items/gadgets/gadget_category.h"

namespace quenzo {

class Texture2D;

// The gadget button's picture and its selector: the equipped gadgets with the selected one first, their timers, and a
// hint that teaches the selector once.
class HudItemElement : public ScriptBehaviour {
 public:
  static constexpr char kPrefab[] = "hud/gadget_element";
  // The category chosen last, kept across matches; and whether the selector has been taught.
  static constexpr char kSelectedCategoryKey[] = "hud.gadgetSelected";
  static constexpr char kHintSeenKey[] = "hud.gadgetSelectorTaught";
  static constexpr float kHintDelay = 3;     // Seconds after the start.
  static constexpr float kHintSeconds = 15;  // How long the first hint stays.

  static void Describe(Schema<HudItemElement>& schema);

  static inline Event<> Changed;
  static void RaiseChanged() { Changed.Raise(); }

  // The picture that the element shows for the gadget in `slot`, or none for an empty slot.
  static Ref<Texture2D> SlotPicture(GadgetCategory slot);

  Ref<GadgetButtonView> get_CachedComponent();
  void Refresh();
  bool HasSeveralGadgets() const { return gadgets.size() > 1; }

  void OpenSelector();
  void CloseSelector();
  void KeepCurrent() {}
  void SelectSecond() { Select(1); }
  void SelectThird() { Select(2); }

 private:
  enum class Hint { None, Waiting, DragShown, SelectorOpened, Finished };

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void Select(size_t slot);
  void OnSlotChanged(std::string tag, std::string previousTag, int category);
  void UpdateHint();
  void UpdateFills(size_t slot);
  void FlashWhenReady(bool ready);
  void SaveSelection() const;
  void SaveHintSeen() const;

  Ref<GameObject> dragHint;
  Ref<GameObject> liftHint;
  Ref<GadgetButtonView> view;
  std::vector<GadgetHudEntry> gadgets;
  bool wasReady = true;
  int lastCategory = -1;
  Hint hintState = Hint::None;
  float hintStartTime = 0;
  bool hintSeen = false;
};

}  // namespace quenzo
