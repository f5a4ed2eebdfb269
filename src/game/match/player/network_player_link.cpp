/*
 * Ties a player to the tagged room object that carries his `MatchNetworkPlayer`. Two searches lead
 * to the same step: `FindInRoom` compares owners, while `LinkByViewId` compares view ids that the
 * owner has sent. Both end in `Link`, which copies team and skin across, refills health and files
 * the player in the scene's team lists.
 */
#include "game/match/player/network_player_link.h"

#include <algorithm>

#include "engine/net/network_view.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_balance.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_vitals.h"
#include "game/match/setup/match_scene_initializer.h"

namespace quenzo {

QUENZO_REGISTER(NetworkPlayerLink);

void NetworkPlayerLink::Describe(Schema<NetworkPlayerLink>& schema) {
  schema.Required("player", &NetworkPlayerLink::player).Remote("OnLinkNetworkPlayer", &NetworkPlayerLink::LinkByViewId);
}

void NetworkPlayerLink::Link(Ref<GameObject> playerObject) {
  // A null object, or one without the component, changes nothing, so an earlier link stays in
  // place.
  const Ref<MatchNetworkPlayer> found = playerObject ? playerObject->GetComponent<MatchNetworkPlayer>() : nullptr;
  if (!found) return;
  recordObject = playerObject;
  record = found;
  found->playerController = player;
  player->vitals->SetHealth(player->vitals->get_MaxHealth());
  player->set_Team(found->team);

  const int team = player->get_Team();
  if (TeamSide::IsSide(team)) {
    // Erasing from the other side's list and adding only when absent keeps the player on one side
    // and listed once, however often he is linked. For kBlue he leaves `teamTwoPlayers` and stands
    // in `teamOnePlayers`. A team that is no side touches neither list.
    std::erase(team == TeamSide::kBlue ? MatchSceneInitializer::teamTwoPlayers : MatchSceneInitializer::teamOnePlayers,
               player);
    auto& side =
        team == TeamSide::kBlue ? MatchSceneInitializer::teamOnePlayers : MatchSceneInitializer::teamTwoPlayers;
    if (std::ranges::find(side, player) == side.end()) side.push_back(player);
  }
  player->skin->texture = found->skinTexture;
  player->skin->Wear(player->skin->texture);
  if (player->isMine) player->balance->Choose();
}

void NetworkPlayerLink::FindInRoom() {
  const int owner = player->get_NetworkView()->ownerId();
  for (const Ref<GameObject>& candidate : GameObject::FindGameObjectsWithTag(MatchNetworkPlayer::kTag)) {
    if (candidate->GetComponent<NetworkView>()->ownerId() == owner) return Link(candidate);
  }
}

void NetworkPlayerLink::LinkLater(std::string viewIdText) {
  // Kept in a member because the delayed call reads it when it fires, after this argument is gone.
  recordViewId = std::move(viewIdText);
  Invoke(
      [this] {
        player->get_NetworkView()->RPC(&NetworkPlayerLink::LinkByViewId, RpcTarget::AllBuffered, recordViewId);
      },
      0.1f);
}

void NetworkPlayerLink::LinkByViewId(std::string viewIdText) {
  if (!player->IsCalledByOwner()) return;
  recordViewId = std::move(viewIdText);
  for (const Ref<GameObject>& candidate : GameObject::FindGameObjectsWithTag(MatchNetworkPlayer::kTag)) {
    // Compared with the member, since the argument was moved from above. Ids are compared as text,
    // the form in which they are sent.
    if (std::to_string(candidate->GetComponent<NetworkView>()->viewID()) == recordViewId) Link(candidate);
  }
}

}  // namespace quenzo
