#pragma once

#include <string>
#include <vector>

#include "game/menus/popups/popup_panel.h"

namespace quenzo {

class ButtonHandler;
class ProgressIndicator;
class UICenterOnChild;
class UIGrid;

// The daily ladder's popup: its thirty days in a scrolling row, today's in the middle, and the button that claims it.
class DailyRewardPopup : public PopupPanel {
 public:
  static void Describe(Schema<DailyRewardPopup>& schema);

  static constexpr char kCellPrefix[] = "Day";
  static constexpr float kSpringStrength = 8;

  void Show() override;
  void Close() override { OnClaimClicked(); }
  void OnClaimClicked();
  void ResetScroll();
  std::vector<Ref<ProgressIndicator>> GetCells() const;

  Ref<UIGrid> grid;
  Ref<GameObject> cellPrefab;
  std::vector<Ref<ProgressIndicator>> weekCells;
  Ref<ButtonHandler> claimButton;

 private:
  void Start() override;
  void LayOutCells();
  void LayOutWeekCells();
  Routine ScrollToToday();
  void OnCentred();
  void FreeScroll();
};

}  // namespace quenzo
