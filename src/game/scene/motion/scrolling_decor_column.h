#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UIPanel;

// A column of eight copies of a decoration that drifts up a menu panel and wraps round, anchored at the item of the
// toggle that is on; the toggles that are on spin slowly. Units are the interface's.
class ScrollingDecorColumn : public ScriptBehaviour {
 public:
  static void Describe(Schema<ScrollingDecorColumn>& schema);

  static constexpr int kCopies = 8;
  static constexpr float kRiseSpeed = 60;  // a second
  static constexpr float kWrapAbove = 474;
  static constexpr float kWrapBy = 880;
  static constexpr float kRowGap = 110;
  static constexpr float kOddShift = 90;
  static constexpr float kSpinSpeed = 10;  // degrees a second

  // Starts the column afresh, whether or not it restarts on enable.
  void Restart();
  const std::vector<Ref<GameObject>>& get_Clones() const { return clones; }

 private:
  void OnEnable() override;
  Routine Run();
  void AttachTo(const Ref<Transform>& anchor);
  bool PanelShows();

  std::vector<Ref<GameObject>> items;
  std::vector<Ref<GameObject>> toggles;
  bool restartOnEnable = true;
  int anchorIndex = -1;
  std::vector<Ref<GameObject>> clones;
  Ref<UIPanel> panel;
};

}  // namespace quenzo
