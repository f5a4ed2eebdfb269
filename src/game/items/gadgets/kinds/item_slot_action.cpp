/*
 * Keeps a player effect switched on while the gadget's timer runs. Recharging starts when the
 * effect ends, not when the button is pressed.
 */
#include "game/items/gadgets/kinds/item_slot_action.h"

#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_mounts.h"

namespace quenzo {

void ItemSlotAction::Use() {
  StartEffect();
  PlayerController::Local()->effects->Switch(effectId, true, useItemTag ? get_Info().Tag : "");
}

void ItemSlotAction::OnEffectEnded() {
  StartRecharge();
  // The player may be gone by now; the recharge has started regardless.
  if (const Ref<PlayerController> player = PlayerController::Local()) player->effects->Switch(effectId, false);
}

void ItemSlotAction::EndEarly() {
  // A callback that comes after the effect has run out is ignored.
  if (effectLeft > 0) EndEffect();
}

std::function<void()> ItemSlotAction::EarlyEnd() {
  return [this, self = weak_from_this()] {
    if (const std::shared_ptr<Gadget> alive = self.lock()) EndEarly();
  };
}

void ItemSlotActionFixed::Use() {
  // Set first, so that it is in place before the effect goes on.
  PlayerController::Local()->gadgets->onPetLost = EarlyEnd();
  ItemSlotAction::Use();
}

void ItemSlotActionApplied::Use() {
  PlayerController::Local()->mounts->onMountEnded = EarlyEnd();
  ItemSlotAction::Use();
}

}  // namespace quenzo
