/*
 * Brings a player into the match in two stages. Awake copies the match type, the mode and the
 * network identity into fields; Start then launches SetUp, a coroutine that does the rest. SetUp
 * runs JoinMatch for the local player and for copies alike, builds the interface and the loadout
 * where this machine has authority, and finishes after a frame's wait. The steps lean on each
 * other: a rejoin is restored last in the first stage, because it overwrites fresh health and
 * clears a flag that the loadout reads.
 */
#include "engine/audio/audio_source.h"
#include "engine/base/guard.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/flow/back_button_stack.h"
#include "game/core/platform/build_edition.h"
#include "game/core/text/word_filter.h"
#include "game/core/timing/timed_log_scope.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category_table.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/play_preparation.h"
#include "game/match/modes/match_timer.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/cloak.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/name_tag.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/screen_flash.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/player_snapshot.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/pause/pause_toggle.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/premium/premium_account.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"
#include "game/storage/prefs/desktop_options.h"
#include "game/storage/storage.h"

namespace quenzo {

using namespace player_support;

namespace {

// A copy holds its weapon at the shoulders rather than before the eyes.
constexpr Vector3 kHandsOnCopies(0, 0.4f, 0);

}  // namespace

void PlayerController::Awake() {
  // Settled first because isMultiplayer depends on it: the range counts as offline play even if
  // the match type says multiplayer.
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
  // False in offline play even for the local player, so code that must also run offline asks
  // IsLocalAuthority instead.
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
    const TimedLogScope scope("Setting up the player", BuildEdition::get_IsTestBuild());
    JoinMatch();
    if (IsLocalAuthority()) {
      SetUpLocalInterface();
      SetUpLoadout();
    } else {
      // Here `transform()` is the object this script sits on, while myTransform is the one that is
      // moved about the map.
      transform()->set_localPosition(kHandsOnCopies);
    }
    // Full health comes before RestoreAfterRejoin, which may replace it with the stored value; the
    // other way round a rejoining player would be healed.
    vitals->SetHealth(vitals->get_MaxHealth());
    if (IsLocalAuthority()) vitals->armour.SetUp();
    if (IsLocalOnline()) {
      // The call is buffered, so players who join later receive the name too. It is filtered
      // before it leaves this machine.
      networkView->RPC(&NameTag::SetPlayerName, RpcTarget::AllBuffered,
                       WordFilter::Filter(ProfileWindow::GetNickname()));
      // Has to follow SetUpLoadout, which reads restoreMatchState to decide whether to fill the
      // ammunition; the restore sets that flag to false.
      if (viaRoomService && MatchNetworkPlayer::restoreMatchState) RestoreAfterRejoin();
    }
  }
  co_await NextFrame();

  if (IsLocalAuthority()) {
    ApplyWornEffects();
    PlayerMenus::SetControlsVisible(true);
  }
  // A player without a network record keeps the skin he already wears.
  if (networkLink->record) {
    skin->texture = networkLink->record->skinTexture;
    skin->Wear(skin->texture);
  }
  // Goes over the whole list, this player included, since JoinMatch has already added him; entries
  // that are null are passed over.
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player) player->nameTag->RefreshVisibility();
  }
  // Raised last, so listeners find the interface, the loadout and the worn effects in place.
  if (IsLocalAuthority()) LocalPlayerStarted.Raise();
}

// Each player tints and dresses materials of its own.
void PlayerController::JoinMatch() {
  // SaveWeaponTallies later uses this number to choose where the match's kills and deaths are
  // added. A current tier of 0 is kept as 1.
  Guard(this, "reading the tier", [this] { tallyTier = ExperienceController::GetCurrentTier() + 1; });
  if (InTrainingStep(TrainingStep::TrainingLevel)) {
    damageIntake->EndSpawnProtection();
  }
  set_HadPremiumAtSpawn(PremiumAccount::get_Instance() && PremiumAccount::get_Instance()->get_IsActive());
  // LeaveMatchLists takes the player out of both lists again when he is destroyed.
  MatchSceneInitializer::players.push_back(this);
  MatchSceneInitializer::playerObjects.push_back(myTransform->gameObject());
  if (ModeFlags::Current().isCaptureTheFlag) {
    flagCarrier->teamOneFlag = MatchSceneInitializer::teamOneFlag;
    flagCarrier->teamTwoFlag = MatchSceneInitializer::teamTwoFlag;
  }
  vitals->RestartRegeneration();
  // A copy's camera stays off, so that the screen shows the local player's view.
  playerCamera->gameObject()->SetActive(IsLocalAuthority());
  // The mount root shows on copies alone, and there it starts hidden if the player is already
  // mounted, riding or cloaked. Buffered calls may have set these before this point.
  mountRoot->SetActive(!IsLocalAuthority() && !mounts->mounted && !mounts->riding && !cloak->active);

  if (IsLocalAuthority()) {
    SetLocal(this);
  }
  if (isMultiplayer && viaRoomService) networkLink->FindInRoom();
  // OnDestroy removes this target under the same condition; the two must stay a pair.
  if (isMine) RoomNetwork::AddCallbackTarget(gameObject());
  if (isMine && sessionTeamMode) {
    // Someone who joins halfway takes over the running scores. OnMatchTimeUp names the winner from
    // these tallies, so starting at 0 could name the wrong team.
    tallies.roundScoreA = MatchScores::Current().teamOneScore;
    tallies.roundScoreB = MatchScores::Current().teamTwoScore;
  }
  if (!isMultiplayer) {
    skin->WearOfflineSkin();
    // The range plays no campaign level, so it leaves the level's state alone.
    if (!onTryOutRange) CampaignLevelState::Reset();
    WaveSpawner::LevelCompleted.Add(this, &PlayerController::CheckPlayTimeGoal);
  }
  // isMine is false offline as well, so the busy overlay is hidden there and when a copy arrives,
  // but not by the player's own set-up online.
  if (!isMine) BusyOverlay::Show(false);
}

void PlayerController::SetUpLocalInterface() {
  menus->RegisterBackKey();
  // The range's player sets up after the range took the back key; the key stays with the range.
  if (onTryOutRange && SpawnedObjectHolder::IsActive()) SpawnedObjectHolder::instance->TakeBackKey();
  // Selecting and deselecting share one handler, which ApplyWornEffects also calls for the first
  // pet.
  WornItems::PetSelected.Add(petKeeper.Get(), &PetKeeper::SpawnPet);
  WornItems::PetDeselected.Add(petKeeper.Get(), &PetKeeper::SpawnPet);
  EquippedItems::SetGlobalFactor(1);
  // These flags live outside the player, so values left by the one before are reset here.
  // OnDestroy reads holdsTemporaryWeapon to decide whether something carried has to be destroyed.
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
    // The script may sit on a child of the HUD object, which is why TearDownLocalInterface
    // destroys from the root.
    hud = hudObject->GetComponentInChildren<MatchHud>();
    BindHudSources();
  }
  screenFlash->CreateOverlay();
  tallies.firstKills = Storage::GetInt(KillCredit::kFirstKillsKey);
  SetPickupHandlers();
  menus->BindMenus();
  // UnbindLobby undoes the hub's callbacks on teardown, also off the range only. The two
  // subscriptions below need no undoing, as events drop a destroyed subscriber.
  if (!onTryOutRange && LobbyHub::Instance) {
    BindLobbyCallbacks();
    DisplaySwitches::Changed.Add(this, &PlayerController::ResendAccessoriesHidden);
    DisplaySwitches::Changed.Add(this, &PlayerController::ResendVestAndHat);
  }
}

void PlayerController::ResendAccessoriesHidden() {
  appearance->SyncAccessoriesHidden();
}

void PlayerController::ResendVestAndHat() {
  appearance->SyncArmour();
  appearance->SyncHat();
}

// Loads the stored throwables, fills the ammunition for a fresh online match and then takes a
// weapon in hand. Ammunition is filled before ChangeTo, so the first weapon comes up with its clip
// ready.
void PlayerController::SetUpLoadout() {
  thrower->LoadStored();
  // After a rejoin the ammunition stays as it was, or leaving and coming back would refill it.
  // Offline play does not fill it here either.
  if (isMultiplayer && !MatchNetworkPlayer::restoreMatchState) {
    for (const auto& ammo : itemManager->ownedWeapons)
      FillAmmo(*ammo);
  }
  weaponChange->ChangeTo(isMultiplayer ? itemManager->GetRememberedSlotIndex() : itemManager->currentWeaponIndex);
}

void PlayerController::RestoreAfterRejoin() {
  // A negative stored value counts as none: -1 becomes 0.
  tallies.killCount = std::max(MatchScores::Current().get_MatchKills(), 0);
  announcer->pendingScore = std::max(MatchScores::Current().get_MatchScore(), 0);
  // Health above 0 marks a usable snapshot. Without one the player keeps full health and the place
  // where he spawned, though the kills and the score above are still restored.
  if (PlayerSnapshot::storedHealth > 0) {
    vitals->SetHealth(PlayerSnapshot::storedHealth);
    myTransform->set_position(PlayerSnapshot::localPlayerPosition);
    myTransform->set_rotation(PlayerSnapshot::localPlayerRotation);
    if (PlayerSnapshot::get_PlayerSnapshotValue() < vitals->armour.get_Total()) {
      vitals->armour.Consume(PlayerSnapshot::get_PlayerSnapshotValue());
    }
  }
  RefundLeavePenalty();
  // Cleared so that the next set-up counts as a fresh start, with full ammunition and no restore.
  MatchNetworkPlayer::restoreMatchState = false;
}

// Restores running item effects first, then puts on what is worn in the four slots, and brings in
// the pet last.
void PlayerController::ApplyWornEffects() {
  if (ItemEffectTimers::instance) ItemEffectTimers::instance->RestoreAll(this);
  const std::pair<std::string, const ItemCategoryTable::Effects&> slots[] = {
      {ItemStorageKeys::get_WornHatKey(), ItemCategoryTable::hatEffects()},
      {ItemStorageKeys::get_WornCapeKey(), ItemCategoryTable::capeEffects()},
      {ItemStorageKeys::get_WornBootsKey(), ItemCategoryTable::bootsEffects()},
      {ItemStorageKeys::get_WornArmourKey(), ItemCategoryTable::armourEffects()},
  };
  for (const auto& [key, effects] : slots) {
    // The storage key gives the name of the worn item, and that name looks up its effect. An item
    // that is not in the table, or has no putOn, changes nothing.
    const auto effect = effects.find(Storage::GetString(key));
    if (effect != effects.end() && effect->second.putOn) effect->second.putOn(this);
  }
  petKeeper->SpawnPet();
}

// Sets both counts outright rather than adding to them, so what was left from before does not
// matter.
void PlayerController::FillAmmo(WeaponAmmo& ammo) {
  ammo.clipAmmo = ammo.get_Item()->clipSize;
  ammo.reserveAmmo = ammo.get_Item()->GetScaledStartAmmo();
}

}  // namespace quenzo
