/*
 * Handles the click on a player card's button by choosing between four cases. A card of the own
 * clan sends a member request and stops there. Otherwise the friendship is ended first, and a clan
 * call follows if the card shows the local player's clan leader, or a member of the clan that the
 * local player leads.
 */
#include "game/core/social/member_entry_button.h"

#include "game/menus/social/player_card.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_queries.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {
namespace {

bool IsLedByLocalPlayer(const OnlineServices& services, const std::string& id) {
  // The card's player is looked up only once the local player is known to be the leader.
  return services.AccountId == services.clanLeaderId && SocialQueries::ClanLeaderOf(id) == services.clanLeaderId;
}

void OnEntryResult(const std::string& id, bool removed) {
  std::vector<std::string>& removedIds = OnlineServices::Instance->friendScratchIds;
  if (removed) {
    removedIds.push_back(id);
  } else {
    // Takes out every copy of the id, since the branch above may have added it more than once.
    std::erase(removedIds, id);
  }
}

}  // namespace

QUENZO_REGISTER(MemberEntryButton);

void MemberEntryButton::OnClick() {
  ClickSound::Play();
  // The card is read from the direct parent, so the button must sit right below it.
  const Ref<PlayerCard> card = transform()->parent()->GetComponent<PlayerCard>();
  const Ref<OnlineServices> services = OnlineServices::Instance;
  const std::string id = card->playerId;
  if (card->isOwnClanCard) {
    services->pendingMemberRequestIds.push_back(id);
    OnlineClan::Instance->SendClanMemberRequest(id);
    return;
  }

  // Both ids must be set; otherwise two empty leader ids could match as if they were a shared
  // clan.
  const bool hasClan = !services->get_ClanId().empty() && !services->clanLeaderId.empty();
  if (hasClan && id == services->clanLeaderId) {
    OnlineFriends::Instance->DeclineFriendRequest(id, nullptr);
    card->MarkActionPending();
    OnlineClan::Instance->RemoveFromClan(std::nullopt);
  } else if (hasClan && IsLedByLocalPlayer(*services, id)) {
    // The id is captured by value, so the callback does not depend on this call's locals.
    OnlineFriends::Instance->DeclineFriendRequest(id, [id](bool removed) { OnEntryResult(id, removed); });
    card->MarkActionPending();
    OnlineClan::Instance->RemoveFromClan(id);
  } else {
    OnlineFriends::Instance->DeclineFriendRequest(id, nullptr);
    card->MarkActionPending();
  }
}

}  // namespace quenzo
