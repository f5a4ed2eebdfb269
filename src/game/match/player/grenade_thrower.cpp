/*
 * Carries a throw from the moment the item is taken in hand until the earlier weapon returns, and
 * keeps the count of grenades. Begin changes to the throwing slot, and once the item is in hand
 * PrepareGrenade parks a projectile for it. Finish waits out what is left of the wind-up, after
 * which StartSequence, Release and End follow one another by timed calls. The flag inProgress
 * lasts from Begin to End, while grenade holds the parked projectile until Release takes it.
 * LoadStored has to run before SaveStored, which compares with the count loaded.
 */
#include "game/match/player/grenade_thrower.h"

#include "engine/base/random.h"
#include "engine/net/network_view.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/gadgets/kinds/thrown_gadgets.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/network/callback_effect.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/projectiles/weapon_projectile.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(GrenadeThrower);

using namespace player_support;

namespace {

constexpr float kDefaultWindUp = 0.4f;
constexpr float kReleaseDelay = 0.2667f;
constexpr float kRecoveryDelay = 0.5f;
constexpr float kDefaultThrowForce = 150;
constexpr float kThrowYaw = -5;
constexpr float kHandAhead = 0.5f;
// Where a grenade waits, out of sight, until it is thrown.
constexpr Vector3 kParkedGrenade(0, -10000, 0);

// The tag doubles as the file name in the item folder. A tag with no prefab there gets the default
// of 0.4.
float WindUpOf(const std::string& itemTag) {
  const auto item = Resources::Load<ItemPrefab>(ResourcePaths::ItemPrefabFolder + itemTag);
  return item ? item->throwWindUp : kDefaultWindUp;
}

// The peaceful scene has a stock of its own, so a count must be saved in the same kind of scene as
// it was loaded.
std::string StoredGrenadesKey(const PlayerController& player) {
  return player.sceneIsPeaceful ? TieredItemTags::kConfetti : TieredItemTags::kGrenade;
}

}  // namespace

void GrenadeThrower::Describe(Schema<GrenadeThrower>& schema) {
  schema.Required("player", &GrenadeThrower::player);
}

void GrenadeThrower::Begin(std::string tag) {
  if (InTrainingStep(TrainingStep::FirstMatches)) {
    player->throwHintPending = false;
    HideHint(kThrowHint);
  }
  if (player->weaponChange->get_Slot() == PlayerController::kCarryingSlot) return;
  // Stored before the slot changes, because HeldItem::Equip finds the throwing slot's prefab by
  // this tag.
  itemTag = std::move(tag);
  inProgress = true;
  slotBefore = player->get_ItemManager()->currentWeaponIndex;
  player->weaponChange->ChangeTo(PlayerController::kThrowSlot);
  startTime = Time::realtimeSinceStartup();
  LockAim(true);
}

void GrenadeThrower::Finish() {
  if (!inProgress) return;
  if (InTrainingStep(TrainingStep::TrainingLevel) && TrainingState::taughtStage == TrainingStage::Throw) {
    TrainingState::completedStage = TrainingStage::Throw;
  }
  LocalPlayerFlags::Current().GadgetsAllowed = false;
  const float windUp =
      player->weaponChange->get_Slot() == PlayerController::kThrowSlot ? WindUpOf(itemTag) : kDefaultWindUp;
  // The time since Begin counts towards the wind-up. With a wind-up of 0.4, finishing after 0.1
  // seconds leaves 0.3 to wait, and finishing after a full second gives -0.6, so the throw starts
  // at once.
  const float wait = windUp - (Time::realtimeSinceStartup() - startTime);

  // This gadget is a gamble, settled as it opens.
  if (!player->sceneIsPeaceful && ThrowsBurstGadget()) {
    player->gadgets->burstArmed = Random::Range(0, 2) == 1;
    if (const auto notice = Notice(player->gadgets->burstArmed ? &HudCombatFeedback::burstNotice
                                                               : &HudCombatFeedback::backfireNotice)) {
      // Has a floor, as the wait may be short or negative: a wait of 0.3 shows the notice for 0.4
      // * 2 = 0.8, a wait of 1 for 2.
      notice->Show(std::max(wait, kDefaultWindUp) * 2);
    }
  }
  if (wait < 0) {
    StartSequence();
  } else {
    Invoke(&GrenadeThrower::StartSequence, wait);
  }
}

void GrenadeThrower::End() {
  // A throw still waiting for its wind-up is called off, else it would start with the old weapon
  // back in hand.
  CancelInvoke(&GrenadeThrower::StartSequence);
  inProgress = false;
  player->weaponChange->ChangeTo(slotBefore);
  LockAim(false);
  LocalPlayerFlags::Current().GadgetsAllowed = true;
}

void GrenadeThrower::LockAim(bool locked) {
  const Ref<MatchHud>& hud = player->hud;
  if (!hud) return;
  Show(hud->throwAimObject, locked);
  for (const Ref<GameObject>& extra : hud->throwAimExtras)
    Show(extra, locked);
  hud->SetItemButtonsEnabled(!locked);
}

void GrenadeThrower::PrepareGrenade() {
  const auto selected = GadgetSlots::get_Active().find(UpgradeCatalogue::get_SelectedSlot());
  const std::shared_ptr<Gadget> gadget = selected == GadgetSlots::get_Active().end() ? nullptr : selected->second;
  // A burst gadget has no projectile outside the peaceful scene: StartSequence sets it off through
  // PlayerGadgets, and Release then finds no grenade to throw.
  if (!player->sceneIsPeaceful && ThrowsBurstGadget()) return;

  const Ref<WeaponProjectile> projectile =
      WeaponFiring::LaunchProjectile(player->heldItem->item, kParkedGrenade, Quaternion::identity, 1);
  if (!projectile) return;
  if (player->isMultiplayer && !player->viaRoomService) projectile->AnnounceOwner(player->ownerViewId);
  grenade = projectile->gameObject();
  if (!gadget) return;
  // The gadget's figures replace those the projectile came with. Without a gadget in the selected
  // slot the projectile keeps its own.
  projectile->hitDamage = gadget->get_Info().get_Damage();
  projectile->splashDamage = gadget->get_Info().get_Amount();
  if (const auto detonator = std::dynamic_pointer_cast<CallbackEffect>(gadget)) detonator->Attach(projectile);
}

void GrenadeThrower::StartSequence() {
  player->get_NetworkView()->RPC(&WeaponFiring::ReplayShot, RpcTarget::All, false, 0);
  if (!SpawnedObjectHolder::IsActive()) --grenadesLeft;
  // ThrowingGadget cannot be null here, since ThrowsBurstGadget has just found a gadget of that
  // type in the slot.
  if (!player->sceneIsPeaceful && ThrowsBurstGadget()) player->gadgets->BurstOrBackfire(ThrowingGadget()->get_Info());
  Invoke(&GrenadeThrower::Release, kReleaseDelay);
}

void GrenadeThrower::Release() {
  // Scheduled before the check for a grenade, so that the hand gets its weapon back even when
  // there is nothing to throw. End comes 0.2667 + 0.5 = 0.7667 seconds after StartSequence.
  Invoke(&GrenadeThrower::End, kRecoveryDelay);
  // Taking the reference out leaves the field null, so this grenade cannot be thrown a second
  // time.
  const Ref<GameObject> thrown = std::exchange(grenade, nullptr);
  if (!thrown) return;

  const Ref<Transform> view = player->playerCamera->transform();
  thrown->transform()->SetParent(nullptr);
  thrown->transform()->set_position(view->position() + view->forward() * kHandAhead);
  const Ref<WeaponProjectile> projectile = thrown->GetComponent<WeaponProjectile>();
  // A launch force of zero or less means the projectile has none of its own, and 150 is used.
  const float force = projectile->GetLaunchForce() > 0 ? projectile->GetLaunchForce() : kDefaultThrowForce;
  const Ref<Rigidbody> body = thrown->GetComponent<Rigidbody>();
  // A kinematic body does not respond to forces, so this must come before AddForce.
  body->isKinematic = false;
  body->useGravity = true;
  // The turn of five degrees about the vertical axis changes the direction alone; the strength
  // stays as chosen above.
  body->AddForce(Quaternion::Euler(0, kThrowYaw, 0) * (view->forward() * force));
  projectile->Throw();
  // The hand is empty once the grenade has left it.
  const Ref<ItemModelData> held = player->heldItem->item ? player->heldItem->item->get_Data() : nullptr;
  if (held && held->tintPart) held->tintPart->SetActive(false);
}

std::shared_ptr<Gadget> GrenadeThrower::ThrowingGadget() {
  const auto found = GadgetSlots::get_Active().find(GadgetCategory::Throwing);
  return found == GadgetSlots::get_Active().end() ? nullptr : found->second;
}

// Also false for an empty slot, as the cast of a null pointer gives null.
bool GrenadeThrower::ThrowsBurstGadget() {
  return std::dynamic_pointer_cast<TimedActivationGadget>(ThrowingGadget()) != nullptr;
}

// A stored count below one becomes 1, and a larger one such as 3 is left alone.
void GrenadeThrower::TopUpStored() {
  if (Storage::GetInt(StoredGrenadesKey(*player)) < 1) Storage::SetInt(StoredGrenadesKey(*player), 1);
}

void GrenadeThrower::LoadStored() {
  const bool inTrainingLevel = InTrainingStep(TrainingStep::TrainingLevel);
  if (!inTrainingLevel) TopUpStored();
  grenadesLeft = player->sessionLastStanding || inTrainingLevel ? 0 : Storage::GetInt(StoredGrenadesKey(*player));
  // Marks the count as already saved, so that SaveStored writes only after a change.
  savedGrenades = grenadesLeft;
}

void GrenadeThrower::SaveStored() {
  // These matches start from zero rather than from the stock, so saving their count would
  // overwrite the player's real one.
  if (player->sessionLastStanding ||
      SceneLoader::get_ActiveSceneName().find(SceneNames::kTraining) != std::string::npos)
    return;
  // The exchange answers the count saved last and records the present one. With 3 saved and 2 left
  // it writes 2, and a second call writes nothing.
  if (std::exchange(savedGrenades, grenadesLeft) != grenadesLeft)
    Storage::SetInt(StoredGrenadesKey(*player), grenadesLeft);
}

}  // namespace quenzo
