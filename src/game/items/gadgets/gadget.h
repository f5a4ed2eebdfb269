#pragma once

#include <memory>

#include "engine/base/ref.h"
#include "game/items/gadgets/catalogue_record.h"

namespace quenzo {

class PlayerController;

// An equipped gadget during a match: its record and two timers, which only its kind starts: the recharge, until it can
// be used again, and the effect running down. A lasting effect calls StartEffect when used, and StartRecharge from
// OnEffectEnded; an instant one calls only StartRecharge.
class Gadget : public std::enable_shared_from_this<Gadget> {
 public:
  // Null for no record, or one that is not in the catalogue.
  static std::shared_ptr<Gadget> Create(const CatalogueRecord* record);

  explicit Gadget(const CatalogueRecord& record) : info(&record) {}
  virtual ~Gadget() = default;

  const CatalogueRecord& get_Info() const { return *info; }
  void set_Info(const CatalogueRecord& record) { info = &record; }

  // The button went down while the gadget was ready, and came up while it still was.
  virtual void Use() = 0;
  virtual void Release();

  virtual void Update(float deltaTime);
  virtual bool IsReady() const { return rechargeLeft == 0 && effectLeft == 0; }
  virtual void StartRecharge() { rechargeLeft = info->get_RechargeSeconds(); }
  virtual void StartEffect() { effectLeft = info->get_EffectSeconds(); }
  // From 1 down to 0.
  float RechargeFraction() const;
  float EffectFraction() const;

  virtual void OnOwnerDied(bool /*killedSelf*/) {}  // Only a ready gadget is told.
  virtual void OnMatchEnded() {}

 protected:
  virtual void OnTick() {}
  virtual void OnEffectEnded() {}
  // Ends the effect now.
  void EndEffect();

  float rechargeLeft = 0;
  float effectLeft = 0;

 private:
  const CatalogueRecord* info;
};

// The gadgets that the player takes in hand and throws.
class ActivationGadgetBase : public Gadget {
 public:
  using Gadget::Gadget;
};

// The gadgets that act on the player or from where the player stands.
class PlayerGadgetBase : public Gadget {
 public:
  using Gadget::Gadget;

  // They act when the button goes down. One that is still ready when it comes up was refused, and is not spent.
  void Release() override {}
};

}  // namespace quenzo
