/*
 * Keeps the name over a player's head right in text, colour, visibility and height. SetPlayerName
 * stores the filtered name in the appearance and may take a screen plate from the pool; the
 * refresh methods work out colour and visibility from the viewer's side, so the same player can
 * look different on two devices. Colour and plate state are remembered, and work is done only when
 * they change.
 */
#include "game/match/player/name_tag.h"

#include "engine/ui/text/text_mesh.h"
#include "game/core/text/word_filter.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/cloak.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player_parts/name_plate.h"
#include "game/progression/appearance/player_appearance.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(NameTag);

namespace {

// The values index kNameColours, so both must keep the same order; white is 0, the starting
// colourState.
enum NameColour { kWhite, kBlue, kRed };
const Color kNameColours[] = {Color(1, 1, 1, 1), Color(0, 0, 1, 1), Color(1, 0, 0, 1)};

constexpr size_t kLongestName = 64;

// In team mode a viewer of team 1 sees team 1 blue and team 2 red, and a viewer with no side sees
// white. Outside it the scene and mode decide alone: white when peaceful, blue in co-op, red
// otherwise.
NameColour NameColourOf(const PlayerController& player, int team) {
  if (!ConnectScreenController::IsTeamMode()) {
    if (player.sceneIsPeaceful) return kWhite;
    return PlayerController::MatchMode() == GameMode::kCoop ? kBlue : kRed;
  }
  const Ref<MatchNetworkPlayer> mine = ItemManager::sharedManager->myNetworkPlayer;
  if (!mine || mine->team == TeamSide::kNone) return kWhite;
  return mine->team == team ? kBlue : kRed;
}

}  // namespace

void NameTag::Describe(Schema<NameTag>& schema) {
  schema.Required("player", &NameTag::player)
      .Required("text", &NameTag::text)
      .Remote("SetPlayerName", &NameTag::SetPlayerName);
}

void NameTag::RefreshColour() {
  const NameColour colour = NameColourOf(*player, player->get_Team());
  if (std::exchange(colourState, colour) != colour) text->color = kNameColours[colour];
}

void NameTag::RefreshVisibility() {
  // The owner's own tag is never switched here.
  if (player->IsLocalAuthority()) return;
  const Ref<PlayerController> local = PlayerController::Local();
  const bool isTeamMate = ConnectScreenController::IsTeamMode() && local && local->get_Team() == player->get_Team();
  text->gameObject()->SetActive(!onPlate && (!player->cloak->active || isTeamMate));
}

void NameTag::SetOnPlate(bool shown) {
  if (std::exchange(onPlate, shown) != shown) RefreshVisibility();
}

void NameTag::Place(float height) {
  text->transform()->set_localPosition(Vector3::up * height);
}

void NameTag::PlaceInPeacefulScene() {
  const bool enlarged = player->cloak->enlarged;
  // Riding is tested first, since its heights replace the standing ones: an enlarged rider's name
  // sits at 2.549, not 1.678.
  if (player->mounts->riding) return Place(enlarged ? 2.549f : 1.54f);
  Place(enlarged ? 1.678f : PlayerController::kNameHeight);
}

void NameTag::SetPlayerName(std::string playerName) {
  // A name over 64 bytes is ignored whole, and the previous one stays.
  if (!player->IsCalledByOwner() || playerName.size() > kLongestName) return;
  player->appearance->nickname = WordFilter::Filter(playerName);
  text->text = player->appearance->nickname;
  RefreshVisibility();
  // A plate is taken once per player. If the pool has none to give, the flag stays false and the
  // next name tries again.
  if (player->IsLocalAuthority() || hasScreenPlate || !NamePlatePool::instance) return;
  if (const Ref<NamePlate> plate = NamePlatePool::instance->TakeForPlayer()) {
    plate->Setup(NamePlateKind::Player, transform());
    hasScreenPlate = true;
  }
}

}  // namespace quenzo
