#include "game/items/gadgets/health_regeneration.h"

#include "game/match/player/player_controller.h"

namespace quenzo {

QUENZO_REGISTER(HealthRegeneration);

void HealthRegeneration::Describe(Schema<HealthRegeneration>& schema) {
  schema.Field("player", &HealthRegeneration::player);
}

void HealthRegeneration::Heal() {
  if (player && player->get_Health() < player->get_MaxHealth()) player->SetHealth(player->get_Health() + 1);
}

}  // namespace quenzo
