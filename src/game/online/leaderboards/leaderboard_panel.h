#pragma once

#include "engine/base/vector.h"
#include "engine/scene/scene.h"
#include "game/online/leaderboards/leaderboard_entry.h"

namespace quenzo {

class ButtonHandler;
class LeaderboardEntryView;
class ToggleWidget;
struct ToggleChangedArgs;
class UIButton;
class UIGrid;
class UILabel;
class UIScrollView;

// The compact three-page leaderboard of the friends, the league and the clans: a grid of rows on each page, of which
// one is in view and the others stand far to the side, and under the league and the clans the player's own place and
// own clan when their lists leave them out. Whoever has the lists hands them in; each rebuilds its grid row by row.
class LeaderboardPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<LeaderboardPanel>& schema);

  static constexpr int kFriendsTab = 0;
  static constexpr int kLeagueTab = 1;
  static constexpr int kClansTab = 2;
  static constexpr float kHiddenX = 9000;
  static constexpr char kRowPrefab[] = "online/leaderboards/leaderboard_panel_row";
  static constexpr char kOwnRowPrefab[] = "online/leaderboards/leaderboard_panel_own_row";

  // The main menu asks before it uses a panel of its own: it has none.
  static bool get_IsEnabled() { return false; }
  static int get_RowCount() { return 9; }
  void OnShown(bool, bool) {}

  int get_SelectedTab() const { return selectedTab; }
  void SelectTab(int index);
  Ref<GameObject> get_Root() const { return root; }

  void ShowFriendsList(const LeaderboardEntries& entries);
  void ShowLeagueList(const LeaderboardEntries& entries);
  void ShowClansList(const LeaderboardEntries& entries);
  void ShowOwnPlayerRow(const LeaderboardEntryPtr& entry);
  void ShowOwnClanRow(const LeaderboardEntryPtr& entry);
  // Rebuilds the grid from the list, showing the indicator while it does; runs on the panel.
  static Routine FillGrid(Ref<UIGrid> grid, LeaderboardEntries entries, Ref<Transform> loadingIndicator);

  void OnTabClicked(Ref<ButtonHandler> sender);

  Ref<UIGrid> friendsGrid;
  Ref<UIGrid> leagueGrid;
  Ref<UIGrid> clansGrid;
  Ref<UIButton> friendsTab;
  Ref<UIButton> leagueTab;
  Ref<UIButton> clansTab;
  Ref<Transform> friendsPage;
  Ref<Transform> leaguePage;
  Ref<Transform> clansPage;
  Ref<UIScrollView> friendsScroll;
  Ref<UIScrollView> leagueScroll;
  Ref<UIScrollView> clansScroll;
  Ref<LeaderboardEntryView> ownPlayerRow;
  Ref<LeaderboardEntryView> ownClanRow;
  Ref<Transform> loadingIndicator;
  Ref<Transform> leaguePlaceholder;
  Ref<Transform> clansPlaceholder;
  Ref<UILabel> captionLabel;
  // Shows what the places mean; off at the start.
  Ref<ToggleWidget> toggle;
  Ref<GameObject> legend;
  Ref<GameObject> root;

 private:
  void Awake() override { ResetView(); }
  void OnEnable() override;
  void Start() override;
  void ResetView();
  Routine Relayout();
  void OnToggleChanged(Ref<ToggleWidget> sender, ToggleChangedArgs args);
  void DropPlaceholder(Ref<Transform>& placeholder);
  std::vector<Ref<UIScrollView>> ScrollViews() const { return {friendsScroll, leagueScroll, clansScroll}; }

  int selectedTab = 0;
  Vector3 shownPosition;
  Vector3 hiddenPosition;
};

// Keeps one copy of its prefab: made when it starts, and again should the copy have gone.
class PrefabSlot : public ScriptBehaviour {
 public:
  static void Describe(Schema<PrefabSlot>& schema);

  Ref<GameObject> prefab;
  Ref<GameObject> instance;

 private:
  void Start() override;
};

}  // namespace quenzo
