/*
 * Adds healing to the base deployable's frame. NetworkedDeployable::UpdateActive runs first and
 * refreshes the hostile flag, which then decides, with the distance and nextHealTime, whether the
 * local player gets a dose. The dose itself comes from the catalogue record when a level is
 * applied.
 */
#include "game/match/deployables/healing_station_deployable.h"

#include "game/items/gadgets/catalogue_record.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_vitals.h"
#include "game/progression/pets/pet_behaviour.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(HealingStationDeployable);

void HealingStationDeployable::Describe(Schema<HealingStationDeployable>& schema) {
  schema.Extends<NetworkedDeployable>()
      .Field("healRange", &HealingStationDeployable::healRange)
      .Field("healInterval", &HealingStationDeployable::healInterval)
      .Field("healAmount", &HealingStationDeployable::healAmount);
}

void HealingStationDeployable::UpdateActive() {
  NetworkedDeployable::UpdateActive();
  if (!get_Life().placed || get_Life().destroyed) return;
  // Outside team modes another player's station counts as hostile, in co-op too, so co-op has to
  // be let through here.
  if (get_Ownership().hostile && PlayerController::MatchMode() != GameMode::kCoop) return;
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local || nextHealTime >= Time::time()) return;
  // With a range of 4 the limit is 16: an offset of (3, 0, 2) gives 13 and heals, while a distance
  // of exactly 4 does not.
  if ((local->myTransform->position() - transform()->position()).sqrMagnitude() >= healRange * healRange) return;
  if (local->vitals->Heal(healAmount) && MatchHud::Instance && MatchHud::Instance->feedback->healNotice)
    MatchHud::Instance->feedback->healNotice->Show();
  if (const Ref<PetBehaviour> pet = local->petKeeper->get_Pet(); pet && pet->get_IsAlive()) pet->AddHealth(healAmount);
  // The wait starts only after a dose, so a player who walks in later is served at once.
  nextHealTime = Time::time() + healInterval;
}

void HealingStationDeployable::ApplyRecord(const CatalogueRecord& record) {
  NetworkedDeployable::ApplyRecord(record);
  healAmount = record.get_HealAmount();
}

}  // namespace quenzo
