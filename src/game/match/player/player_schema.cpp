/*
 * Describes the player controller to the engine's schema: the parts it is wired to, its sound and
 * its remote calls. The work is split between file-local helpers, for members that are public, and
 * the member function Describe, which can also name private ones. All of them add to the one
 * schema passed in, and DescribeCombat completes it.
 */
#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/text/text_mesh.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/network/player_state_sync.h"
#include "game/match/player/cloak.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/name_tag.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_balance.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_respawn.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/screen_flash.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/player_parts/sprite_frame_display.h"
#include "game/match/player_parts/timed_hide_object.h"
#include "game/match/weapons/mount_object.h"
#include "game/progression/appearance/player_appearance.h"

namespace quenzo {

QUENZO_REGISTER(PlayerController);

namespace {

using Player = PlayerController;

// The player's other components reach each other through these references, as in player->vitals or
// player->heldItem, and mostly use them without a null test, which is why nearly all are Required.
// The last three are plain fields, so code that uses them has to allow for their absence; the
// respawn code, for one, turns to the announcer only in multiplayer. A new part that others will
// use untested belongs among the required ones.
void DescribeParts(Schema<Player>& schema) {
  schema.Required("myTransform", &Player::myTransform)
      .Required("itemHolder", &Player::itemHolder)
      .Required("playerCamera", &Player::playerCamera)
      .Required("weaponCamera", &Player::weaponCamera)
      .Required("appearance", &Player::appearance)
      .Required("mountRoot", &Player::mountRoot)
      .Required("feed", &Player::feed)
      .Required("flagCarrier", &Player::flagCarrier)
      .Required("petKeeper", &Player::petKeeper)
      .Required("menus", &Player::menus)
      .Required("statuses", &Player::statuses)
      .Required("jetpack", &Player::jetpack)
      .Required("cloak", &Player::cloak)
      .Required("mounts", &Player::mounts)
      .Required("effects", &Player::effects)
      .Required("gadgets", &Player::gadgets)
      .Required("skin", &Player::skin)
      .Required("nameTag", &Player::nameTag)
      .Required("networkLink", &Player::networkLink)
      .Required("balance", &Player::balance)
      .Required("thrower", &Player::thrower)
      .Required("carrier", &Player::carrier)
      .Required("scope", &Player::scope)
      .Required("vitals", &Player::vitals)
      .Required("damageIntake", &Player::damageIntake)
      .Required("damageDealer", &Player::damageDealer)
      .Required("reload", &Player::reload)
      .Required("weaponChange", &Player::weaponChange)
      .Required("heldItem", &Player::heldItem)
      .Required("respawn", &Player::respawn)
      .Required("death", &Player::death)
      .Required("screenFlash", &Player::screenFlash)
      .Required("weaponFiring", &Player::weaponFiring)
      .Required("killCredit", &Player::killCredit)
      .Field("announcer", &Player::announcer)
      .Field("stateSync", &Player::stateSync)
      .Field("indicators", &Player::indicators);
}

// Described as a plain field, so the schema does not insist on a clip.
void DescribeSounds(Schema<Player>& schema) {
  schema.Field("teleportClip", &Player::teleportClip);
}

}  // namespace

void PlayerController::Describe(Schema<PlayerController>& schema) {
  DescribeParts(schema);
  // The names given to the schema differ from those of the methods: RpcPlayCue runs
  // PlayTeleportSound and RpcIntValue runs ShowIndicator. A remote call goes by the string, so a
  // method can be renamed freely, while a changed string must also be changed wherever the call is
  // sent.
  DescribeSounds(schema);
  // What is private to the controller is described here.
  schema.Remote("RpcPlayCue", &Player::PlayTeleportSound).Remote("RpcIntValue", &Player::ShowIndicator);
  DescribeCombat(schema);
}

}  // namespace quenzo
