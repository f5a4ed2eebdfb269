/*
 * Counts down timed item effects and switches each one on and off on the player. A table ties an
 * item's tag to its duration and its optional switch function. StartWithDefault enters a timer and
 * runs the switch, Tick takes time off, and End removes the timer and runs the switch the other
 * way. `remaining`, `startOrder` and `startedOn` describe the same running timers and have to
 * change together. HasTimer reads the shared instance, so Awake must have run before timers are
 * used.
 */
#include "game/match/weapons/item_effect_timers.h"

#include <algorithm>

#include "engine/net/multiplayer.h"
#include "game/core/definitions/rules/item_effect_rules.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/match_hud.h"
#include "game/match/movement/first_person_movement.h"
#include "game/match/player/cloak.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/progression/appearance/equipped_items.h"

namespace quenzo {

QUENZO_REGISTER(ItemEffectTimers);

namespace {

// Multiplies on start and divides on end, so that other changes to the multiplier survive. With a
// factor of 0.5, a multiplier of 1 becomes 0.5 and then 1 again. The factor must not be 0, and
// each start needs exactly one end.
void SwitchLowGravity(PlayerController& player, bool on) {
  const auto movement = player.myTransform->GetComponent<FirstPersonMovement>();
  const float factor = ItemEffectRules::Get().speedBoostGravityFactor;
  if (movement) movement->gravityMultiplier *= on ? factor : 1 / factor;
}

void SwitchFlight(PlayerController& player, bool on) {
  player.jetpack->SendWorn(on);
}

void SwitchRegeneration(PlayerController& player, bool on) {
  if (player.hud) player.hud->modes->SetMarkerVisible(on);
}

void SwitchCloak(PlayerController& player, bool on) {
  player.cloak->Set(on, false);
}

void SwitchRide(PlayerController& player, bool on) {
  if (on) {
    player.mounts->OnRideItemStarted();
  } else {
    player.mounts->OnRideItemEnded();
  }
}

// Only the end matters here: nothing is placed when the timer starts.
void SwitchCarriedObject(PlayerController& player, bool on) {
  if (!on) player.carrier->DestroyCarried();
}

// Each item's seconds are the rules'.
struct TimedItem {
  std::string_view tag;
  float ItemEffectRules::* seconds;
  void (*action)(PlayerController&, bool on);
};

// A null action marks an item that is only timed; Switch then does nothing for it.
constexpr TimedItem kTimedItems[] = {
    {ItemEffectTimers::speedBoostTag, &ItemEffectRules::speedBoostSeconds, SwitchLowGravity},
    {ItemEffectTimers::regenerationTag, &ItemEffectRules::regenerationSeconds, SwitchRegeneration},
    {ItemEffectTimers::mightTag, &ItemEffectRules::mightSeconds, nullptr},
    {TieredItemTags::kCloak, &ItemEffectRules::cloakSeconds, SwitchCloak},
    {TieredItemTags::kJetpack, &ItemEffectRules::jetpackSeconds, SwitchFlight},
    {TieredItemTags::kTurret, &ItemEffectRules::turretSeconds, SwitchCarriedObject},
    {TieredItemTags::kMech, &ItemEffectRules::mechSeconds, nullptr},
    {TieredItemTags::kTeddy, &ItemEffectRules::peacefulEffectSeconds, SwitchRide},
    {TieredItemTags::kWings, &ItemEffectRules::peacefulEffectSeconds, SwitchFlight},
    {TieredItemTags::kBigHead, &ItemEffectRules::peacefulEffectSeconds, SwitchCloak},
};

const TimedItem* FindTimedItem(std::string_view tag) {
  const auto found = std::ranges::find(kTimedItems, tag, &TimedItem::tag);
  return found == std::end(kTimedItems) ? nullptr : found;
}

void Switch(const std::string& tag, const Ref<PlayerController>& player, bool on) {
  const TimedItem* item = FindTimedItem(tag);
  if (player && item && item->action) item->action(*player, on);
}

}  // namespace

void ItemEffectTimers::Awake() {
  instance = this;
}

float ItemEffectTimers::DurationOf(const std::string& tag) {
  const ItemEffectRules& rules = ItemEffectRules::Get();
  // Tested before the table, so on a peaceful map the tag makes no difference to the duration.
  if (MatchHud::OnPeacefulMap()) return rules.peacefulEffectSeconds;
  const TimedItem* item = FindTimedItem(tag);
  return item ? rules.*(item->seconds) : 0;
}

void ItemEffectTimers::StartWithDefault(const std::string& tag, Ref<PlayerController> player, bool restart) {
  // Read before the timer is entered below, as afterwards HasTimer would be true in every case.
  const bool wasRunning = HasTimer(tag);
  if (restart || !wasRunning) {
    remaining[tag] = DurationOf(tag);
    std::erase(startOrder, tag);
    startOrder.push_back(tag);
  }
  // On a first start this creates an empty entry. The reference lets the old player be compared
  // before the new one is stored.
  Ref<PlayerController>& startedPlayer = startedOn[tag];
  if (!wasRunning || startedPlayer != player) Switch(tag, player, true);
  startedPlayer = player;
  timerStarted.Raise(tag);
}

float ItemEffectTimers::GetRemaining(const std::string& tag) const {
  const auto timer = remaining.find(tag);
  return timer == remaining.end() ? 0 : timer->second + EquippedItems::GetEffectTimeBonus(tag);
}

void ItemEffectTimers::Tick(Ref<PlayerController> player, float deltaTime) {
  // Goes through a copy, because End erases from `startOrder` during the loop. An effect that
  // ended earlier in the same pass is skipped by the test below.
  for (const std::string& tag : std::vector(startOrder)) {
    if (!HasTimer(tag)) continue;
    remaining[tag] -= deltaTime;
    // The bonus of worn items is added on reading and not stored, so `remaining` may fall below
    // zero: with a bonus of 5 seconds the effect ends when the stored value reaches -5.
    if (GetRemaining(tag) <= 0) End(tag, player, true);
  }
}

void ItemEffectTimers::End(const std::string& tag, Ref<PlayerController> player, bool runEndAction) {
  // Raised while the timer still exists, so a listener can still find it, and raised too for a tag
  // that has no timer.
  timerEnded.Raise(tag);
  if (!HasTimer(tag)) return;
  // The argument may be the very entry that is erased.
  const std::string ended = tag;
  remaining.erase(ended);
  std::erase(startOrder, ended);
  startedOn.erase(ended);
  if (runEndAction) Switch(ended, player, false);
}

void ItemEffectTimers::RestoreAll(Ref<PlayerController> player) {
  for (const std::string& tag : std::vector(startOrder))
    StartWithDefault(tag, player);
}

// Forgets the timers without running end actions or raising timerEnded, so what the effects did to
// a player is not undone here.
void ItemEffectTimers::Clear() {
  remaining.clear();
  startOrder.clear();
  startedOn.clear();
}

}  // namespace quenzo
