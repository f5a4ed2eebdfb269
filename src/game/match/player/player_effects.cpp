/*
 * Keeps the list of effects that are on for a player and turns their sights, sounds and parts on
 * or off to match. Switch applies a change here and sends the same Apply to the other devices, so
 * all of them go through one path. Apply changes the list first and then calls TurnOn or TurnOff,
 * which leave mounts, cloak and jetpack to their own components.
 */
#include "game/match/player/player_effects.h"

#include "engine/audio/audio_clip.h"
#include "engine/net/network_view.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/match/hud/hud_combat_feedback.h"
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

QUENZO_REGISTER(PlayerEffects);

void PlayerEffects::Describe(Schema<PlayerEffects>& schema) {
  schema.Required("player", &PlayerEffects::player)
      .Field("reflectShield", &PlayerEffects::reflectShield)
      .Field("reflectMirror", &PlayerEffects::reflectMirror)
      .Field("aura", &PlayerEffects::aura)
      .Field("reflectOnClip", &PlayerEffects::reflectOnClip)
      .Field("reflectOffClip", &PlayerEffects::reflectOffClip)
      .Field("auraClip", &PlayerEffects::auraClip)
      .Field("petBoostClip", &PlayerEffects::petBoostClip)
      .Remote("RpcEffectSwitch", &PlayerEffects::Apply);
}

void PlayerEffects::Switch(EffectId id, bool on, const std::string& itemKey) {
  Apply(id, on, itemKey);
  if (player->isMultiplayer) player->networkView->RPC(&PlayerEffects::Apply, RpcTarget::Others, id, on, itemKey);
}

void PlayerEffects::Apply(EffectId id, bool on, std::string itemKey) {
  // An effect already in the wanted state is dropped, so a repeated message neither adds a second
  // entry nor plays the sound again. The other tests guard against values that arrive over the
  // network.
  if (!player->IsCalledByOwner() || !IsDefined(id) || Has(id) == on) return;
  if (on) {
    active.push_back({id, itemKey});
    TurnOn(id, itemKey);
  } else {
    std::erase_if(active, [id](const ActiveEffect& effect) { return effect.id == id; });
    TurnOff(id);
  }
}

bool PlayerEffects::Has(EffectId id) const {
  return std::ranges::find(active, id, &ActiveEffect::id) != active.end();
}

void PlayerEffects::Resend() {
  // Switch also calls Apply here, which returns early because the effect is already on; the list
  // is therefore not changed while this loop walks it. Devices that already have the effect ignore
  // the message in the same way.
  for (const ActiveEffect& effect : active)
    Switch(effect.id, true, effect.text);
}

void PlayerEffects::TurnOn(EffectId id, const std::string& itemKey) {
  // May be null if the key has no record, which is why the notice below tests it before asking for
  // the seconds.
  const CatalogueRecord* item = FindGadgetRecord(itemKey);
  switch (id) {
    case EffectId::Reflect:
      player->PlaySound(reflectOnClip);
      Show(reflectShield, SoundOptions::SoundEnabled);
      Show(reflectMirror, !player->IsLocalAuthority());
      if (const auto notice = Notice(&HudCombatFeedback::reflectNotice); notice && item && player->IsLocalAuthority())
        notice->Show(item->get_EffectSeconds());
      break;
    case EffectId::GroundMount:
    case EffectId::FlyingMount:
      player->mounts->Enter(id, item);
      break;
    case EffectId::Cloak:
      player->cloak->ApplyGadget(true);
      break;
    case EffectId::Flight:
      player->jetpack->SetWorn(true);
      break;
    case EffectId::DamageAura:
      player->PlaySound(auraClip);
      ShowAura(true);
      break;
    case EffectId::PetBoost:
      player->PlaySound(petBoostClip);
      break;
    // A marker has no sight or sound of its own; being in the list is enough for Has to answer.
    case EffectId::Marker:
      break;
  }
}

void PlayerEffects::TurnOff(EffectId id) {
  switch (id) {
    case EffectId::Reflect:
      player->PlaySound(reflectOffClip);
      Show(reflectShield, false);
      Show(reflectMirror, false);
      break;
    case EffectId::GroundMount:
    case EffectId::FlyingMount:
      player->mounts->LeaveEffect(id);
      break;
    case EffectId::Cloak:
      player->cloak->ApplyGadget(false);
      break;
    case EffectId::Flight:
      player->jetpack->SetWorn(false);
      break;
    case EffectId::DamageAura:
      ShowAura(false);
      break;
    case EffectId::Marker:
    case EffectId::PetBoost:
      break;
  }
}

void PlayerEffects::ShowAura(bool on) {
  Show(aura, on);
  // The aura's notice is held until the effect goes off, unlike the reflecting shield's, which is
  // given its seconds at the start.
  if (const auto notice = Notice(&HudCombatFeedback::auraNotice); notice && player->IsLocalAuthority())
    notice->ShowHeld(on);
}

}  // namespace quenzo
