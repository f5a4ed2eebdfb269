/*
 * Writes the weapon, gadget and pet tables out as a settings document and lays other documents
 * over it. The YAML table supplies the remaining groups, and the three item groups are then set
 * from code. The result is built once and kept; each merge works on a copy of it. Keys and price
 * texts follow the forms that `ItemOverrides` reads back.
 */
#include "game/online/config/settings/built_in_settings.h"

#include "engine/base/content_node.h"
#include "game/items/gadgets/gadget_design.h"
#include "game/items/pets/definition_table.h"
#include "game/items/weapons/arsenal.h"
#include "game/online/config/settings/item_overrides.h"
#include "game/online/config/settings/settings_keys.h"

namespace quenzo {
namespace {

using namespace SettingsKeys;

constexpr char kTable[] = "tables/settings.yaml";

JsonValue PricesOf(const ItemPrice& outright, const ItemPrice& upgrade) {
  // One price is enough when the amounts agree. Otherwise 300 coins outright and 200 as an upgrade
  // become price "c200" and outright 300, a bare amount that shares the price's currency.
  if (upgrade.get_Amount() == outright.get_Amount()) return JsonObject{{kPrice, ItemOverrides::FormatPrice(outright)}};
  return JsonObject{{kPrice, ItemOverrides::FormatPrice(upgrade)}, {kOutright, outright.get_Amount()}};
}

// Their damage needs no entry: each prefab carries its own.
JsonObject Weapons() {
  JsonObject group;
  for (const WeaponDesign& weapon : Arsenal::Weapons()) {
    group[weapon.prefabName] = PricesOf(weapon.price, weapon.upgradePrice);
  }
  return group;
}

JsonObject Gadgets() {
  JsonObject group;
  for (const GadgetDesign& gadget : GadgetDesign::All()) {
    JsonValue& entry = group[gadget.record.Tag] = PricesOf(gadget.price, gadget.upgradePrice);
    entry[kRecharge] = gadget.rechargeSeconds;
    entry[kLasts] = gadget.effectSeconds;
    entry[kStrength] = gadget.strength;
    entry[kHitPoints] = gadget.hitPoints;
    entry[kHeal] = gadget.healAmount;
    entry[kDamage] = gadget.damage;
    entry[kAreaHeal] = gadget.areaHeal;
    entry[kCreatureDamage] = gadget.amount;
  }
  return group;
}

JsonObject Pets() {
  JsonObject group;
  for (const PetDesign& pet : DefinitionTable::Designs()) {
    // The group's names go without the id prefix, which `ApplyPetOverrides` puts back. Every id
    // must therefore begin with it.
    group[pet.id.substr(std::string_view(DefinitionRecord::kIdPrefix).size())] = JsonObject{
        {kReviveSeconds, pet.reviveDelay},     {kHitPoints, pet.maxHealth},
        {kStrength, pet.displayStat},          {kDamage, pet.attackDamage},
        {kCreatureDamage, pet.creatureDamage}, {kSpeed, pet.moveSpeed},
        {kCoins, pet.surplusCopyReward},       {kPrice, ItemOverrides::FormatPrice(pet.price)},
    };
  }
  return group;
}

JsonValue Write() {
  JsonValue document = ContentFiles::Load(kTable).ToJson();
  // These assignments replace any group of the same name in the YAML table.
  document[kWeapons] = Weapons();
  document[kGadgets] = Gadgets();
  document[kPets] = Pets();
  return document;
}

void LayOver(JsonValue& base, const JsonValue& changes) {
  if (!base.IsObject() || !changes.IsObject()) {
    base = changes;
    return;
  }
  // A new price must not inherit the other half of the old one.
  if (changes.Has(kPrice)) base.AsObject().erase(kOutright);
  // A key that the base lacks starts as a non-object here, so its value is simply copied in.
  for (const auto& [key, value] : changes.AsObject())
    LayOver(base[key], value);
}

}  // namespace

const JsonValue& BuiltInSettings::Document() {
  static const JsonValue document = Write();
  return document;
}

JsonValue BuiltInSettings::Beneath(const JsonValue& document) {
  JsonValue merged = Document();
  // At the top level, unlike further down, a non-object changes nothing.
  if (document.IsObject()) LayOver(merged, document);
  return merged;
}

}  // namespace quenzo
