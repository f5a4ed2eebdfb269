#pragma once

#include <optional>
#include <string>

#include "engine/base/task.h"
#include "engine/scene/scene.h"
#include "game/core/generic/prefab_instance.h"
#include "game/online/leaderboards/leaderboard_entry.h"

namespace quenzo {

class LeaderboardsWindow;
class MainMenuController;
class UILabel;
class UIPanel;
class UITexture;
class Texture;

// Drives the leaderboards screen: four ranked lists of the server's records in a window made from a prefab on first
// use. While a fresh request runs, the lists of the last good reply are shown. It counts down the league's season,
// opens the player dialog for a tapped player, and tells the main menu when the player closes the window.
class LeaderboardsController : public ScriptBehaviour {
 public:
  static void Describe(Schema<LeaderboardsController>& schema);

  static Ref<LeaderboardsController> get_Instance() { return instance; }
  bool get_IsOpen();
  Ref<UIPanel> get_Panel();
  Ref<LeaderboardsWindow> get_Window();

  void Show();
  // Completed with true when the player closes the window; each opening gets its own.
  Task<bool> GetClosedTask();
  void HandleClose();
  // The player's own row in the friends list takes the current nickname and clan.
  void RefreshOwnEntry();

  // The request (leaderboards_request.cpp). It runs on the online services, so it outlives the screen.
  static void ForceRefresh(const std::string& playerId);
  static Task<std::string> get_CurrentRequestTask();
  static Routine RequestRoutine(std::string playerId, TaskCompletionSource<std::string> source);
  static int GetPlayerRank();
  static std::string get_CachedReplyKey() { return "leaderboards.reply"; }
  static std::string get_RequestTimeKey() { return "leaderboards.requestedAt"; }
  // The request time as the preferences keep it, and read back.
  static std::string FormatRequestTime(DateTime utc);
  static std::optional<DateTime> ParseRequestTime(const std::string& text);

  // "2d 4h 10m" from the localized format; a malformed one falls back to fixed ones. Throws OutOfRange below 0.
  static std::string FormatTimeLeft(float seconds);

  static inline Event<Ref<LeaderboardsController>, PlayerIdEventArgs> PlayerSelected;
  void OnPlayerSelected(Ref<LeaderboardsController> sender, PlayerIdEventArgs args);

  // The reply to lists (leaderboards_lists.cpp).
  Routine BuildListsRoutine(std::string reply, std::string playerId);
  static void CacheEntryInfos(const LeaderboardEntries& entries);

  // Filling, binding and scrolling (leaderboards_fill.cpp).
  Routine FillFriendsListRoutine(Ref<GameObject> container, LeaderboardEntries entries);
  Routine FillLeagueListRoutine(Ref<GameObject> container, LeaderboardEntries entries);
  Routine FillTopListRoutine(Ref<GameObject> container, LeaderboardEntries entries);
  Routine FillClansListRoutine(Ref<GameObject> container, LeaderboardEntries entries);
  void BindSelectableItem(const LeaderboardEntries& entries, int index, Ref<GameObject> row);
  static void BindItem(const LeaderboardEntries& entries, int index, Ref<GameObject> row);
  Routine ScrollToOwnEntryRoutine(std::string playerId);
  bool get_IsScrolling() const { return isScrolling; }
  void set_IsScrolling(bool value);
  static void SetTextureFromBase64(Ref<UITexture> widget, const std::string& text);
  static void SetTextureCopy(Ref<UITexture> widget, Ref<Texture> texture);

  // The window's parts, or none without a window.
  Ref<UILabel> get_TimerLabel();
  Ref<GameObject> get_TimerRoot();
  Ref<GameObject> get_FriendsListObject();
  Ref<GameObject> get_LeagueListObject();
  Ref<GameObject> get_ClansListObject();
  Ref<GameObject> get_TopListObject();
  Ref<GameObject> get_OwnClanRow();
  Ref<GameObject> get_OwnRow();

  const LeaderboardEntries& get_FriendsEntries() const { return friendsEntries; }
  const LeaderboardEntries& get_LeagueEntries() const { return leagueEntries; }
  const LeaderboardEntries& get_TopEntries() const { return topEntries; }
  const LeaderboardEntries& get_ClansEntries() const { return clansEntries; }
  // How far the lists have come: first built from the stored reply, if there is one, then from the fresh one.
  enum class ListsState { kNothingShown, kBuildingStored, kStoredShown, kBuildingFresh, kFreshShown };
  ListsState get_ListsState() const { return listsState; }

  // At most this many rows are made for a list; the wrap content recycles them.
  static constexpr int kPooledRows = 15;

 private:
  enum class FillKind { Friends, League, Top, Clans };

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  Routine ShowRoutine();
  void OnPlayerDialogClosed();
  void OnLanguageChanged();
  void ResetLists();
  Routine FillRoutine(FillKind kind, Ref<GameObject> container, LeaderboardEntries entries);
  LeaderboardEntries& EntriesOf(FillKind kind);
  void UnregisterFromMenu();

  static inline Ref<LeaderboardsController> instance;
  static inline std::optional<TaskCompletionSource<std::string>> currentRequest;
  // The last request failed, and none has succeeded since.
  static inline bool requestFailing = false;

  float nextTimerUpdate = 0;
  bool isBusy = false;  // A BuildListsRoutine runs.
  LeaderboardEntries clansEntries;
  LeaderboardEntries friendsEntries;
  LeaderboardEntries leagueEntries;
  LeaderboardEntries topEntries;
  std::optional<Vector3> scrollOrigin;
  bool isScrolling = false;
  Ref<GameObject> windowParent;
  std::string windowPrefab;
  PrefabInstance<LeaderboardsWindow> window;
  Ref<UIPanel> panel;
  bool isInitialized = false;
  bool registeredWithMenu = false;
  TaskCompletionSource<bool> closedSource;
  bool isHiddenForDialog = false;
  ListsState listsState = ListsState::kNothingShown;
  bool cannotRequest = false;  // No online services, or no account.
};

}  // namespace quenzo
