/*
 * Looks up each stat by the record's full Id, so stages of one family can differ. The last
 * argument is the common default, and nothing is kept in the record.
 */
#include "game/items/pets/definition_record.h"

#include "game/items/tables/overridden.h"
#include "game/online/config/remote_settings.h"

namespace quenzo {

float DefinitionRecord::get_MaxHealth() const {
  return Overridden(RemoteSettings::MaxHealthOverrides, Id, 9);
}

float DefinitionRecord::get_AttackDamage() const {
  return Overridden(RemoteSettings::AttackDamageOverrides, Id, 1);
}

int DefinitionRecord::get_DisplayStat() const {
  return Overridden(RemoteSettings::DisplayStatOverrides, Id, 1);
}

float DefinitionRecord::get_MoveSpeed() const {
  return Overridden(RemoteSettings::MoveSpeedOverrides, Id, 4);
}

float DefinitionRecord::get_ReviveDelay() const {
  return Overridden(RemoteSettings::ReviveDelayOverrides, Id, 4);
}

// Comes from PetValues, not from a setting named after the stat.
float DefinitionRecord::get_SurplusCopyReward() const {
  return Overridden(RemoteSettings::PetValues, Id, 4);
}

}  // namespace quenzo
