#pragma once

#include <memory>

#include "engine/base/ref.h"
#include "game/items/gadgets/catalogue_record.h"

namespace quenzo {

class PlayerController;

// An equipped gadget during a match: its record and two timers, which only its kind starts.
//
// As in CatalogueRecord, the names mislead. The "active" timer is the recharge, and the "cooldown" timer is the effect
// running down. A lasting effect calls StartCooldown when used, and StartActive from OnCooldownEnded; an instant one
// calls only StartActive.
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
  virtual bool IsReady() const { return activeTimeLeft == 0 && cooldownLeft == 0; }
  virtual void StartActive() { activeTimeLeft = info->get_Duration(); }
  virtual void StartCooldown() { cooldownLeft = info->get_Cooldown(); }
  // From 1 down to 0.
  float ActiveFraction() const;
  float CooldownFraction() const;

  virtual void OnOwnerDied(bool /*killedSelf*/) {}  // Only a ready gadget is told.
  virtual void OnMatchEnded() {}

 protected:
  virtual void OnTick() {}
  virtual void OnCooldownEnded() {}
  // Ends the effect now.
  void EndCooldown();

  float activeTimeLeft = 0;
  float cooldownLeft = 0;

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
