/*
 * Turns a player's effects on and off, both here and on the other devices of a match. SwitchEffect
 * applies a change locally and sends it on, and it arrives there in SetEffect. SetEffect keeps
 * activeEffects, the record of what is on, and hands real changes to EffectOn or EffectOff, which
 * drive the sounds, objects, mounts, cloak and jetpack. Those two do not check the record
 * themselves, so they are to be reached through SetEffect.
 */
#include "engine/net/network_view.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/player/cloak.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_support.h"
#include "game/match/weapons/mount_object.h"

namespace quenzo {

using namespace player_support;

void PlayerController::SwitchEffect(EffectId id, bool on, const std::string& itemKey) {
  SetEffect(id, on, itemKey);
  if (isMultiplayer) photonView->RPC(&PlayerController::SetEffect, RpcTarget::Others, id, on, itemKey);
}

void PlayerController::SetEffect(EffectId id, bool on, std::string itemKey) {
  // A call that would change nothing ends here, so a repeated switch-on neither adds a second
  // entry nor plays its sound again.
  if (!IsCalledByOwner() || !IsDefined(id) || HasEffect(id) == on) return;
  if (on) {
    activeEffects.push_back({id, itemKey});
    EffectOn(id, itemKey);
  } else {
    std::erase_if(activeEffects, [id](const ActiveEffect& effect) { return effect.id == id; });
    EffectOff(id);
  }
}

bool PlayerController::HasEffect(EffectId id) const {
  return std::ranges::find(activeEffects, id, &ActiveEffect::id) != activeEffects.end();
}

void PlayerController::ResendActiveEffects() {
  // Every entry is already on here, so SetEffect returns early and the list is not altered while
  // it is walked. Only the sending matters, for devices that do not have the effect yet.
  for (const ActiveEffect& effect : activeEffects)
    SwitchEffect(effect.id, true, effect.text);
}

void PlayerController::EffectOn(EffectId id, const std::string& itemKey) {
  const CatalogueRecord* item = FindGadgetRecord(itemKey);
  switch (id) {
    case EffectId::Reflect:
      PlaySound(effect0OnClip);
      Show(effect0Object, GlobalDefinitions::SoundEnabled);
      Show(effect0RemoteObject, !IsLocalAuthority());
      // The notice is for the player himself, and the record may be null, so the cooldown is read
      // only behind these checks.
      if (const auto notice = Notice(&MatchHud::reflectNotice); notice && item && IsLocalAuthority())
        notice->Show(item->get_Cooldown());
      break;
    case EffectId::MountA:
    case EffectId::MountB:
      mounts->Enter(id, item);
      break;
    case EffectId::Cloak:
      cloak->ApplyGadget(true);
      break;
    case EffectId::Flight:
      jetpack->SetWorn(true);
      break;
    case EffectId::DamageAura:
      PlaySound(effect6OnClip);
      ShowAura(true);
      break;
    case EffectId::PetBoost:
      PlaySound(effect7OnClip);
      break;
    // Nothing to start: the entry in activeEffects, which HasEffect finds, is all that this switch
    // leaves behind.
    case EffectId::Marker:
      break;
  }
}

void PlayerController::EffectOff(EffectId id) {
  switch (id) {
    case EffectId::Reflect:
      PlaySound(effect0OffClip);
      Show(effect0Object, false);
      Show(effect0RemoteObject, false);
      break;
    case EffectId::MountA:
    case EffectId::MountB:
      mounts->LeaveEffect(id);
      break;
    case EffectId::Cloak:
      cloak->ApplyGadget(false);
      break;
    case EffectId::Flight:
      jetpack->SetWorn(false);
      break;
    case EffectId::DamageAura:
      ShowAura(false);
      break;
    case EffectId::Marker:
    case EffectId::PetBoost:
      break;
  }
}

void PlayerController::ShowAura(bool on) {
  // The aura's object follows the effect on each device, the notice only on the player's own.
  Show(effect6Object, on);
  if (const auto notice = Notice(&MatchHud::auraNotice); notice && IsLocalAuthority()) notice->ShowHeld(on);
}

}  // namespace quenzo
