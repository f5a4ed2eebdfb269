#pragma once

#include <string>

#include "engine/base/json.h"
#include "engine/base/task.h"
#include "engine/scene/scene.h"

namespace quenzo {

class ClanInviteRow;
class ClansController;
enum class ClansOverlay;
class UIGrid;

// The invitations of clans that wait for the player's answer, one row each. The list is fetched as a pending result,
// again with each poll of the friends while the player is in the menus, and the badges of the menu's clans button and
// of the clans screen show while the last list that came holds one; the panel takes over a fetch that is still
// running, and else asks afresh as it opens, so that it lists what the server holds now. A fetch that fails on the
// way is tried again every 10 s until it succeeds or is cancelled.
class ClanInvitesPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ClanInvitesPanel>& schema);

  static constexpr float kRetrySeconds = 10;

  static Task<JsonList> RequestInvites(const std::string& playerId, CancellationToken token = {}, float delay = 0);
  // Nothing, with an error line, without online services.
  static Task<JsonList> StartRequest(const std::string& playerId);
  static Task<JsonList> get_CurrentRequest() { return currentRequest; }
  // Asks afresh, unless a fetch is still on its way.
  static void Refresh(const std::string& playerId);
  // Whether the last list that came holds an invitation; forgotten as one is answered.
  static bool HasInvitations() { return invitationsWaiting > 0; }
  static void CancelRequest();
  static void RefreshNotices(ClanInvitesPanel& panel);
  // The panel on the screen, if one is.
  static Ref<ClanInvitesPanel> Shown() { return shown; }

  void Close();
  // Closes, and takes the panel off the screen.
  void CloseAndHide();

 private:
  void Awake() override;
  void Start() override;
  Routine StartRoutine();
  void OnDestroy() override;

  static Routine FetchRoutine(std::string playerId, CancellationToken token, float delay,
                              TaskCompletionSource<JsonList> result);
  static void Retry(const std::string& playerId, CancellationToken token);
  Routine RelayOutAtEndOfFrame();

  static inline Task<JsonList> currentRequest;
  static inline std::size_t invitationsWaiting = 0;
  static inline CancellationTokenSource cancelSource;
  static inline Ref<ClanInvitesPanel> shown;

  Ref<ClansController> clansScreen;
  Ref<UIGrid> inviteGrid;
  Ref<ClanInviteRow> rowTemplate;
  Ref<GameObject> clanPanel;
  Ref<GameObject> noClanPanel;
  Ref<GameObject> invitesRoot;
  Ref<GameObject> emptyNotice;
  Ref<GameObject> inClanNotice;
  ClansOverlay savedOverlay{};  // What was over the clans screen when the panel opened, given back when it closes.
  bool closePending = false;
};

}  // namespace quenzo
