/*
 * Withdraws a clan invitation when clicked, taking the player from the card on the button's parent
 * and doing nothing without one.
 */
#include "game/online/social_data/clan_invite_cancel_button.h"

#include "game/menus/social/player_card.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_services.h"

namespace quenzo {

QUENZO_REGISTER(ClanInviteCancelButton);

void ClanInviteCancelButton::OnClick() {
  const Ref<OnlineServices> services = OnlineServices::Instance;
  const Ref<Transform> parent = transform()->parent();
  const Ref<PlayerCard> card = parent ? parent->GetComponent<PlayerCard>() : nullptr;
  if (!services || !card) return;
  // Noted as pending before the request starts, so the list already holds the id while it runs.
  services->pendingInvitationCancelIds.push_back(card->playerId);
  OnlineClan::Instance->CancelClanInvitation(services->get_ClanId(), card->playerId);
}

}  // namespace quenzo
