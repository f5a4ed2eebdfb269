#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "game/menus/social/player_profile_panel.h"
#include "game/menus/social/profile_dialog_mode.h"
#include "game/menus/social/profile_host.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

// The dialog that shows another player's profile over a screen: it loads the profile panel once, fills it from what
// the online services hold of the player, and carries out its actions. A screen that hosts it is told when the profile
// shows and hides; the online services' own dialog tells its caller whether anything changed.
class FriendGameStatus;

class UiLoader {
 public:
  static constexpr char kPrimaryPrefab[] = "menus/social/player_profile";
  static constexpr char kSecondaryPrefab[] = "menus/social/player_profile_small";
  static constexpr char kMarkerValue[] = "0";  // The stat entry shown on the panel: the arena's best.
  static constexpr std::size_t kLongClanName = 10000;
  static constexpr std::size_t kClanNameEnds = 4999;
  static constexpr char kRemovedFriendEvent[] = "Friend removed";

  UiLoader(IProfileHost* host, bool usePrimaryPrefab);
  explicit UiLoader(std::function<void(bool)> onClosed);

  void Show(const std::string& playerId, ProfileDialogMode mode, std::function<void(bool)> onClosed);
  void Hide();
  void Close();
  void Refresh();
  // A click on a player card shows that player here.
  void ShowFromCard(const std::string& id);
  bool get_Changed() const { return changed; }
  bool get_IsFriend() const { return isFriend; }
  Ref<PlayerProfilePanel> get_Panel() const { return panel; }
  static bool IsMarkedEntry(const JsonValue& entry);

  // Request results; public so that a result can be fed in as the server would.
  void OnFriendRequestResult(bool ok, bool already);
  void OnRemoveFriendResult(bool ok);
  void OnClanInviteResult(bool ok, bool already);
  Ref<GameObject> get_LoadedObject() const { return panelObject; }
  bool get_IsClosed() const { return closed; }

  // The player shown last; the online services fetch his record again after a change.
  static inline std::string currentPlayerId;
  Ref<GameObject> panelObject;

 private:
  void Load(IProfileHost* owner, bool usePrimaryPrefab);
  void Subscribe(bool on);
  void FillFromCaches(const std::string& id);
  bool FillProfile(const JsonValue& record);
  void FillArenaBest(const JsonValue& record);
  bool FillWornItems(const JsonValue& record);
  void FillOnlineState(const TextMap& record);
  void UpdateTitle();
  void UpdateButtons();
  void ApplyActionResult(bool ok, bool already, bool addFriend);
  void OnJoinClicked();
  void OnCopyIdClicked();
  void OnFriendPageClicked();
  void OnAddFriendClicked();
  void OnRemoveFriendClicked();
  void OnClanInviteClicked();

  bool closed = false;
  Ref<PlayerProfilePanel> panel;
  IProfileHost* host = nullptr;  // The screen that owns this dialog, and outlives it.
  std::string playerId;
  ProfileDialogMode mode = ProfileDialogMode::FriendsList;
  bool changed = false;
  bool isFriend = false;
  std::function<void(bool)> closedCallback;
  // Cleared when the dialog goes, so that a late answer from the server finds nobody to tell.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace quenzo
