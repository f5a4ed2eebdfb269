/*
 * Builds the right kind of gadget for a catalogue record and runs its two timers. Update counts
 * both down on each call, and an effect that runs out goes through EndEffect to the kind's
 * OnEffectEnded, where a lasting gadget starts its recharge.
 */
#include "game/items/gadgets/gadget.h"

#include <algorithm>

#include "game/items/gadgets/gadget_design.h"
#include "game/items/gadgets/kinds/hud_gadget.h"
#include "game/items/gadgets/kinds/item_slot_action.h"
#include "game/items/gadgets/kinds/power_gadgets.h"
#include "game/items/gadgets/kinds/thrown_gadgets.h"
#include "game/match/player/player_controller.h"

namespace quenzo {
namespace {

// The server may give an instant gadget a length of 0.
float Fraction(float left, float length) {
  // 3 seconds left of 10 give 0.3; without the test, 0 / 0 would give NaN.
  return length > 0 ? left / length : 0;
}

}  // namespace

std::shared_ptr<Gadget> Gadget::Create(const CatalogueRecord* record) {
  // No record and an unknown tag both end as a null design. The gadget keeps a pointer to the
  // record, so the record must outlive it.
  const GadgetDesign* design = record ? GadgetDesign::Find(record->Tag) : nullptr;
  if (!design) return nullptr;
  // Only the four ItemSlotAction cases use this.
  const auto effect = static_cast<EffectId>(design->effectId);
  switch (design->kind) {
    case GadgetKind::Activator:
      return std::make_shared<ActivatorGadget>(*record);
    case GadgetKind::TimedActivation:
      return std::make_shared<TimedActivationGadget>(*record);
    case GadgetKind::Hud:
      return std::make_shared<HudGadget>(*record);
    case GadgetKind::Effect:
      return std::make_shared<ItemSlotAction>(*record, effect, false);
    case GadgetKind::EffectWithItem:
      return std::make_shared<ItemSlotAction>(*record, effect, true);
    case GadgetKind::EffectFixed:
      return std::make_shared<ItemSlotActionFixed>(*record, effect);
    case GadgetKind::EffectApplied:
      return std::make_shared<ItemSlotActionApplied>(*record, effect);
    case GadgetKind::Heal:
      return std::make_shared<HealGadget>(*record);
    case GadgetKind::Teleport:
      return std::make_shared<TeleportGadget>(*record);
    case GadgetKind::PositionMark:
      return std::make_shared<PositionMarkGadget>(*record);
    case GadgetKind::PlayerEffect:
      return std::make_shared<PlayerEffectGadget>(*record);
    case GadgetKind::Pulse:
      return std::make_shared<PulseGadget>(*record);
    case GadgetKind::AreaDamage:
      return std::make_shared<AreaDamageGadget>(*record);
  }
  return nullptr;
}

void Gadget::Release() {
  // Letting go ends the effect even if none was running, so OnEffectEnded must cope with that.
  EndEffect();
}

void Gadget::Update(float deltaTime) {
  // Stops at exactly 0, which IsReady compares with. It also runs before the effect's end, so a
  // recharge started there keeps its full length this frame.
  rechargeLeft = std::max(rechargeLeft - deltaTime, 0.f);
  if (effectLeft > 0) {
    effectLeft -= deltaTime;
    if (effectLeft <= 0) EndEffect();
  }
  OnTick();
}

float Gadget::RechargeFraction() const {
  return Fraction(rechargeLeft, info->get_RechargeSeconds());
}

float Gadget::EffectFraction() const {
  return Fraction(effectLeft, info->get_EffectSeconds());
}

void Gadget::EndEffect() {
  // Cleared before the hook runs, so the kind finds the effect already over, and an overshoot such
  // as -0.01 becomes the exact 0 that IsReady needs.
  effectLeft = 0;
  OnEffectEnded();
}

}  // namespace quenzo
