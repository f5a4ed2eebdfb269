#pragma once

#include <map>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class ButtonHandler;
class UIButton;
class UILabel;
class UIScrollView;
class UIWrapContent;

// The window of the leaderboards screen: four tabs, each a ranked list, with the own-player row under the top list
// and the own-clan row under the clans list. `LeaderboardsController` fills it; the window shows one tab at a time and
// remembers the last one.
class LeaderboardsWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<LeaderboardsWindow>& schema);

  enum Tab { kClansTab = 1, kFriendsTab = 2, kLeagueTab = 3, kTopTab = 4 };
  static constexpr char kSelectedTabKey[] = "leaderboards.tab";  // In the preferences.
  static constexpr float kHiddenX = 9000;
  // The player's rank from which the top list opens.
  static constexpr int kTopListRank = 5;

  void SelectTab(int tab);
  int get_SelectedTab() const { return selectedTab; }
  bool get_IsLayoutReady() const { return isLayoutReady; }
  bool get_OwnRowVisible() const { return ownRowVisible; }
  void set_OwnRowVisible(bool value) { ownRowVisible = value; }
  bool get_OwnClanRowVisible() const { return ownClanRowVisible; }
  // Shows at once on the clans tab, as when it is selected: a newer reply may list the player's clan, or no more.
  void set_OwnClanRowVisible(bool value);
  // The clans list came back empty: the clans tab says that no clan has been founded yet.
  void set_ClansListEmpty(bool value);
  static bool IsTopListUnlocked();
  // The stored tab, or the league's when it is no tab.
  static int StoredTab();

  void OnTabClicked(Ref<ButtonHandler> sender);
  void OnBackButton();

  Ref<UIWrapContent> clansList;
  Ref<UIWrapContent> friendsList;
  Ref<UIWrapContent> leagueList;
  Ref<UIWrapContent> topList;
  Ref<ButtonHandler> closeButton;
  std::vector<Ref<UIButton>> tabButtons;       // Tabs 1 to 4.
  std::vector<Ref<UIScrollView>> scrollViews;  // Of the clans, friends, league and top lists.
  std::vector<Ref<GameObject>> clansTabObjects;
  std::vector<Ref<GameObject>> friendsTabObjects;
  std::vector<Ref<GameObject>> leagueTabObjects;
  std::vector<Ref<GameObject>> topTabObjects;
  Ref<GameObject> topUnlockedObject;
  Ref<GameObject> topLockedNotice;
  Ref<GameObject> ownRow;
  Ref<GameObject> ownClanRow;
  Ref<UILabel> timerLabel;
  Ref<GameObject> timerRoot;
  Ref<GameObject> scrollIndicator;
  Ref<GameObject> offlineNotice;  // Shown while the server cannot be reached.
  Ref<GameObject> clansEmptyNotice;
  int selectedTab = kLeagueTab;

 private:
  void Awake() override;
  void Start() override;
  Routine StartRoutine();
  void OnEnable() override;
  void OnDisable() override;

  Routine LayOutRoutine();
  void FitListToRow(Ref<UIWrapContent> list, Ref<GameObject> row);
  static void PlaceList(Ref<UIWrapContent> list, bool shown);
  static void Wrap(Ref<UIWrapContent> list);
  std::vector<Ref<UIWrapContent>> Lists() const { return {friendsList, leagueList, clansList, topList}; }

  bool ownRowVisible = false;
  bool ownClanRowVisible = false;
  bool clansListEmpty = false;
  bool isLayoutReady = false;
  std::map<const Object*, float> listTopOffsets;
  BackButtonHandle backButtonHandle;
};

}  // namespace quenzo
