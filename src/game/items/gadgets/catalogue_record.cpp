/*
 * Answers each stat by passing its own table of remote settings, the record's Tag and a default to
 * Overridden. The record stores none of these numbers, so the Tag must be set before a stat is
 * asked for.
 */
#include "game/items/gadgets/catalogue_record.h"

#include "game/items/tables/overridden.h"
#include "game/online/config/remote_settings.h"

namespace quenzo {

// Gadget loads this into its recharge timer and also divides by it for the fraction left.
float CatalogueRecord::get_RechargeSeconds() const {
  return Overridden(RemoteSettings::RechargeSecondsOverrides, Tag, 10);
}

float CatalogueRecord::get_EffectSeconds() const {
  return Overridden(RemoteSettings::EffectSecondsOverrides, Tag, 15);
}

float CatalogueRecord::get_Strength() const {
  return Overridden(RemoteSettings::StrengthOverrides, Tag, 1);
}

float CatalogueRecord::get_HitPoints() const {
  return Overridden(RemoteSettings::HitPointsOverrides, Tag, 5);
}

float CatalogueRecord::get_HealAmount() const {
  return Overridden(RemoteSettings::HealAmountOverrides, Tag, 5);
}

float CatalogueRecord::get_Damage() const {
  return Overridden(RemoteSettings::DamageOverrides, Tag, 3);
}

float CatalogueRecord::get_BuffPercent() const {
  return Overridden(RemoteSettings::BuffPercentOverrides, Tag, 25);
}

float CatalogueRecord::get_AreaHeal() const {
  return Overridden(RemoteSettings::AreaHealOverrides, Tag, 1);
}

// The one stat in whole numbers, so its default is an int too.
int CatalogueRecord::get_Amount() const {
  return Overridden(RemoteSettings::AmountOverrides, Tag, 100);
}

}  // namespace quenzo
