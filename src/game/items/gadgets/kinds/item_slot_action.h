#pragma once

#include <functional>

#include "game/items/gadgets/gadget.h"

namespace quenzo {

enum class EffectId;

// Switches one of the player's effects on for as long as the gadget lasts, and then recharges.
class ItemSlotAction : public PlayerGadgetBase {
 public:
  // With `withItem`, the effect is told which level of the gadget gave it.
  ItemSlotAction(const CatalogueRecord& record, EffectId effect, bool withItem)
      : PlayerGadgetBase(record), effectId(effect), useItemTag(withItem) {}

  void Use() override;
  void OnMatchEnded() override { EndEarly(); }

 protected:
  void OnEffectEnded() override;
  // Ends the effect, if it is still on and the gadget still exists.
  std::function<void()> EarlyEnd();

 private:
  void EndEarly();

  EffectId effectId;
  bool useItemTag;
};

// An effect that ends early when the player's pet dies.
class ItemSlotActionFixed : public ItemSlotAction {
 public:
  ItemSlotActionFixed(const CatalogueRecord& record, EffectId effect) : ItemSlotAction(record, effect, false) {}

  void Use() override;
};

// A ride, which ends early when the mount is destroyed.
class ItemSlotActionApplied : public ItemSlotAction {
 public:
  ItemSlotActionApplied(const CatalogueRecord& record, EffectId effect) : ItemSlotAction(record, effect, true) {}

  void Use() override;
};

}  // namespace quenzo
