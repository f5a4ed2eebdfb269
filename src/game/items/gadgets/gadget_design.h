#pragma once

#include <string>
#include <vector>

#include "game/items/gadgets/catalogue_record.h"
#include "game/items/registry/item_price.h"

namespace quenzo {

// Which class of Gadget a chain gets.
QUENZO_ENUM(GadgetKind, Activator, TimedActivation, Hud, Effect, EffectWithItem, EffectFixed, EffectApplied, Heal,
            Teleport, PositionMark, PlayerEffect, Pulse, AreaDamage);

// One level of a gadget of tables/gadgets.yaml, with the numbers that follow from its row. The game reads the stats and
// prices only from the server's settings; the built-in settings are written from these.
struct GadgetDesign {
  CatalogueRecord record;
  GadgetKind kind = GadgetKind::Activator;
  int effectId = 0;  // The player's effect that the Effect kinds switch.

  // The seconds until it can be used again, and those for which its effect lasts.
  float rechargeSeconds = 0;
  float effectSeconds = 0;
  float strength = 0;
  float hitPoints = 0;
  float healAmount = 0;
  float damage = 0;
  float areaHeal = 0;
  int amount = 0;

  ItemPrice price;         // Bought outright: the first of the server's list.
  ItemPrice upgradePrice;  // Bought by the owner of the level below: the second.

  // Row by row, lowest level first.
  static const std::vector<GadgetDesign>& All();
  // Null for a tag that is no gadget's.
  static const GadgetDesign* Find(const std::string& tag);
};

}  // namespace quenzo
