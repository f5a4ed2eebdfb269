/*
 * Runs a pooled pickup through its cycle of being shown, taken and released, and lets the local
 * player collect it. Show places it and switches on the object of its kind; from then on Update
 * watches for expiry and for the local player coming within reach. On contact GrantTo applies the
 * effect to that player, and only if it succeeds does the spawner get the call that takes the slot
 * out of play. MarkTaken leaves the pickup in use, so it can't be shown again until Release has
 * cleared it.
 */
#include "game/match/network/pooled_bonus_pickup.h"

#include "engine/audio/audio_source.h"
#include "engine/net/multiplayer.h"
#include "game/core/definitions/rules/pickup_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammunition.h"
#include "game/match/hud/pickup_notice.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_spawner.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_cues.h"
#include "game/match/player/player_vitals.h"
#include "game/match/state/match_scores.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

// The rounds that the player's weapons carry besides their clips.
int ReserveRounds() {
  // Stays 0 when there is no item manager.
  int rounds = 0;
  if (ItemManager::sharedManager) {
    for (const ItemManager::Entry& slot : ItemManager::sharedManager->weaponSlots)
      rounds += slot->reserveAmmo;
  }
  return rounds;
}

}  // namespace

QUENZO_REGISTER(PooledBonusPickup);

namespace {

const Vector3 kHidden(0, -100, 0);

// A score below zero counts as zero before the points go on: from -1, 10 points give 10, not 9.
void AddMatchPoints(int points) {
  MatchScores::Current().set_MatchScore(std::max(MatchScores::Current().get_MatchScore(), 0) + points);
  if (const Ref<MatchNetworkPlayer> participant = MatchNetworkPlayer::Local()) participant->ReloadScore();
}

}  // namespace

void PooledBonusPickup::Describe(Schema<PooledBonusPickup>& schema) {
  schema.Field("kindObjects", &PooledBonusPickup::kindObjects)
      .Field("kindSounds", &PooledBonusPickup::kindSounds)
      .Field("reach", &PooledBonusPickup::reach);
}

// Compares against the known kinds instead of casting outright, so that a number such as 5, which
// names no kind, gives nothing rather than an invalid enum value.
std::optional<PickupKind> PooledBonusPickup::KindOf(int number) {
  for (const PickupKind kind :
       {PickupKind::Ammunition, PickupKind::Health, PickupKind::Armour, PickupKind::Crate, PickupKind::Gem}) {
    if (static_cast<int>(kind) == number) return kind;
  }
  return std::nullopt;
}

// Does nothing while the pickup is in use. As inUse starts out true, a new pickup has to go
// through Release before its first Show. The kind must be set before the object is switched on,
// because KindPlace reads it.
void PooledBonusPickup::Show(PickupKind newKind, int newZone, int newSlot, Vector3 position, double expiry) {
  if (inUse) return;
  kind = newKind;
  transform()->set_position(position);
  SetCurrentObjectActive(true);
  zoneIndex = newZone;
  slot = newSlot;
  expires = expiry != kNoExpiry;
  expiresAt = expiry;
  inUse = true;
}

void PooledBonusPickup::MarkTaken(NetworkPlayer player) {
  taken = true;
  taker = player;
  transform()->set_position(kHidden);
  SetCurrentObjectActive(false);
}

void PooledBonusPickup::Release() {
  taken = false;
  taker = {};
  inUse = false;
  transform()->set_position(kHidden);
  SetCurrentObjectActive(false);
}

// Goes through the whole list, so that the object of an earlier kind is switched off when the
// pickup is used for another. A kind whose place lies beyond the end of the list shows nothing.
void PooledBonusPickup::SetCurrentObjectActive(bool active) {
  for (size_t index = 0; index < kindObjects.size(); ++index) {
    if (kindObjects[index]) kindObjects[index]->SetActive(active && static_cast<int>(index) == KindPlace());
  }
}

bool PooledBonusPickup::HasExpired() const {
  return expires && Multiplayer::time() > expiresAt;
}

void PooledBonusPickup::Update() {
  if (!inUse || taken) return;
  const Ref<NetworkSpawner> spawner = NetworkSpawner::instance;
  if (!spawner) return;
  // Expiry comes before the checks on the player, so a pickup also runs out while the local player
  // is dead or absent.
  if (HasExpired()) return spawner->RemoveItemEverywhere(slot);
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player || player->get_IsDead()) return;
  // Compares squares to spare the root: with a reach of 2 the limit is 4.
  if ((player->myTransform->position() - transform()->position()).sqrMagnitude() >= reach * reach) return;
  if (!GrantTo(*player)) return;
  // The gem's place is 9, so a list of fewer than ten sounds leaves it silent instead of being
  // read past its end.
  if (SoundOptions::SoundEnabled && KindPlace() < std::ssize(kindSounds) && kindSounds[KindPlace()]) {
    if (const auto source = player->myTransform->GetComponent<AudioSource>())
      source->PlayOneShot(kindSounds[KindPlace()]);
  }
  // The gem goes through a claim with the spawner, while the other kinds are removed at once.
  if (kind == PickupKind::Gem) return spawner->ClaimItem(slot);
  spawner->RemoveItemEverywhere(slot);
}

bool PooledBonusPickup::GrantTo(PlayerController& player) const {
  const bool multiplayer = MatchNetworkPlayer::IsMultiplayer();
  // Governs the points for full health and full armour only; full ammunition brings its points in
  // every mode.
  const bool pointsForFull = !multiplayer || PlayerController::MatchMode() == GameMode::kCoop;
  switch (kind) {
    case PickupKind::Ammunition: {
      // The count has to be taken before the refill, as the notice names the difference: 90 rounds
      // before and 120 after say 30.
      const int before = ReserveRounds();
      if (WeaponAmmunition::AddAmmoToLoadout()) {
        PickupNotice::SayCount("hud.pickup.ammunition", ReserveRounds() - before);
      } else {
        const int points = PickupRules::Get().fullAmmunitionPoints;
        AddMatchPoints(points);
        PickupNotice::Say("hud.pickup.ammunition_full", std::to_string(points));
      }
      if (multiplayer) player.cues->ShowIndicatorOnCopies(KindPlace());
      return true;
    }
    case PickupKind::Health:
      if (player.vitals->get_Health() >= player.vitals->get_MaxHealth()) {
        if (pointsForFull) AddMatchPoints(PickupRules::Get().fullPickupPoints);
        PickupNotice::Say("hud.pickup.health_full");
        // Leaves before the indicator, so full health shows nothing on the copies, whereas full
        // ammunition and full armour do.
        return true;
      }
      {
        const float before = player.vitals->get_Health();
        const float refill = PickupRules::Get().healthPickupShare * player.vitals->get_MaxHealth();
        player.vitals->SetHealth(std::min(player.vitals->get_Health() + refill, player.vitals->get_MaxHealth()));
        // Tells what was really gained, rounded up: from 90.5 of 100 with a share of 0.25, the
        // refill of 25 is cut to 9.5 and the notice says 10.
        PickupNotice::Say("hud.pickup.health", std::to_string(Mathf::CeilToInt(player.vitals->get_Health() - before)));
      }
      if (multiplayer) player.cues->ShowIndicatorOnCopies(KindPlace());
      return true;
    case PickupKind::Armour:
      // Armour counts as full unless a whole point fits: 8.5 of 9 is full, 8 of 9 is not.
      if (player.vitals->armour.get_MaxTotal() < player.vitals->armour.get_Total() + 1) {
        if (pointsForFull) AddMatchPoints(PickupRules::Get().fullPickupPoints);
        PickupNotice::Say("hud.pickup.armour_full");
      } else {
        player.vitals->armour.Consume(player.vitals->armour.get_Total() + 1);
        PickupNotice::Say("hud.pickup.armour");
      }
      if (multiplayer) player.cues->ShowIndicatorOnCopies(KindPlace());
      return true;
    case PickupKind::Gem:
      PickupNotice::Say("hud.pickup.gem");
      return true;
    // Falls through to false, so Update neither plays a sound nor removes the pickup.
    case PickupKind::Crate:
      break;
  }
  return false;
}

}  // namespace quenzo
