#pragma once

#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/scene.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

class FriendsActionPanel;
class PlayerDetailsWindow;
class UILabel;
class UIToggle;
class UIWrapContent;

// The tabbed window of friends, players to find, the battle invite and friend requests. Each list scrolls over a pool
// of six rows however long it is; the rows are `PlayerDetailsWindow`s, refilled as they come into view.
class FriendsWindow : public ScriptBehaviour {
 public:
  // The tabs, and the value of `mode` while each is shown.
  enum Mode { kFriendsMode = 0, kFindMode = 1, kInviteMode = 2, kRequestsMode = 3 };
  // What a row shows: a friend, another player, or someone who asked to be a friend.
  enum ItemKind { kNoItem = 0, kFriendItem = 1, kPlayerItem = 2, kRequestItem = 3 };

  static void Describe(Schema<FriendsWindow>& schema);

  static inline Ref<FriendsWindow> Instance;
  // The friends list is about to be rebuilt; its rows listen.
  static inline Event<> ListRebuilding;

  static constexpr int kPoolSize = 6;
  static constexpr int kVisibleRows = 4;

  // ---- The lists

  void BuildList(int listMode, bool resetScroll);
  void BuildHighlighted();
  std::string IdAt(int index) const;
  int EntryCount() const;
  void RefreshItems(const Ref<UIWrapContent>& wrap, int kind);
  void FillItem(const Ref<PlayerDetailsWindow>& item, int kind);
  void ResetWrap(const Ref<UIWrapContent>& wrap);
  void RefreshCurrentList();
  Routine InitListsRoutine();
  // Offline friends last, marked ones first, then those followed least recently.
  static bool CompareFriends(const std::string& x, const std::string& y);
  // By the reason why each is suggested.
  static bool CompareSuggestions(const std::string& x, const std::string& y);

  bool get_RefreshPending() const { return refreshPending; }
  void set_RefreshPending(bool pending) { refreshPending = pending; }
  int get_Mode() const { return mode; }

  // ---- The tabs and actions

  void ShowFriendsTab();
  void UpdateFriendsTab();
  void ShowFindTab();
  void ShowInviteTab();
  void ShowRequestsTab();
  void OpenFindTab();
  void OpenRequestsTab();
  void RefreshCurrentTab();
  void RefreshFriendsList();
  void RefreshFriendsIfShown();
  void ResetMode() { mode = kFriendsMode; }

  void OpenProfile(const std::string& playerId, const Ref<PlayerDetailsWindow>& row);
  void ReturnFromProfile(bool changed);
  void InviteToBattle(const std::string& playerId);
  void Reload();
  void BackToMenu();
  void Hide();
  void Show();
  void StartFadeIn();
  void ReleaseFriendsTabToggle();

  static void ShowWaitingPopup();
  static void HideWaitingPopup();
  static bool IsFriendsTabOpen();
  static bool IsFindTabOpen();

  Routine CreateSearchRoutine(std::string text) { return SearchRoutine(std::move(text)); }

  Ref<FriendsActionPanel> actionPanel;

 private:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Ref<UIWrapContent> WrapOf(int listMode) const;
  static int KindOf(int listMode);
  void OnRowInitialized(int listMode, int kind, Ref<GameObject> row, int realIndex);
  void UpdateCaption(bool hasItems, bool listFull);
  bool ShowsSearchResults() const;

  void OnFriendsToggle();
  void OnFindToggle();
  void OnInviteToggle();
  void OnRequestsToggle();
  bool BeginToggle();

  Routine SearchRoutine(std::string text);
  Routine FadeInRoutine();

  // The lists.
  Ref<UIWrapContent> friendsWrap;
  Ref<UIWrapContent> requestsWrap;
  Ref<UIWrapContent> findWrap;
  Ref<GameObject> itemPrefab;
  std::optional<IdList> requestIds;
  std::optional<IdList> findIds;
  std::optional<IdList> friendIds;
  std::optional<IdList> highlightedIds;  // Players suggested because the player may know them, above the friends.
  int mode = kFriendsMode;
  bool listsReady = false;
  bool refreshPending = false;

  // The tabs.
  Ref<GameObject> noFriendsHint;
  Ref<UIToggle> inviteTabToggle;
  Ref<UIToggle> friendsTabToggle;
  Ref<UILabel> messageLabel;
  Ref<GameObject> inviteContent;
  Ref<GameObject> listRoot;
  bool hasEntries = false;
  bool friendListFull = false;
  Ref<PlayerDetailsWindow> openedItem;
};

}  // namespace quenzo
