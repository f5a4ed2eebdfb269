/*
 * Runs a player through a match, both on his own device and as a copy on the others. `Awake`
 * settles the mode and the network identity; `Start` launches `SetUp`, which joins the match
 * lists, builds the local interface and loadout, and puts on worn effects a frame later. `Update`
 * then drives the sibling components in a fixed order, with the local steps behind
 * `IsLocalAuthority`. `OnDestroy` undoes the setup and saves what the match earned. The siblings
 * do the detailed work and reach each other, the team and the mode through this object.
 */
#include "game/match/player/player_controller.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/guard.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "engine/ui/text/text_mesh.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/layer_names.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/back_button_stack.h"
#include "game/core/platform/build_edition.h"
#include "game/core/text/word_filter.h"
#include "game/core/timing/timed_log_scope.h"
#include "game/core/util/game_util.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/match/enemies/networked_enemy_host.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/hud/chat_window.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/play_preparation.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/modes/capture_point.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/modes/match_timer.h"
#include "game/match/modes/team_side.h"
#include "game/match/movement/follow_target.h"
#include "game/match/network/last_standing_run.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_settlement.h"
#include "game/match/network/network_identity.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/network/participant_league.h"
#include "game/match/network/player_state_sync.h"
#include "game/match/player/cloak.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/name_tag.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_armoury_link.h"
#include "game/match/player/player_balance.h"
#include "game/match/player/player_cues.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_late_joiners.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_pickups.h"
#include "game/match/player/player_respawn.h"
#include "game/match/player/player_rewind.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/screen_flash.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/player_parts/sprite_frame_display.h"
#include "game/match/player_parts/timed_hide_object.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/player_snapshot.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/match/touch/touch_button.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/match/weapons/mount_object.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/pause/pause_toggle.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"
#include "game/storage/prefs/desktop_options.h"
#include "game/storage/records/weapon_tier_tallies.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(PlayerController);

namespace {

using Player = PlayerController;

// The parts listed as required are used below without a null check. `announcer` and `stateSync`
// are plain fields; the HUD, for one, shows a score of 0 without an announcer.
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
      .Required("pickups", &Player::pickups)
      .Required("armouryLink", &Player::armouryLink)
      .Required("rewind", &Player::rewind)
      .Required("lateJoiners", &Player::lateJoiners)
      .Required("cues", &Player::cues)
      .Field("announcer", &Player::announcer)
      .Field("stateSync", &Player::stateSync);
}

}  // namespace

void PlayerController::Describe(Schema<PlayerController>& schema) {
  DescribeParts(schema);
  // Damage and death.
  schema.Remote("AliveAgainRpc", &Player::AliveAgainRpc).Remote("FeedMessageRpc", &Player::FeedMessageRpc);
}

using namespace player_support;

namespace {

// The effects that an attack or a status plays on the player, for as long as they last.
constexpr char kEffectFolder[] = "match/player_effects/";
constexpr float kEffectSeconds = 2;

}  // namespace

// Null until `SetUp` has registered the local player, and whenever there is no shared item
// manager; callers have to check.
Ref<PlayerController> PlayerController::Local() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->localPlayer : nullptr;
}

void PlayerController::SetLocal(Ref<PlayerController> player) {
  if (ItemManager::sharedManager) ItemManager::sharedManager->localPlayer = std::move(player);
}

void PlayerController::PlaySound(const Ref<AudioClip>& clip) {
  if (SoundOptions::SoundEnabled && audioSource) audioSource->PlayOneShot(clip);
}

// Outside multiplayer there is no sender to compare, so each call passes. In multiplayer it reads
// the message being handled, so the answer has meaning only inside a remote call.
bool PlayerController::IsCalledByOwner() const {
  return !isMultiplayer || Multiplayer::CurrentMessage().sender.ID == networkView->ownerId();
}

void PlayerController::SetLayerRecursively(const Ref<GameObject>& root, int layer) {
  if (root) root->SetLayerRecursively(layer);
}

void PlayerController::ForEachChildApply(const Ref<GameObject>& root,
                                         const std::function<void(Ref<Transform>)>& action) {
  if (!root || !action) return;
  // The root is handled before its children and each child before its own, so the whole tree is
  // covered, depth first.
  action(root->transform());
  for (const Ref<Transform>& child : root->transform()->children()) {
    ForEachChildApply(child->gameObject(), action);
  }
}

int PlayerController::GetScreenLabelFontSize() {
  // Three per cent of the height: 1080 pixels give 32.4, rounded to 32.
  return Mathf::RoundToInt(0.03f * static_cast<float>(Screen::height()));
}

// The layer table is the content's and does not change while the game runs, so the mask is read from it once.
int PlayerController::HitLayerMask() {
  static const int mask = [] {
    // Collects the layers that a shot passes through, then inverts the set so that every other
    // layer is hit. The first three are named and go through `GetMask`; the last two are layer
    // numbers and have to be shifted into bits.
    const int passed = LayerMask::GetMask({LayerNames::kSensor, LayerNames::kBarrier, LayerNames::kPlacing});
    return ~(passed | 1 << LayerNames::kIgnoreRaycastLayer | 1 << LayerNames::kOwnBodyLayer);
  }();
  return mask;
}

int PlayerController::GetLocalTier() {
  if (const NetworkPlayer player = RoomNetwork::player()) {
    // The tier announced in the room wins over the live level. Without either the result is 0.
    if (const auto tier = player.customProperties().Find<int>(ConnectScreenController::kTierKey)) return *tier;
  }
  return ExperienceController::Instance ? ExperienceController::Instance->GetTierFromLiveLevel() : 0;
}

std::string PlayerController::FormatMinutesSeconds(float seconds) {
  // Fractions are dropped: 125.7 gives "2:05". Minutes do not roll over into hours, so 3600 gives
  // "60:00". The seconds are expected to be zero or more, which the HUD ensures before calling.
  const int whole = Mathf::FloorToInt(seconds);
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

// Charges the league penalty for leaving as soon as the app is suspended, since the player may not
// come back, and gives it back if he does.
void PlayerController::OnAppSuspendChanged(bool suspended) {
  if (!IsLocalOnline()) return;
  if (!suspended) {
    // The flag is cleared only while in the room, because the exchange is not reached otherwise.
    // Clearing it along with the test makes one suspension refund at most once.
    if (RoomNetwork::inRoom() && std::exchange(leavePenaltyPending, false)) RefundLeavePenalty();
    return;
  }
  thrower->SaveStored();
  // In these modes leaving costs nothing up to the grace time; in the others the penalty applies
  // from the start. Without a record there is nothing to charge.
  const bool hasGrace = sessionScorePenaltyMode || sessionTeamMode || ModeFlags::Current().isCaptureTheFlag ||
                        ModeFlags::Current().isCapturePoints;
  if (!networkLink->record || (hasGrace && totalPlayTime <= ScoringRules::Get().leaveGraceSeconds)) return;
  // Only a loss is marked for a refund; a change of zero or more points leaves the flag off.
  leavePenaltyPending = networkLink->record->league->ApplyLeagueChange(true).get_PointsGained() < 0;
}

void PlayerController::DisablePlayer() {
  appearance->DisableMovement();
  if (const Ref<Animation> animation = AnimationOf(heldItem->item)) animation->set_enabled(false);
  Show(heldItem->muzzleFlashHolder, false);
  myTransform->GetComponent<CharacterController>()->set_enabled(false);
  // With the component disabled, `OnMatchTimeUp` returns at once for this player.
  set_enabled(false);
}

void PlayerController::AttachNamedEffect(const std::string& effectName) {
  const auto prefab = Resources::Load<GameObject>(kEffectFolder + effectName);
  // Parented to the player, so the effect moves with him until it is destroyed. A name without a
  // prefab shows nothing.
  if (prefab) Destroy(Instantiate(prefab, myTransform), kEffectSeconds);
}

namespace {

// A copy holds its weapon at the shoulders rather than before the eyes.
constexpr Vector3 kHandsOnCopies(0, 0.4f, 0);

}  // namespace

void PlayerController::Awake() {
  // Read before `isMultiplayer`, which depends on it: the range counts as offline even if the
  // match type says otherwise. The session fields are copies, so a later change of the global
  // flags does not alter the mode that this player acts by.
  onTryOutRange = SpawnedObjectHolder::IsActive();
  sessionIsArena = MatchType::Current().InOfflineArena;
  isMultiplayer = MatchType::Current().IsMultiplayer && !onTryOutRange;
  viaRoomService = MatchType::Current().IsInternetMatch;
  sessionScorePenaltyMode = ModeFlags::Current().isCoop;
  sessionTeamMode = ModeFlags::Current().isTeamFight;
  sessionLastStanding = ModeFlags::Current().isLastStanding;
  sceneIsPeaceful = MatchType::Current().OnPeacefulMap;
  if (sessionLastStanding) {
    lastStandingTimer = MatchTimer::get_Instance();
    if (!lastStandingTimer) Log::Error("The map has no timer for the last-standing mode");
  }
  audioSource = GetComponent<AudioSource>();
  scope->set_ViewFieldOfView(DesktopOptions::FieldOfView());
  damageComponent = appearance->GetComponent<IDamageable>();
  networkIdentity = appearance->GetComponent<NetworkIdentity>();

  // Buffered calls can reach a copy before it starts, so what they need is settled here.
  networkView = GetComponent<NetworkView>();
  // False outside multiplayer, even for the player of this device. Code that must also run offline
  // asks `IsLocalAuthority` instead.
  isMine = isMultiplayer && networkView->isMine();
  ownerViewId = networkView->viewID();
  itemManager = ItemManager::sharedManager;
  skin->SetUpMaterials();
}

void PlayerController::Start() {
  StartCoroutine(&PlayerController::SetUp);
}

Routine PlayerController::SetUp() {
  {
    // The inner block bounds this object's life, so the timing ends before the coroutine gives up
    // the frame.
    const TimedLogScope timing("Setting up the player", BuildEdition::get_IsTestBuild());
    // Comes before the interface and the loadout, as it registers the local player and, in an
    // internet room, looks for his record.
    JoinMatch();
    if (IsLocalAuthority()) {
      SetUpLocalInterface();
      SetUpLoadout();
    } else {
      transform()->set_localPosition(kHandsOnCopies);
    }
    // Full health and armour are set before a rejoin is restored. In the other order they would
    // wipe out the values taken from the snapshot, and `Consume` would work on armour not yet set
    // up.
    vitals->SetHealth(vitals->get_MaxHealth());
    if (IsLocalAuthority()) vitals->armour.SetUp();
    if (IsLocalOnline()) {
      networkView->RPC(&NameTag::SetPlayerName, RpcTarget::AllBuffered,
                       WordFilter::Filter(ProfileWindow::GetNickname()));
      if (viaRoomService && MatchNetworkPlayer::restoreMatchState) RestoreAfterRejoin();
    }
  }
  co_await NextFrame();

  if (IsLocalAuthority()) {
    ApplyWornEffects();
    PlayerMenus::SetControlsVisible(true);
  }
  // The record may have been linked before or during the setup. Wearing its skin here puts it over
  // whatever the steps above have dressed the player in.
  if (networkLink->record) {
    skin->texture = networkLink->record->skinTexture;
    skin->Wear(skin->texture);
  }
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    // Every listed player's tag is refreshed, not just the newcomer's; entries that are gone are
    // passed over.
    if (player) player->nameTag->RefreshVisibility();
  }
  // Raised last, so that subscribers find the interface, the weapon and the worn effects in place.
  if (IsLocalAuthority()) LocalPlayerStarted.Raise();
}

// Each player tints and dresses materials of its own.
void PlayerController::JoinMatch() {
  // Fixed on joining, so a level gained during the match does not split its tallies between tiers.
  // Tier 0 is filed under 1.
  Guard(this, "reading the tier", [this] { tallyTier = ExperienceController::GetCurrentTier() + 1; });
  if (InTrainingStep(TrainingStep::TrainingLevel)) {
    damageIntake->EndSpawnProtection();
  }
  set_HadPremiumAtSpawn(PremiumAccount::get_Instance() && PremiumAccount::get_Instance()->get_IsActive());
  // `LeaveMatchLists` takes the player out of both lists again; a list that is added to here needs
  // its removal there.
  MatchSceneInitializer::players.push_back(this);
  MatchSceneInitializer::playerObjects.push_back(myTransform->gameObject());
  if (ModeFlags::Current().isCaptureTheFlag) {
    flagCarrier->teamOneFlag = MatchSceneInitializer::teamOneFlag;
    flagCarrier->teamTwoFlag = MatchSceneInitializer::teamTwoFlag;
  }
  vitals->RestartRegeneration();
  playerCamera->gameObject()->SetActive(IsLocalAuthority());
  // The figure shows on copies only, and not when a buffered call has already put the copy on a
  // mount or under a cloak before it started.
  mountRoot->SetActive(!IsLocalAuthority() && !mounts->mounted && !mounts->riding && !cloak->active);

  if (IsLocalAuthority()) {
    SetLocal(this);
  }
  // On the local network the record comes by `LinkByViewId` instead.
  if (isMultiplayer && viaRoomService) networkLink->FindInRoom();
  if (isMine) RoomNetwork::AddCallbackTarget(gameObject());
  // Begins with the session's scores instead of zero, so a player who enters a running round
  // counts on from there. `OnMatchTimeUp` later picks the winner from these tallies.
  if (isMine && sessionTeamMode) {
    tallies.roundScoreA = MatchScores::Current().teamOneScore;
    tallies.roundScoreB = MatchScores::Current().teamTwoScore;
  }
  if (!isMultiplayer) {
    skin->WearOfflineSkin();
    if (!onTryOutRange) CampaignLevelState::Reset();
    // Offline only: winning the level leads to `CheckPlayTimeGoal`, which judges the time that
    // `Update` adds up.
    WaveSpawner::LevelCompleted.Add(this, &PlayerController::CheckPlayTimeGoal);
  }
  if (!isMine) BusyOverlay::Show(false);
}

void PlayerController::SetUpLocalInterface() {
  menus->RegisterBackKey();
  // The range's player sets up after the range took the back key; the key stays with the range.
  if (onTryOutRange && SpawnedObjectHolder::IsActive()) SpawnedObjectHolder::instance->TakeBackKey();
  // Both events can share `SpawnPet` because it works from the saved selection: when a pet is
  // deselected it removes the old one and stops.
  WornItems::PetSelected.Add(petKeeper.Get(), &PetKeeper::SpawnPet);
  WornItems::PetDeselected.Add(petKeeper.Get(), &PetKeeper::SpawnPet);
  EquippedItems::SetGlobalFactor(1);
  LocalPlayerFlags::Current().localFlying = false;
  LocalPlayerFlags::Current().holdsTemporaryWeapon = false;
  LocalPlayerFlags::Current().GadgetsAllowed = true;

  // Cloned behind the loading screen where the match had one.
  Ref<GameObject> hudObject = PlayPreparation::TakeHud(MatchHud::kPosition);
  if (!hudObject) {
    if (const auto hudPrefab = Resources::Load<GameObject>(MatchHud::kPrefab))
      hudObject = Instantiate(hudPrefab, MatchHud::kPosition, Quaternion::identity);
  }
  if (hudObject) {
    hud = hudObject->GetComponentInChildren<MatchHud>();
    BindHudSources();
  }
  screenFlash->CreateOverlay();
  tallies.firstKills = Storage::GetInt(KillCredit::kFirstKillsKey);
  pickups->SetPickupHandlers();
  menus->BindMenus();
  // The teardown makes the same test for the range, so the range's player does not clear callbacks
  // that he never set.
  if (!onTryOutRange && LobbyHub::Instance) {
    armouryLink->BindLobbyCallbacks();
  }
}

void PlayerController::SetUpLoadout() {
  thrower->LoadStored();
  // Only a fresh multiplayer match fills the weapons. After a rejoin they keep the ammunition they
  // have, which works because `RestoreAfterRejoin` clears this flag later in the setup. Offline,
  // ammunition is left alone here.
  if (isMultiplayer && !MatchNetworkPlayer::restoreMatchState) {
    for (const auto& ammo : itemManager->ownedWeapons)
      FillAmmo(*ammo);
  }
  weaponChange->ChangeTo(isMultiplayer ? itemManager->GetRememberedSlotIndex() : itemManager->currentWeaponIndex);
}

// Puts back what the player had before he dropped out of an internet match. It runs after the
// ordinary setup and overrides its values.
void PlayerController::RestoreAfterRejoin() {
  tallies.killCount = std::max(MatchScores::Current().get_MatchKills(), 0);
  announcer->pendingScore = std::max(MatchScores::Current().get_MatchScore(), 0);
  // Zero means that there is no living state to return to; the player then keeps his full health
  // and the place where he spawned.
  if (PlayerSnapshot::storedHealth > 0) {
    vitals->SetHealth(PlayerSnapshot::storedHealth);
    myTransform->set_position(PlayerSnapshot::localPlayerPosition);
    myTransform->set_rotation(PlayerSnapshot::localPlayerRotation);
    // Armour is only ever lowered here. Without this test `Consume` would take a higher snapshot
    // for a pickup and add armour.
    if (PlayerSnapshot::get_PlayerSnapshotValue() < vitals->armour.get_Total()) {
      vitals->armour.Consume(PlayerSnapshot::get_PlayerSnapshotValue());
    }
  }
  RefundLeavePenalty();
  // Cleared last, since the loadout and the caller both read it earlier; the next match then
  // starts fresh.
  MatchNetworkPlayer::restoreMatchState = false;
}

void PlayerController::ApplyWornEffects() {
  if (ItemEffectTimers::instance) ItemEffectTimers::instance->RestoreAll(this);
  // Pairs the storage key of each slot with the effects table of its category. The tables are held
  // by reference and not copied.
  const std::pair<std::string, const ItemCategoryTable::Effects&> slots[] = {
      {ItemStorageKeys::get_WornHatKey(), ItemCategoryTable::hatEffects()},
      {ItemStorageKeys::get_WornCapeKey(), ItemCategoryTable::capeEffects()},
      {ItemStorageKeys::get_WornBootsKey(), ItemCategoryTable::bootsEffects()},
      {ItemStorageKeys::get_WornArmourKey(), ItemCategoryTable::armourEffects()},
  };
  for (const auto& [key, categoryEffects] : slots) {
    const auto effect = categoryEffects.find(Storage::GetString(key));
    // A slot with nothing worn, or an item without an effect, finds no entry; an entry may also
    // lack a `putOn` action.
    if (effect != categoryEffects.end() && effect->second.putOn) effect->second.putOn(this);
  }
  petKeeper->SpawnPet();
}

void PlayerController::FillAmmo(WeaponAmmo& ammo) {
  ammo.clipAmmo = ammo.get_Item()->clipSize;
  ammo.reserveAmmo = ammo.get_Item()->GetScaledStartAmmo();
}

// The first steps run for copies as well, since copies also burn, stand in the match lists and
// carry an item. After the authority test comes what only the local player has set up or has to
// save.
void PlayerController::OnDestroy() {
  statuses->EndStatusNow(StatusKind::Burning);
  LeaveMatchLists();
  heldItem->SaveUseCounts();
  if (!IsLocalAuthority()) return;

  LocalPlayerDestroyed.Raise(totalPlayTime);
  if (isMine && viaRoomService && ExperimentCohort::UseBalancer)
    PerformanceBalancer::get_Instance()->OnPlayerDestroyed();
  if (const Ref<PetBehaviour> pet = petKeeper->get_Pet()) pet->Despawn();
  // Clears the reference to the pet just despawned, so that nothing can reach it through the
  // keeper any more.
  petKeeper->SetPet(nullptr);
  thrower->SaveStored();
  SaveWeaponTallies();
  if (LocalPlayerFlags::Current().holdsTemporaryWeapon) carrier->DestroyCarried();
  TearDownLocalInterface();
  if (isMine) {
    ProfileWindow::SaveStats();
    RoomNetwork::RemoveCallbackTarget(gameObject());
    // Offline players do not get here, so only multiplayer scores can become the best.
    SaveBestCoopScore();
  }
}

void PlayerController::LeaveMatchLists() {
  const Ref<PlayerController> self = this;
  // Both team lists are swept without asking for the side, as erasing from a list that lacks the
  // player changes nothing.
  std::erase(MatchSceneInitializer::players, self);
  std::erase(MatchSceneInitializer::teamOnePlayers, self);
  std::erase(MatchSceneInitializer::teamTwoPlayers, self);
  // The transform may be destroyed before this component, hence the test.
  if (myTransform) std::erase(MatchSceneInitializer::playerObjects, myTransform->gameObject());
  if (!ModeFlags::Current().isCapturePoints) return;
  // Each capture point keeps a list of its own, and a player destroyed while standing on one would
  // stay in it.
  for (const Ref<CapturePoint>& point : CapturePoint::standing) {
    if (point) std::erase(point->players, self);
  }
}

// Events forget a destroyed subscriber by themselves.
void PlayerController::TearDownLocalInterface() {
  // In these cases the HUD outlives the player and is merely hidden. Otherwise its whole hierarchy
  // goes, from the root down.
  if (hud && (sessionLastStanding || DormantSwitches::isSpectating)) {
    hud->HideForSpectating();
  } else if (hud) {
    Destroy(hud->transform()->root()->gameObject());
  }
  screenFlash->RemoveOverlay();
  if (ChatWindow::instance) ChatWindow::instance->Close(true);
  if (isMine && FollowTarget::instance) FollowTarget::instance->SetTarget(nullptr);
  menus->TearDown();
  if (!onTryOutRange) armouryLink->UnbindLobby();
}

// At the end of a match the network player keeps the score aside while the next one begins; when the player leaves,
// the network player may have gone first, as both go with the scene, and the session holds the same score.
void PlayerController::SaveBestCoopScore() {
  if (!sessionScorePenaltyMode) return;
  const std::string key = ProgressKeys::get_BestCoopScoreKey();
  int score = MatchScores::Current().get_MatchScore();
  if (networkLink->record) score = networkLink->record->EffectiveScore();
  // The stored best only rises; an equal or lower score writes nothing.
  if (score > Storage::GetInt(key)) Storage::SetInt(key, score);
}

// The order within the frame matters: the local status is worked out first, so the snapshot stored
// further down holds the health and armour that result. Steps outside the authority tests run for
// copies too.
void PlayerController::Update() {
  totalPlayTime += Time::deltaTime();
  vitals->WatchForTampering();
  RunDown(aimRefreshCountdown);
  if (IsLocalAuthority()) {
    UpdateLocalStatus();
    UpdateGadgetsAndAuras();
    statuses->RunDownSlow();
    LocalPlayerFlags::Current().localPlayerZoomed = scope->IsZoomed();
  }
  RefreshTeam();
  nameTag->RefreshColour();
  statuses->ExpireTimedStatuses();
  UpdateSpawnProtection();
  if (IsLocalOnline()) {
    flagCarrier->UpdateFlags();
    // The time alone is counted here in the last-standing mode only, for the owner in a
    // multiplayer match.
    if (sessionLastStanding) CountSoloPlay();
    StoreSnapshot();
  }
  if (!isMultiplayer) singlePlayerTime += Time::deltaTime();
  weaponFiring->UpdateMuzzleFlash();
  jetpack->KeepWingsBeating();
  if (!IsLocalAuthority()) return;

  reload->RequestIfEmpty();
  // Timed item effects stand still until the last-standing round runs; in other modes they tick
  // from the start.
  if (IsRoundRunning() && ItemEffectTimers::instance) ItemEffectTimers::instance->Tick(this, Time::deltaTime());
  feed->RunDownFeedLines();
  damageDealer->TickStatusEffects();
  weaponFiring->FollowFireControl();
}

// The hands follow the view once every script has had its turn at it.
void PlayerController::LateUpdate() {
  if (!IsLocalAuthority()) return;
  // With the lowering on the right-hand side of the product, the hands pitch about the camera's
  // own sideways axis. The other way round they would tilt about a fixed world axis whichever way
  // the player looked.
  itemHolder->set_rotation(playerCamera->transform()->rotation() *
                           Quaternion::Euler(weaponChange->get_LoweredDegrees(), 0, 0));
}

void PlayerController::FixedUpdate() {
  // Stands before the authority test, so projectiles are pushed on copies as well.
  weaponFiring->PushLaunchedProjectile();
  if (!IsLocalAuthority()) return;

  if (LobbyHub::Instance) LobbyHub::Instance->applyToPlayer = !onTryOutRange;
  // The jetpack thrusts for as long as the jump control is held.
  const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  const Ref<TouchButton>& aimButton = TouchControlRoot::blockSource;
  // Either control will do, and a missing one counts as not held. The result is passed on when
  // false too, which is how the jetpack learns of the release.
  const bool jumpHeld = (controls && controls->jumpRequested) || (aimButton && aimButton->pressureJumpRequested);
  jetpack->FollowJumpControl(jumpHeld);
}

bool PlayerController::IsRoundRunning() const {
  // Modes without the last-standing timer always count as running. In the last-standing mode a
  // missing timer counts as not running.
  return !sessionLastStanding || (lastStandingTimer && lastStandingTimer->matchRunning);
}

void PlayerController::UpdateGadgetsAndAuras() {
  rewind->RecordPositionHistory();
  for (const auto& [slot, gadget] : GadgetSlots::get_Active())
    gadget->Update(Time::deltaTime());

  damageDealer->FindAllyAura();
}

void PlayerController::UpdateSpawnProtection() {
  // Run down before the cloak is looked at, so that protection goes on expiring under a cloak. The
  // highlight itself is left untouched for as long as the cloak is active.
  const bool isProtected = damageIntake->RunDownSpawnProtection();
  if (cloak->active) return;
  if (!isProtected) return skin->SetHighlight(1);

  // Pulses between 0.5 and 0.9 once a second.
  skin->highlightPhase += Time::deltaTime();
  // `PingPong` climbs from 0 to 1 and back as its argument goes from 0 to 2. At a phase of 0.25
  // the highlight is 0.7, at 0.5 it is 0.9, and at 1 it is back at 0.5.
  skin->SetHighlight(0.5f + 0.4f * Mathf::PingPong(2 * skin->highlightPhase, 1));
}

// Whoever is left alone in a running last-standing round has won it.
void PlayerController::CountSoloPlay() {
  lastStandingPlayTime += Time::deltaTime();
  if (soloPlayCounted || !ModeRules::Get().IsLastStandingSoloWin(lastStandingPlayTime) || !IsRoundRunning()) return;
  // This player is in the list himself, so a size of 1 means that no one else is left. A result
  // panel already on show means that the round has been decided.
  if (MatchSceneInitializer::players.size() != 1 || (hud && IsShown(hud->resultPanel))) return;

  // Set before the counters rise, so that the win is counted in one frame and not in each that
  // follows.
  soloPlayCounted = true;
  for (const char* key : {ProgressKeys::LastStandingWinsKey, kTotalWinsKey})
    Storage::SetInt(key, Storage::GetInt(key) + 1);
  if (OnlineReports::Instance) OnlineReports::Instance->IncrementCounterEntry();
  networkLink->record->lastStanding->DeclareWinner();
}

void PlayerController::UpdateLocalStatus() {
  vitals->SendRise();
  // Death is looked for first, so that a step of regeneration cannot undo a fatal hit.
  if (vitals->health <= 0 && !isDead) death->RunDeathSequence();
  vitals->Regenerate();
  damageIntake->RunDownHitMarkers();
}

// Written each frame because a lost connection gives no warning; `RestoreAfterRejoin` reads these
// values back.
void PlayerController::StoreSnapshot() {
  PlayerSnapshot::localPlayerPosition = myTransform->position();
  PlayerSnapshot::localPlayerRotation = myTransform->rotation();
  PlayerSnapshot::storedHealth = vitals->health;
  PlayerSnapshot::set_PlayerSnapshotValue(vitals->armour.get_Total());
}

void PlayerController::set_Team(int value) {
  team = value;
  nameTag->RefreshColour();
}

void PlayerController::RefreshTeam() {
  // The record can be linked before it has a side, so it is asked again each frame until the
  // player has one. After that the test on the team ends the polling.
  if ((sessionTeamMode || ModeFlags::Current().isCaptureTheFlag) && team == TeamSide::kNone && networkLink->record)
    set_Team(networkLink->record->team);
}

void PlayerController::SaveWeaponTallies() {
  // Only multiplayer matches against other players count: the last-standing and co-op modes, the
  // arena and the training level are left out.
  if (!isMultiplayer || sessionLastStanding || sessionScorePenaltyMode || sessionIsArena) return;
  if (player_support::InTrainingStep(TrainingStep::TrainingLevel)) return;
  Guard(this, "saving the weapon tallies", [this] {
    // The match's counts are added to the stored ones and not cleared afterwards, so a second call
    // for the same match would count them twice.
    for (const auto& [weapon, kills] : tallies.get_KillsByWeapon())
      WeaponTierTallies::get_KillsTable()[weapon][tallyTier] += kills;
    for (const auto& [weapon, deaths] : tallies.get_DeathsByWeapon())
      WeaponTierTallies::get_DeathsTable()[weapon][tallyTier] += deaths;
    WeaponTierTallies::Save();
  });
}

void PlayerController::CheckPlayTimeGoal() {
  const CampaignLevel* level = CampaignBoxes::TryFindLevel(CampaignLevelState::currentLevelName);
  CampaignLevelState::levelSeconds = singlePlayerTime;
  if (level)
    Log::Info("The level was won in {:.1f} s against its clock of {:.0f} s", singlePlayerTime, level->threshold);
  // Reaching the limit exactly already costs the star: with a threshold of 120, a time of 119.9
  // keeps it and 120 loses it. The flag is only ever cleared here. A level that is not found
  // leaves it as it was, though the time is still recorded.
  if (level && level->threshold <= singlePlayerTime) CampaignLevelState::inTimeStar = false;
}

void PlayerController::OnMatchTimeUp() {
  // Disabling the component below makes a second call return here, so the match is ended once.
  if (!enabled()) return;
  set_enabled(false);
  if (hud) hud->gameObject()->SetActive(false);

  // Co-op has no sides; the enemy host settles who leads.
  if (sessionScorePenaltyMode) return NetworkedEnemyHost::instance->PickLeadingPlayer();
  const Ref<MatchNetworkPlayer> record = itemManager->myNetworkPlayer;
  if (!record) return;
  if (!sessionTeamMode) return record->settlement->EndMatch("", 0, 0, 0);
  int winningTeam = TeamSide::kNone;
  const int teamAScore = tallies.roundScoreA;
  const int teamBScore = tallies.roundScoreB;
  // Score A belongs to blue and B to red, as `JoinMatch` fills them from teams one and two. 5 to 3
  // gives blue; 3 to 3 leaves kNone, a draw.
  if (teamAScore != teamBScore) winningTeam = teamAScore > teamBScore ? TeamSide::kBlue : TeamSide::kRed;
  record->settlement->EndMatch("", winningTeam, teamAScore, teamBScore);
}

namespace {

constexpr float kAimRange = 300;
constexpr float kAimRefreshSeconds = 0.2f;
// Marks a ray that hit nothing. It lies far below the map, well beyond the aiming range, and can
// be compared exactly because it is assigned and never calculated.
constexpr Vector3 kNothingAimedAt(0, -10000, 0);
constexpr float kBeyondTarget = 1.1f;

}  // namespace

void PlayerController::FeedMessageRpc(std::string text) {
  // The call arrives on the sender's copy, but the line goes into the feed of the player of this
  // device, if there is one.
  if (Local() && IsCalledByOwner()) Local()->feed->AddFeedLineFromTable(std::move(text), HitKind::Suicide);
}

void PlayerController::AliveAgainRpc() {
  if (!IsCalledByOwner()) return;
  isDead = false;
  tallies.ResetLifeCounters();
}

// The point that the middle of the view rests on. The ray is cast at most once per refresh
// interval, with the countdown run down in `Update`, and calls in between reuse its result.
// `target` matters only when the ray hits nothing.
Vector3 PlayerController::GetAimPoint(Vector3 target) {
  const Ref<Transform> view = playerCamera->transform();
  if (aimRefreshCountdown <= 0) {
    aimRefreshCountdown = kAimRefreshSeconds;
    aimRay = Ray(view->position(), view->forward());
    RaycastHit hit;
    aimPoint =
        Physics::Raycast(aimRay, hit, kAimRange, GameUtil::MaskExceptThreeLayers()) ? hit.point : kNothingAimedAt;
  }
  if (aimPoint != kNothingAimedAt) return aimPoint;
  // With nothing hit, the point lies on the last ray cast, a tenth farther than the target: for a
  // target 10 away it is 11 along the ray.
  return aimRay.GetPoint(kBeyondTarget * Vector3::Distance(view->position(), target));
}

void PlayerController::BindHudSources() {
  const Ref<PlayerController> player = this;
  // The HUD can outlive the player.
  hud->healthSource = [player] {
    // On a mount the health shown is the mount's armour. Values below zero, as after a fatal hit,
    // show as 0.
    return player ? std::max(player->mounts->mounted ? player->mounts->armour : player->vitals->health, 0.f) : 0;
  };
  hud->armourSource = [player] { return player ? player->vitals->armour.get_Total() : 0; };
  hud->scoreText = [player] {
    return std::to_string(player && player->announcer ? player->announcer->pendingScore : 0);
  };
  // The text is made again only when the whole second shown changes.
  hud->timeLeftText = [whole = 0, text = std::string()]() mutable {
    const float seconds = std::max(SecondsLeftInMatch(), 0.f);
    // The test for an empty text forces the first one to be made. Without it a clock that starts
    // at 0 would match the initial `whole` and show nothing.
    if (const int now = Mathf::FloorToInt(seconds); text.empty() || now != whole) {
      whole = now;
      text = FormatMinutesSeconds(seconds);
    }
    return text;
  };
}

int PlayerController::MatchMode() {
  return ModeFlags::Current().Mode();
}

// Each kind of match has a clock of its own, and one that does not exist yet reads as 0. The value
// may run below zero, which the HUD cuts off.
float PlayerController::SecondsLeftInMatch() {
  if (ModeFlags::Current().isLastStanding) return MatchTimer::Instance ? MatchTimer::Instance->timeLeft : 0;
  if (ModeFlags::Current().isDuel) return DuelController::instance ? DuelController::instance->timeLeft : 0;
  return NetworkTimeSync::instance ? static_cast<float>(NetworkTimeSync::instance->timeLeft) : 0;
}

}  // namespace quenzo
