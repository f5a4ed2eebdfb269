#pragma once

#include <memory>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/base/task.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/menus/social/profile_host.h"

namespace quenzo {

class LeaderboardLoader;
class PrivateChatWindow;
class UiLoader;
class UIGrid;
class UILabel;

// The root of the friends scene: its panels, the friends in the order of who is playing, what the visible panel is
// waiting for, and the way back to the menu.
class FriendsScreen : public ScriptBehaviour, public IProfileHost {
 public:
  static void Describe(Schema<FriendsScreen>& schema);

  static inline Ref<FriendsScreen> Instance;

  // Every 10 s, and on demand; the panels refresh themselves on it.
  static inline Event<> Refreshed;
  // A profile window is over the screen.
  static inline bool IsProfileShown = false;

  static constexpr float kResortSeconds = 10;
  static constexpr float kCenterSeconds = 0.5f;

  void SetProfileShown(bool shown) override;
  // The player's own profile over the host, which hides what it would cover until the profile closes; the level bar
  // stays hidden after it.
  static void ShowOwnProfile(IProfileHost* host);
  void OpenOwnProfile() { ShowOwnProfile(this); }
  // The inbox: the clans that have invited the player.
  void OpenInbox();
  void CloseInbox();
  void OpenClans();
  static void NotifyRefresh();
  void ShowPlayerListPanel(bool show);
  void RequestPlayerList();
  // The rankings, in place of the friends, until they are closed or the back key is pressed.
  void OpenPlayerList();
  void ClosePlayerList();
  void ReturnToMenu();
  void ResortFriends();
  // Opens the conversations, at the one with that friend.
  void OpenChatWith(const std::string& friendId);
  void OpenChat();
  // By whether each plays, sits in the menus or is away; then by id. Negative when a comes first.
  static int CompareOnlineState(const std::string& a, const std::string& b);

  ~FriendsScreen() override;

 private:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void OnFriendsChanged();
  void OnRequestStarted();
  void OnRequestFinished();
  Routine DelayedResort();
  Routine RebuildInbox();
  void UpdateBusyIndicator();
  void CenterShortList();

  Ref<GameObject> busyIndicator;
  Ref<UIGrid> friendsGrid;
  Ref<UIGrid> inboxGrid;
  Ref<GameObject> playerListPanel;
  Ref<GameObject> friendsPanel;
  Ref<GameObject> alternatePanel;
  Ref<GameObject> facebookPanel;
  Ref<GameObject> profileHidden;
  Ref<GameObject> inboxButton;
  Ref<GameObject> emptyHint;
  Ref<GameObject> inboxPanel;
  BackButtonHandle inboxBackHandle;
  BackButtonHandle playerListBackHandle;
  // Fetches the rankings for the player-list panel, on that panel's object.
  Ref<LeaderboardLoader> listLoader;
  bool playerListShownBefore = false;
  // The clans' invitations, asked for at the start and at every refresh, and taken into the inbox as they come.
  void RequestInbox();
  void TakeInboxReply();
  Task<JsonList> inboxRequest;
  bool inboxTaken = true;
  // Says that the server cannot be reached, while it cannot.
  Ref<GameObject> offlineNotice;
  // The conversations with friends, over the screen.
  Ref<PrivateChatWindow> chatWindow;

  float lastSortTime = 0;
  float lastCenterTime = 0;
  int requestsInFlight = 0;  // Of the friends requests, counted from the online services' notices.
  std::unique_ptr<UiLoader> socialLoader;
};

}  // namespace quenzo
