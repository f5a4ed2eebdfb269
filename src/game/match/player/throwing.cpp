/*
 * Carries a throw from the press to the return of the old weapon. BeginThrow remembers the weapon
 * and switches to the throw slot, FinishThrow starts the throwing sequence once the wind-up has
 * run, and EndThrow restores the weapon and the buttons. throwInProgress links them: it is set by
 * the first, required by the second and cleared by the last. The helpers at the end launch a
 * pooled projectile and look up the throwing gadget.
 */
#include "engine/base/random.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/gadgets/kinds/thrown_gadgets.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_support.h"
#include "game/match/projectiles/projectile_pool.h"
#include "game/match/projectiles/weapon_projectile.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/startup/training_state.h"

namespace quenzo {

using namespace player_support;

namespace {

constexpr float kDefaultWindUp = 0.4f;

// Falls back to 0.4 s when no item prefab exists under that tag.
float WindUpOf(const std::string& itemTag) {
  const auto item = Resources::Load<ItemPrefab>(GlobalDefinitions::ItemPrefabFolder + itemTag);
  return item ? item->throwWindUp : kDefaultWindUp;
}

}  // namespace

void PlayerController::BeginThrow(std::string itemTag) {
  if (InTrainingStep(TrainingState::kFirstMatchesStep)) {
    throwHintPending = false;
    HideHint(kThrowHint);
  }
  // With a temporary weapon in hand no throw begins, and throwInProgress stays false, so a
  // FinishThrow that follows stops as well.
  if (currentWeaponSlot == kTemporarySlot) return;
  throwItemTag = std::move(itemTag);
  throwInProgress = true;
  // Taken before the switch below, as EndThrow has to return to the slot in use until now.
  previousWeaponSlot = itemManager->currentWeaponIndex;
  SetWeaponSlot(kThrowSlot);
  throwStartTime = Time::realtimeSinceStartup();
  SetThrowLock(true);
}

void PlayerController::FinishThrow() {
  if (!throwInProgress) return;
  if (InTrainingStep(TrainingState::kTrainingLevelStep) && TrainingState::stageCounter == TrainingState::kThrowStage) {
    TrainingState::completedStage = TrainingState::kThrowStage;
  }
  GlobalDefinitions::OptionalControlActive = false;
  const float windUp = currentWeaponSlot == kThrowSlot ? WindUpOf(throwItemTag) : kDefaultWindUp;
  // Time already spent holding counts towards the wind-up: with 0.4 s, a hold of 0.1 s leaves 0.3
  // s to wait, and a hold of 1 s gives -0.6, so the throw starts at once.
  const float wait = windUp - (Time::realtimeSinceStartup() - throwStartTime);

  // This gadget is a gamble, settled as it opens.
  if (!sceneIsPeaceful && IsThrowingBurstGadget()) {
    gadgets->burstArmed = Random::Range(0, 2) == 1;
    if (const auto notice = Notice(gadgets->burstArmed ? &MatchHud::burstNotice : &MatchHud::backfireNotice)) {
      // Twice the wait, counted as at least 0.4 s: a wait of 0.3 s shows the notice for 0.8 s, one
      // of 1 s for 2 s.
      notice->Show(std::max(wait, kDefaultWindUp) * 2);
    }
  }
  if (wait < 0) {
    StartThrowSequence();
  } else {
    Invoke(&PlayerController::StartThrowSequence, wait);
  }
}

void PlayerController::EndThrow() {
  // A throw still waiting for its wind-up is called off, or it would start after the old weapon is
  // back in hand.
  CancelInvoke(&PlayerController::StartThrowSequence);
  throwInProgress = false;
  SetWeaponSlot(previousWeaponSlot);
  SetThrowLock(false);
  AllowGadgets();
}

// Shows the aim and disables the item buttons while a throw is on, and reverses both afterwards.
void PlayerController::SetThrowLock(bool locked) {
  if (!hud) return;
  Show(hud->throwAimObject, locked);
  for (const Ref<GameObject>& extra : hud->throwAimExtras)
    Show(extra, locked);
  hud->SetItemButtonsEnabled(!locked);
}

Ref<WeaponProjectile> PlayerController::SpawnExplosion(Ref<ItemPrefab> item, Vector3 position, Quaternion rotation,
                                                       float launchValue) {
  const Ref<GameObject> object = ProjectilePool::Get();
  // The caller gets null when the pool has nothing to give and must test for it.
  if (!object) return nullptr;
  object->transform()->set_position(position);
  object->transform()->set_rotation(rotation);
  const auto projectile = object->GetComponent<WeaponProjectile>();
  // The bonus is a fraction on top: 10 with a bonus of 0.2 gives 12.
  const float pushRadius = item->explosionDamage * (1 + EquippedItems::GetProjectileBonus());
  // Launched after it has been placed, since a pooled object may still stand where it was last
  // used.
  projectile->Launch(CommonUtils::GetCleanName(item), pushRadius, launchValue);
  return projectile;
}

std::shared_ptr<Gadget> PlayerController::GetChainGadget() {
  const auto found = GadgetSlots::get_Active().find(GadgetCategory::Throwing);
  return found == GadgetSlots::get_Active().end() ? nullptr : found->second;
}

bool PlayerController::IsThrowingBurstGadget() {
  // Casting a null pointer gives null, so an empty throwing slot answers false.
  return std::dynamic_pointer_cast<TimedActivationGadget>(GetChainGadget()) != nullptr;
}

}  // namespace quenzo
