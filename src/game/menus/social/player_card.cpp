#include "game/menus/social/player_card.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void PlayerCard::MarkActionPending() {
  Unbuilt();
}

}  // namespace quenzo
