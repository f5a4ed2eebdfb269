/*
 * Each gadget here hands its work to a part of the local player and decides when its own timers
 * start.
 */
#include "game/items/gadgets/kinds/power_gadgets.h"

#include "game/core/definitions/rules/gadget_rules.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_rewind.h"

namespace quenzo {

void HealGadget::Use() {
  const Ref<PlayerController> player = PlayerController::Local();
  // A refused heal starts no recharge, so the gadget stays ready.
  if (player && player->gadgets->UseHealthPack(get_Info())) StartRecharge();
}

void TeleportGadget::Use() {
  StartRecharge();
  PlayerController::Local()->rewind->Rewind();
}

void PlayerEffectGadget::Use() {
  // Both timers run side by side, so the recharge does not wait for the effect to end.
  StartEffect();
  StartRecharge();
  PlayerController::Local()->gadgets->AreaStun(get_Info());
}

void AreaDamageGadget::Use() {
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player) return;
  player->gadgets->FireSweep(get_Info());
  StartRecharge();
}

void PulseGadget::Use() {
  StartEffect();
  // The first strike comes one interval after use, not at once.
  nextPulseTime = Time::time() + GadgetRules::Get().groundSlamIntervalSeconds;
  PlayerController::Local()->gadgets->PlayUseSound();
}

void PulseGadget::OnTick() {
  if (effectLeft <= 0 || Time::time() <= nextPulseTime) return;
  // Counted from this tick, not from the time that was due: with an interval of 1 second, a strike
  // due at 5.0 but made at 5.3 puts the next after 6.3.
  nextPulseTime = Time::time() + GadgetRules::Get().groundSlamIntervalSeconds;
  PlayerController::Local()->gadgets->GroundSlam(get_Info());
}

void PositionMarkGadget::OnOwnerDied(bool killedSelf) {
  StartRecharge();
  PlayerController::Local()->death->ArmRevive(killedSelf);
}

}  // namespace quenzo
