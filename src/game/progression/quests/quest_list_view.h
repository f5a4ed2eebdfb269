#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Quest;
class QuestDetailsPanel;
class QuestRow;
class UIGrid;
class UIScrollView;

// The quests that the quest book shows, one row each in the book's order. It fills itself once the book has loaded
// and then follows the book's shown list; a tapped row opens the details panel.
class QuestListView : public ScriptBehaviour {
 public:
  static void Describe(Schema<QuestListView>& schema);

  Ref<QuestRow> AddRow(Quest* quest);
  void InsertRow(int index, Quest* quest);
  void RemoveRow(int index, Quest* quest);
  void OnRowClicked(Ref<QuestRow> row);
  int get_RowCount() const { return static_cast<int>(_rows.size()); }

 private:
  void Start() override { StartListing(); }
  void OnDestroy() override;
  void StartListing();
  void StopListing();
  Routine Populate();

  Ref<UIScrollView> _scrollView;
  Ref<UIGrid> _grid;
  Ref<QuestRow> _rowPrefab;
  std::vector<Ref<QuestRow>> _rows;
  Ref<QuestDetailsPanel> _detailsPanel;
  bool followsList = false;
};

}  // namespace quenzo
