/*
 * Shows one clan's invitation and carries the player's answer to the server. The code that fills
 * the row sets its ids, name and logo; a click copies them into AnswerRoutine, which runs on
 * OnlineServices. An accepted clan is written into OnlineServices, after which the open panel
 * closes; otherwise an answered row leaves its grid, and a failed answer gives the buttons back.
 * Which buttons show, and where, follows from whether OnlineServices holds a clan id, so a row
 * must be laid out again when that changes.
 */
#include "game/online/clans/clan_invite_row.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/online/clans/clan_invites_panel.h"
#include "game/online/clans/clans_controller.h"
#include "game/online/leaderboards/leaderboard_entry.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"

namespace quenzo {

QUENZO_REGISTER(ClanInviteRow);

void ClanInviteRow::Describe(Schema<ClanInviteRow>& schema) {
  schema.Required("acceptButton", &ClanInviteRow::acceptButton)
      .Required("declineButton", &ClanInviteRow::declineButton)
      .Required("logoTexture", &ClanInviteRow::logoTexture)
      .Required("nameLabel", &ClanInviteRow::nameLabel)
      .Method("OnAcceptClicked", &ClanInviteRow::OnAcceptClicked)
      .Method("OnDeclineClicked", &ClanInviteRow::OnDeclineClicked);
}

void ClanInviteRow::SetClanName(const std::string& name) {
  clanName = name;
  if (nameLabel) nameLabel->set_text(clanName);
}

// The row owns the texture it decodes, so the one shown before is destroyed once it has been
// replaced. Empty text shows no logo.
void ClanInviteRow::SetClanLogo(const std::string& logo) {
  clanLogo = logo;
  if (!logoTexture) return;
  const Ref<Texture> previous = logoTexture->mainTexture();
  logoTexture->set_mainTexture(clanLogo.empty() ? nullptr : LeaderboardEntry::DecodeLogo(clanLogo));
  // Compared after the change, so a texture that is still shown is not destroyed.
  if (previous && previous != logoTexture->mainTexture()) Destroy(previous);
}

void ClanInviteRow::Start() {
  LayoutButtons();
}

void ClanInviteRow::OnEnable() {
  LayoutButtons();
}

// In a clan the decline button takes the accept button's place, once however often the row is laid out; out of one
// both go back where they were.
void ClanInviteRow::LayoutButtons() {
  // Without the services it is unknown whether the player is in a clan, so the buttons stay as
  // they are.
  if (!acceptButton || !declineButton || !OnlineServices::Instance) return;
  const bool inClan = !OnlineServices::Instance->get_ClanId().empty();
  // Places are read only while the buttons stand in their own. With accept at x 0 and decline at x
  // 100, the first call puts decline at 0; a second call without the flag would record the swapped
  // places and turn them round again.
  if (inClan && !swapped) {
    acceptPlace = acceptButton->transform()->localPosition();
    declinePlace = declineButton->transform()->localPosition();
    declineButton->transform()->set_localPosition(acceptPlace);
    acceptButton->transform()->set_localPosition(declinePlace);
    swapped = true;
  } else if (!inClan && swapped) {
    acceptButton->transform()->set_localPosition(acceptPlace);
    declineButton->transform()->set_localPosition(declinePlace);
    swapped = false;
  }
  acceptButton->gameObject()->SetActive(!inClan);
}

void ClanInviteRow::OnAcceptClicked() {
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    online->StartCoroutine(AnswerRoutine(Ref<ClanInviteRow>(this), true, clanId, clanName, clanLogo, leaderId));
  }
  // A fetch begun before the answer may still list this invitation, so it is dropped together with
  // the count behind the badges.
  ClanInvitesPanel::CancelRequest();
}

void ClanInviteRow::OnDeclineClicked() {
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    online->StartCoroutine(AnswerRoutine(Ref<ClanInviteRow>(this), false, clanId, clanName, clanLogo, leaderId));
  }
  ClanInvitesPanel::CancelRequest();
}

// Static and with its arguments by value, because the row may be destroyed while the request runs;
// row is therefore tested before each use after the wait.
Routine ClanInviteRow::AnswerRoutine(Ref<ClanInviteRow> row, bool accept, std::string clanId, std::string clanName,
                                     std::string clanLogo, std::string leaderId) {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online || online->AccountId.empty()) co_return;
  ServerForm form = ServerForm::Signed(accept ? action::kAcceptInvitation : action::kDeclineInvitation)
                        .With(key::kPlayer, online->AccountId)
                        .With(key::kClan, clanId);
  if (!accept) form.With(key::kId, online->AccountId);
  // Both buttons are locked while the answer is under way, so that the same invitation is not
  // answered twice.
  if (row) {
    row->acceptButton->set_isEnabled(false);
    row->declineButton->set_isEnabled(false);
  }
  const ServerRequest request = form.Post();
  bool succeeded = false;
  // A request that was not sent leaves succeeded false and goes on to the end, where the buttons
  // are given back.
  if (request.WasSent()) {
    co_await request;
    succeeded = request.Succeeded();
    if (!succeeded) Log::Error("The clan's invitation was not answered: {}", request.Problem());
  }
  // The clan's data comes from the arguments, not from the row. The services are looked up again,
  // as they may have gone during the wait.
  if (succeeded && accept && OnlineServices::Instance) {
    online->clanLogo = clanLogo;
    online->set_ClanId(clanId);
    online->clanName = clanName;
    online->clanLeaderId = leaderId;
    if (const Ref<ClansController> screen = ClansController::Instance) screen->get_ClanNameLabel()->set_text(clanName);
    // The clan joined is what the player came for: the invitations, whose other rows he can no longer take up, give
    // way to it, and the clans screen shows it.
    if (const Ref<ClanInvitesPanel> panel = ClanInvitesPanel::Shown()) {
      panel->CloseAndHide();
      co_return;
    }
  }
  // Reached by a declined invitation, or by an accepted one when no panel is shown.
  if (succeeded && row) {
    const Ref<Transform> parent = row->transform()->parent();
    const Ref<UIGrid> grid = parent ? parent->GetComponent<UIGrid>() : nullptr;
    if (grid) {
      NGUITools::Destroy(row->gameObject());
      // The grid is laid out after the frame's end, so that the removed row no longer takes up a
      // place.
      co_await WaitForEndOfFrame();
      grid->Reposition();
      if (const Ref<ClanInvitesPanel> panel = grid->GetComponentInParent<ClanInvitesPanel>()) {
        ClanInvitesPanel::RefreshNotices(*panel);
      }
      if (accept) {
        // Joining changes the layout of the remaining rows: their accept buttons hide and decline
        // moves over. Inactive rows are included.
        for (const Ref<ClanInviteRow>& other : grid->GetComponentsInChildren<ClanInviteRow>(true)) {
          other->LayoutButtons();
        }
      }
      co_return;
    }
  }
  if (row) {
    // After a failure accept works again only outside a clan, while decline always does.
    row->acceptButton->set_isEnabled(OnlineServices::Instance && OnlineServices::Instance->get_ClanId().empty());
    row->declineButton->set_isEnabled(true);
  }
}

}  // namespace quenzo
