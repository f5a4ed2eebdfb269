/*
 * Tops up health through the player's vitals, one point a call, and never starts from a full bar.
 */
#include "game/items/gadgets/health_regeneration.h"

#include "game/match/player/player_controller.h"
#include "game/match/player/player_vitals.h"

namespace quenzo {

QUENZO_REGISTER(HealthRegeneration);

void HealthRegeneration::Describe(Schema<HealthRegeneration>& schema) {
  schema.Field("player", &HealthRegeneration::player);
}

void HealthRegeneration::Heal() {
  // The timer keeps running at full health, so each call checks again.
  if (player && player->vitals->get_Health() < player->vitals->get_MaxHealth())
    player->vitals->SetHealth(player->vitals->get_Health() + 1);
}

}  // namespace quenzo
