/*
 * Flashes a widget when the local player is nearly dead or out of ammunition. Update first has to
 * find the player and does nothing until it has one; then it works out the warning for its mode
 * and hands it to StepBlink, which says when to repaint. Both warnings are held back while the
 * player is mounted.
 */
#include "game/match/indicators/hud_warning_blinker.h"

#include "engine/ui/ui_widget.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/match_hud.h"
#include "game/match/indicators/blink_step.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_vitals.h"

namespace quenzo {

QUENZO_REGISTER(HudWarningBlinker);

void HudWarningBlinker::Describe(Schema<HudWarningBlinker>& schema) {
  schema.Field("mode", &HudWarningBlinker::mode)
      .Field("blinkInterval", &HudWarningBlinker::blinkInterval)
      .Field("warningColour", &HudWarningBlinker::warningColour)
      .Required("widget", &HudWarningBlinker::widget);
}

void HudWarningBlinker::Start() {
  warningActive = false;
  blinkOn = false;
  // The same colour with no alpha, so the unlit phase makes the widget invisible.
  hiddenColour = warningColour.WithAlpha(0);
  ApplyColour();
}

// A melee weapon has no ammunition to run out of, unless it is handled as a gun.
bool HudWarningBlinker::IsOutOfAmmunition() const {
  const Ref<ItemManager>& items = ItemManager::sharedManager;
  if (!items) return false;
  const ItemManager::Entries& slots = items->get_WeaponSlots();
  const int index = items->get_CurrentWeaponIndex();
  // An index out of range or an empty slot counts as no warning.
  if (index < 0 || index >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(index)]) return false;
  const WeaponAmmo& weapon = *slots[static_cast<size_t>(index)];
  // Both counts must be 0: an empty clip with rounds in reserve does not warn.
  if (weapon.get_ClipAmmo() != 0 || weapon.get_ReserveAmmo() != 0) return false;
  const Ref<ItemPrefab> prefab = weapon.get_Item();
  return !prefab || !prefab->isProjectileWeapon || prefab->treatedAsGun;
}

void HudWarningBlinker::Update() {
  if (!player) {
    if (MatchHud::IsMultiplayer()) {
      // In multiplayer the search for the player also waits until the item manager exists.
      if (ItemManager::sharedManager) player = PlayerController::Local();
    } else {
      player = PlayerController::Local();
    }
    if (!player) return;
  }
  // Health 1.5 with armour 1 makes 2.5, below the limit of 3, and warns; a sum of exactly 3 does
  // not.
  if (mode == HudWarning::NearlyDead)
    warningActive =
        IsNearlyDead(player->vitals->get_Health(), player->vitals->armour.get_Total()) && !player->mounts->mounted;
  if (mode == HudWarning::OutOfAmmunition) warningActive = IsOutOfAmmunition() && !player->mounts->mounted;
  warningCopy = warningActive;
  if (StepBlink(warningCopy, lastState, blinkTimer, blinkInterval, Time::deltaTime(), blinkOn)) ApplyColour();
}

void HudWarningBlinker::ApplyColour() {
  widget->set_color(blinkOn ? warningColour : hiddenColour);
}

}  // namespace quenzo
