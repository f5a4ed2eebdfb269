/*
 * Fetches the clans' invitations and lists them as rows over the clans screen. The fetch is static
 * state shared by all callers, and its routine runs on OnlineServices, so it can start before a
 * panel exists and outlast one. A panel saves the screen's overlay in Awake, waits in StartRoutine
 * for the running fetch or a new one, and copies the row template for each invitation; Close gives
 * the overlay back. RefreshNotices counts live rows, so it must run after rows are added or
 * removed.
 */
#include "game/online/clans/clan_invites_panel.h"

#include "engine/scene/show.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/layout/ui_table.h"
#include "game/online/clans/clan_invite_row.h"
#include "game/online/clans/clans_controller.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr char kNoServices[] = "The clan invitations need the online services";
constexpr char kNoAccount[] = "The clan invitations need an account";

// False without online services as well as without a clan id.
bool InClan() {
  return OnlineServices::Instance && !OnlineServices::Instance->get_ClanId().empty();
}

}  // namespace

QUENZO_REGISTER(ClanInvitesPanel);

void ClanInvitesPanel::Describe(Schema<ClanInvitesPanel>& schema) {
  schema.Field("clansScreen", &ClanInvitesPanel::clansScreen)
      .Required("inviteGrid", &ClanInvitesPanel::inviteGrid)
      .Required("rowTemplate", &ClanInvitesPanel::rowTemplate)
      .Field("clanPanel", &ClanInvitesPanel::clanPanel)
      .Field("noClanPanel", &ClanInvitesPanel::noClanPanel)
      .Field("invitesRoot", &ClanInvitesPanel::invitesRoot)
      .Field("emptyNotice", &ClanInvitesPanel::emptyNotice)
      .Field("inClanNotice", &ClanInvitesPanel::inClanNotice)
      .Method("CloseAndHide", &ClanInvitesPanel::CloseAndHide);
}

// ---- The fetch

Task<JsonList> ClanInvitesPanel::RequestInvites(const std::string& playerId, CancellationToken token, float delay) {
  if (playerId.empty()) throw ArgumentError("the player's id is empty");
  if (!OnlineServices::Instance) throw InvalidOperation(kNoServices);
  // The routine settles this source later, while the caller already holds its task.
  const TaskCompletionSource<JsonList> result;
  OnlineServices::Instance->StartCoroutine(FetchRoutine(playerId, token, delay, result));
  return result.task();
}

// Replaces the current request without looking whether one is running; Refresh makes that check
// first. An empty id throws, and missing services give an empty task.
Task<JsonList> ClanInvitesPanel::StartRequest(const std::string& playerId) {
  if (playerId.empty()) throw ArgumentError("the player's id is empty");
  if (!OnlineServices::Instance) {
    Log::Error(kNoServices);
    return {};
  }
  // Each new request gets its own source, so cancelling it does not touch a request begun
  // elsewhere.
  cancelSource = CancellationTokenSource();
  currentRequest = RequestInvites(playerId, cancelSource.Token(), 0);
  return currentRequest;
}

void ClanInvitesPanel::Refresh(const std::string& playerId) {
  if (currentRequest && !currentRequest.IsCompleted()) return;
  StartRequest(playerId);
}

void ClanInvitesPanel::CancelRequest() {
  // Reset before the early return, so the badges go out even when there is no request to cancel.
  invitationsWaiting = 0;
  if (!currentRequest) return;
  if (!currentRequest.IsCompleted()) cancelSource.Cancel();
  // A cancelled source stays cancelled, so it is replaced here before anything takes a token from
  // it.
  cancelSource = CancellationTokenSource();
  currentRequest = {};
}

// Starts a new request that waits kRetrySeconds and makes it the current one. It carries the same
// token, so cancelling the first request ends its retries too.
void ClanInvitesPanel::Retry(const std::string& playerId, CancellationToken token) {
  if (OnlineServices::Instance) currentRequest = RequestInvites(playerId, token, kRetrySeconds);
}

// Every co_return below comes after result has been settled, since a task left open would keep
// StartRoutine waiting. The arguments are copies because the routine outlives the call.
Routine ClanInvitesPanel::FetchRoutine(std::string playerId, CancellationToken token, float delay,
                                       TaskCompletionSource<JsonList> result) {
  co_await WaitUntil([] { return TrainingState::get_IsTrainingFinished(); });
  if (delay > 0) co_await WaitForSeconds(delay);
  // Checked after both waits: a retry cancelled during its 10 s ends here without asking the
  // server.
  if (token.IsCancellationRequested()) {
    result.TrySetCanceled();
    co_return;
  }
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online || online->AccountId.empty()) {
    Log::Warning(kNoAccount);
    result.TrySetException(InvalidOperation(kNoAccount));
    co_return;
  }
  const ServerRequest request = ServerForm::Signed(action::kListInvitations).With(key::kPlayer, playerId).Post();
  if (!request.WasSent()) {
    result.TrySetException(InvalidOperation(ServerRequest::kNotSent));
    // The failed task is already settled, and the retry has a task of its own. With a failure at
    // second 0, currentRequest holds a pending task again and the next form is posted at about
    // second 10.
    co_return Retry(playerId, token);
  }
  co_await request;
  if (!request.WasAnswered()) {
    Log::Error("The clan invitations were not fetched: {}", request.Problem());
    result.TrySetException(InvalidOperation(request.Problem()));
    co_return Retry(playerId, token);
  }
  // An empty reply is treated like a failed connection and retried. A reply of the wrong shape,
  // below, is not.
  if (request.Reply().empty()) {
    Log::Warning("The server sent no clan invitations");
    result.TrySetException(InvalidOperation("empty reply"));
    co_return Retry(playerId, token);
  }
  const JsonValue reply = request.Parsed();
  if (!reply.IsObject()) {
    result.TrySetException(InvalidOperation("the invitations are no object"));
    co_return;
  }
  if (!reply.Has(key::kInvitations)) {
    result.TrySetException(InvalidOperation("the reply holds no invitations"));
    co_return;
  }
  const JsonValue& list = reply.Get(key::kInvitations);
  // A value that is no list counts as no invitations, not as an error.
  JsonList invitations = list.IsList() ? list.AsList() : JsonList{};
  // The size is read before the list is moved away. A cancelled fetch still delivers its list but
  // leaves the count at the 0 that CancelRequest set.
  if (!token.IsCancellationRequested()) invitationsWaiting = invitations.size();
  result.TrySetResult(std::move(invitations));
}

// ---- The panel

void ClanInvitesPanel::Awake() {
  shown = Ref<ClanInvitesPanel>(this);
  if (!clansScreen) clansScreen = ClansController::Instance;
  // Must be read before set_Overlay below overwrites it, or Close would give back Invitations and
  // keep the screen's own panels hidden.
  savedOverlay = clansScreen ? clansScreen->get_Overlay() : ClansOverlay::None;
  Show(invitesRoot, true);
  Show(clanPanel, false);
  Show(noClanPanel, false);
  if (clansScreen) clansScreen->set_Overlay(ClansOverlay::Invitations);
  StartCoroutine(&ClanInvitesPanel::RelayOutAtEndOfFrame);
  closePending = true;
}

void ClanInvitesPanel::OnDestroy() {
  // Clears the pointer only if it still names this panel, so a newer panel stays known.
  if (shown.Get() == this) shown = nullptr;
}

Routine ClanInvitesPanel::RelayOutAtEndOfFrame() {
  co_await WaitForEndOfFrame();
  inviteGrid->Reposition();
  RefreshNotices(*this);
}

void ClanInvitesPanel::Close() {
  // The work is done once per opening; a repeated call would set the overlay back over whatever
  // has been set since.
  if (!closePending) return;
  closePending = false;
  const bool inClan = InClan();
  Show(invitesRoot, false);
  Show(clanPanel, inClan);
  Show(noClanPanel, !inClan);
  if (clansScreen) clansScreen->set_Overlay(savedOverlay);
}

void ClanInvitesPanel::CloseAndHide() {
  Close();
  // Cleared at once rather than in OnDestroy, so that Shown() gives nothing from here on and
  // OpenInvitations can open a new panel.
  if (shown.Get() == this) shown = nullptr;
  Destroy(gameObject());
}

void ClanInvitesPanel::Start() {
  StartCoroutine(&ClanInvitesPanel::StartRoutine);
}

Routine ClanInvitesPanel::StartRoutine() {
  RefreshNotices(*this);
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online) {
    Log::Error(kNoServices);
    co_return;
  }
  const std::string id = online->AccountId;
  if (id.empty()) {
    Log::Error(kNoAccount);
    co_return;
  }
  // A list that came earlier may be old: one that is still on its way is taken over, else the panel asks afresh.
  Task<JsonList> request = currentRequest;
  // The new source is stored in the shared field, so CancelRequest also reaches a fetch that the
  // panel began.
  if (!request || request.IsCompleted()) {
    cancelSource = CancellationTokenSource();
    request = RequestInvites(id, cancelSource.Token(), 0);
    currentRequest = request;
  }
  co_await WaitUntil([request] { return request.IsCompleted(); });
  if (request.IsCanceled()) {
    Log::Warning("The clan invitations were cancelled");
  } else if (request.IsFaulted()) {
    Log::Info("The clan invitations were not fetched: {}", request.ErrorMessage());
  } else {
    const JsonList invites = request.Result();
    // The template is made active before copying, so that its copies are active too, and is hidden
    // again after the loop. With an empty list it stays hidden.
    rowTemplate->gameObject()->SetActive(!invites.empty());
    for (const JsonValue& invite : invites) {
      // An entry that is no object is skipped, and the other invitations still get their rows.
      if (!invite.IsObject()) continue;
      const Ref<GameObject> copy = NGUITools::AddChild(inviteGrid->gameObject(), rowTemplate->gameObject());
      const Ref<ClanInviteRow> row = copy->GetComponent<ClanInviteRow>();
      if (!row) continue;
      row->clanId = invite.Get(key::kId).ToText();
      row->SetClanName(invite.Get(key::kName).ToText());
      row->SetClanLogo(invite.Get(key::kLogo).ToText());
      row->leaderId = invite.Get(key::kLeader).ToText();
    }
    if (const Ref<Transform> parent = inviteGrid->transform()->parent()) {
      if (const Ref<UITable> layout = parent->GetComponent<UITable>()) layout->set_repositionNow(true);
    }
    rowTemplate->gameObject()->SetActive(false);
    // The new rows are laid out at the frame's end, and the scroll position is reset after that,
    // when the list has its final size.
    co_await WaitForEndOfFrame();
    inviteGrid->Reposition();
    if (const Ref<UIScrollView> scroll = inviteGrid->GetComponentInParent<UIScrollView>()) scroll->ResetPosition();
  }
  // Reached after a list, a failure or a cancellation alike, so the empty notice appears in all
  // three cases when no row is there.
  RefreshNotices(*this);
}

// Counts active children of the grid, which leaves out a hidden template. The empty notice also
// waits while the screen's hint is up, so the two texts do not overlap.
void ClanInvitesPanel::RefreshNotices(ClanInvitesPanel& panel) {
  if (panel.emptyNotice) {
    const Ref<GameObject> hint = panel.clansScreen ? panel.clansScreen->get_HintLabel() : nullptr;
    int rows = 0;
    for (const Ref<Transform>& child : panel.inviteGrid->transform()->liveChildren()) {
      if (child->gameObject()->activeSelf()) ++rows;
    }
    panel.emptyNotice->SetActive(rows == 0 && !(hint && hint->activeInHierarchy()));
  }
  if (panel.inClanNotice) {
    const bool inClan = InClan();
    // At most one of the two notices shows: in a clan with no rows the empty one wins, and with
    // rows the in-clan one appears.
    panel.inClanNotice->SetActive(panel.emptyNotice ? inClan && !panel.emptyNotice->activeInHierarchy() : inClan);
  }
}

}  // namespace quenzo
