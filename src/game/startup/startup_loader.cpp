/*
 * Runs the start-up as one coroutine: LoadingSteps awaits twelve steps in table order through
 * RunStep, which catches a step's exception, and moves the bar after each. Early steps create
 * objects that later ones use, so the order of the table matters. After the last step the
 * started-once mark is saved, Finished is raised, and OpenFirstScene picks the requested scene,
 * the training or the main menu. What is found amiss with the stored balances is kept as bits in
 * one stored integer.
 */
#include "game/startup/startup_loader.h"

#include "engine/audio/audio_source.h"
#include "engine/base/guard.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/render/display.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_progress_bar.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/control_options.h"
#include "game/core/definitions/device_screen.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/profile_mark_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/platform_info.h"
#include "game/core/timing/time_source.h"
#include "game/core/util/game_util.h"
#include "game/items/gadgets/gadget_tags.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/ownership_refresh.h"
#include "game/items/inventory/profile_migrations.h"
#include "game/items/pets/record_sync.h"
#include "game/items/registry/item_registry.h"
#include "game/match/enemies/enemy_scaling.h"
#include "game/match/setup/resource_preloader.h"
#include "game/match/state/match_state.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/settings/rating_prompt_state.h"
#include "game/online/services/online_experiment.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_services.h"
#include "game/online/web/web_content_cache.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/campaign/campaign_levels.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/quests/quest_book.h"
#include "game/progression/skins/skins_store.h"
#include "game/progression/skins/skins_sync.h"
#include "game/scene/audio/music_manager.h"
#include "game/scene/audio/sound_switch_prefs.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/launcher.h"
#include "game/startup/training_state.h"
#include "game/storage/cloud/campaign_progress_sync.h"
#include "game/storage/cloud/cloud_record_sync.h"
#include "game/storage/cloud/shared_service.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/secure/value_signatures.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kTitleTunePrefab[] = "startup/title_tune";
constexpr char kPlayerStatePrefab[] = "progression/player_state";
constexpr char kPersistentRootPrefab[] = "startup/persistent_root";
constexpr char kConfigurationPrefab[] = "online/configuration";
constexpr char kOnlineServicesPrefab[] = "online/services";
constexpr int kReminderShowings = 3;
// The top of the range to which SetUpDevice clamps the stored choice: a stored 7 is played as 2, a
// stored -1 as 0.
constexpr int kHardest = 2;
// A player who never chose the campaign's difficulty plays the middle one, as the settings' list shows it.
constexpr int kDefaultDifficulty = 1;
constexpr int kFirstStartProgressStep = 1;

// Storage creates a key that it is asked about, so the answer can be used only once.
void CreateIfMissing(const std::string& key, const std::string& text) {
  // A value that is already there stays untouched, so running this on each start does not reset
  // the player's data.
  if (!Storage::HasKey(key)) Storage::SetString(key, text);
}

// A balance without a signature, as after the loss of the preferences, is trusted and signed.
void CheckBalance(const std::string& key, int tamperMark) {
  const ValueSignatures& signatures = ValueSignatures::get_Default();
  const int balance = Storage::GetInt(key);
  if (!ValueSignatures::HasSignature(key)) {
    signatures.SignInt(key, balance);
  } else if (!signatures.VerifyInt(key, balance)) {
    // The balance and its signature stay as they are; the mark and the log line are all that a
    // mismatch leaves behind here.
    StartupLoader::AddTamperMarks(tamperMark);
    Log::Error("The stored {} do not match their signature", key);
  }
}

}  // namespace

QUENZO_REGISTER(StartupLoader);

void StartupLoader::Describe(Schema<StartupLoader>& schema) {
  // Required because LoadingSteps writes to the bar after each step without testing for it.
  schema.Required("bar", &StartupLoader::bar);
}

void StartupLoader::InstantiatePersistentPrefab() {
  // A call while the tune's object still stands does nothing, so the tune is not doubled.
  if (persistentObject) return;
  persistentObject = Instantiate(Resources::Load<GameObject>(kTitleTunePrefab));
  DontDestroyOnLoad(persistentObject);
  // Only the playing depends on the music switch; the object is created either way.
  if (SoundSwitchPrefs::IsOn(SoundSwitchPrefs::MusicKey, true)) persistentObject->GetComponent<AudioSource>()->Play();
}

int StartupLoader::GetTamperMarks() {
  return Storage::GetInt(ProfileMarkKeys::TamperMarksKey);
}

void StartupLoader::AddTamperMarks(int bits) {
  // The bits are OR-ed in, so marks add up and none is lost: 2 for the coins and then 4 for the
  // gems gives 6, and adding 2 again still gives 6.
  Storage::SetInt(ProfileMarkKeys::TamperMarksKey, GetTamperMarks() | bits);
}

std::string StartupLoader::GetCachedPrefsText() {
  return PlayerPrefs::GetString(PreferenceKeys::get_InstallVersionPrefKey());
}

void StartupLoader::Start() {
  Display::LimitPictures(kStillPictureSeconds);
  StartCoroutine(&StartupLoader::LoadingSteps);
}

void StartupLoader::OnDestroy() {
  // Undoes the limit that Start set, which would otherwise outlast the loading screen.
  Display::LimitPictures(0);
}

Routine StartupLoader::LoadingSteps() {
  // A step may lean on those before it: LoadSkinsAndLevel creates the player state whose level
  // LoadItems reads, StartOnlineServices creates the instance that ReportProgress uses, and
  // MigrateSettingsSteps switches the cloud sync on before SyncWithCloud. Put a new step after all
  // that it uses; the bar's shares follow the table's length by themselves.
  constexpr Routine (StartupLoader::* kSteps[])() = {
      &StartupLoader::StartSaveService,     &StartupLoader::SetUpDevice,
      &StartupLoader::LoadSkinsAndLevel,    &StartupLoader::StartAnalyticsAndConfiguration,
      &StartupLoader::CreateManagers,       &StartupLoader::StartOnlineServices,
      &StartupLoader::MigrateSettingsSteps, &StartupLoader::SyncWithCloud,
      &StartupLoader::CountVisit,           &StartupLoader::LoadItems,
      &StartupLoader::ReportProgress,       &StartupLoader::CheckSavedData,
  };
  const ProgressRange range(Launcher::kProgressAtEnd);
  // Read before the mark is written at the end of this routine, and kept in a field because
  // ReportProgress needs it many steps later.
  isFirstStart = !PlayerPrefs::HasKey(PreferenceKeys::get_StartedOncePrefKey());
  for (size_t done = 0; done < std::size(kSteps); ++done) {
    co_await RunStep((this->*kSteps[done])());
    // The share counts the step just run: after the third of twelve it is 3 / 12 = 0.25 of the way
    // from kProgressAtEnd to 1, and after the last the bar stands at 1.
    bar->set_value(range.At(static_cast<float>(done + 1) / std::size(kSteps)));
    // Several steps finish without waiting for a frame, so this gives the bar a chance to be drawn
    // between them.
    co_await NextFrame();
  }
  // Written only after all the steps have been gone through, so a start that is cut short still
  // counts as the first one next time.
  PlayerPrefs::SetInt(PreferenceKeys::get_StartedOncePrefKey(), 1);
  PlayerPrefs::Save();
  Finished.Raise();
  OpenFirstScene();
}

// A step that fails is logged and passed over: a game short of one service beats a bar that never fills.
Routine StartupLoader::RunStep(Routine step) {
  try {
    // What a failed step did before the exception stays done, and the rest of it is skipped: if
    // LoadSkins throws, the player's experience is not initialized, yet the bar moves on to the
    // next step.
    co_await std::move(step);
  } catch (const std::exception& error) {
    ReportFault(error, this, "a loading step");
  }
}

Routine StartupLoader::StartSaveService() {
  if (SharedService::IsItsEdition()) SharedService::Initialize();
  co_return;
}

Routine StartupLoader::SetUpDevice() {
  DeviceScreen::get_DeviceHudLayout();
  // Only a stored 1 counts as on. Without a stored choice the defaults put the controls on the
  // right and leave the optional button off.
  ControlOptions::controlsOnRight = PlayerPrefs::GetInt(PreferenceKeys::get_ControlsOnRightPrefKey(), 1) == 1;
  ControlOptions::optionalButtonEnabled = PlayerPrefs::GetInt(PreferenceKeys::get_OptionalButtonPrefKey(), 0) == 1;
  MatchState::Reset();
  EnemyScaling::ResetEnemyScaling();
  // The campaign's difficulty, as the player last chose it.
  OfflinePlay::EnemyStrengthChoice =
      std::clamp(PlayerPrefs::GetInt(PreferenceKeys::get_DifficultyPrefKey(), kDefaultDifficulty), 0, kHardest);
  co_return;
}

Routine StartupLoader::LoadSkinsAndLevel() {
  // Must come before the two awaits, which go straight through the instances of SkinsStore and
  // PlayerExperience.
  DontDestroyOnLoad(Instantiate(Resources::Load<GameObject>(kPlayerStatePrefab)));
  co_await SkinsStore::Instance->LoadSkins();
  co_await PlayerExperience::Instance->InitializeRoutine();
}

Routine StartupLoader::StartAnalyticsAndConfiguration() {
  // Written only while it is empty, so after an update the text still names the earlier version.
  if (GetCachedPrefsText().empty()) {
    PlayerPrefs::SetString(PreferenceKeys::get_InstallVersionPrefKey(), Application::version());
  }
  AnalyticsFacade::EnsureInitialized();
  Log::Info("Downloads are kept in {}", WebContentCache::get_Instance().get_Directory());
  Instantiate(Resources::Load<GameObject>(kConfigurationPrefab));
  // It applies the stored settings when it starts, and the later steps rely on them.
  co_await NextFrame();
}

Routine StartupLoader::CreateManagers() {
  DontDestroyOnLoad(Instantiate(Resources::Load<GameObject>(kPersistentRootPrefab)));
  // The new managers get a frame to start before the music manager is initialized.
  co_await NextFrame();
  MusicManager::instance->Initialize();
}

Routine StartupLoader::StartOnlineServices() {
  // Created only when there is none yet, so a living instance is used again and not doubled.
  if (!OnlineServices::Instance) Instantiate(Resources::Load<GameObject>(kOnlineServicesPrefab));
  // Awaited in full, so the later steps run only after the services' initialization has ended or
  // failed.
  co_await OnlineServices::Instance->InitializationSteps();
}

Routine StartupLoader::MigrateSettingsSteps() {
  // Comes before the sync step and before LoadItems reads the flags that are to be enrolled for
  // the cloud.
  Storage::set_CloudSyncEnabled(true);
  CreateIfMissing(ProfileMarkKeys::OfferLastClaimedKey, "");
  CreateIfMissing(ProfileMarkKeys::eventWindowStartKey, "0");
  CreateIfMissing(ItemStorageKeys::get_WornMaskKey(), ItemStorageKeys::get_WornMaskEmptyValue());
  // Only a missing key is filled, so a count that has run down to 0 is not raised to 3 again.
  if (!PlayerPrefs::HasKey(PreferenceKeys::get_PromoShowingsLeftKey())) {
    PlayerPrefs::SetInt(PreferenceKeys::get_PromoShowingsLeftKey(), kReminderShowings);
  }
  CreateIfMissing(OnlineReports::kTrackedCounterKey, ":0");
  CreateIfMissing(OnlineExperiment::kExperimentDocumentKey, "");
  OnlineExperiment::ApplyExperiment(false);
  co_return;
}

Routine StartupLoader::SyncWithCloud() {
  CampaignProgressSync::Sync();
  CloudRecordSync::SyncOnIos();
  RecordSync::Sync();
  co_await NextFrame();
  SkinsSync::get_Instance().Sync();
}

Routine StartupLoader::CountVisit() {
  GameUtil::CheckDailyMarker();
  GameUtil::ReadPreviousVisit();
  // Started on the host and not on this object, so the counter is not tied to the life of the
  // loader.
  CoroutineHost::get_Instance()->StartCoroutine(AnalyticsEvents::StartDailyCounter());
  // Today's play time counts from here, not from whatever first asks for it.
  TimeSource::get_Instance()->Touch();
  RatingPromptState::CheckEligibility();
  co_return;
}

Routine StartupLoader::LoadItems() {
  // The pointer is tested first because the polling can begin before the item manager exists.
  co_await WaitUntil([] { return ItemManager::sharedManager && ItemManager::sharedManager->get_LoadSynchronously(); });
  if (PlayerExperience::Instance) {
    // Taken before the refresh, because ReportLevelsSince needs the old level to measure from.
    const int levelBefore = PlayerExperience::Instance->get_CurrentLevel();
    OwnershipRefresh::RefreshPlayerLevel();
    PlayerExperience::ReportLevelsSince(levelBefore);
  }
  ProfileMigrations::MigrateStoredItems();
  // Reading a flag enrols it for the cloud.
  for (const std::string& key : ItemRegistry::GetSelectedStorageKeys(true)) {
    if (!key.empty()) Storage::GetInt(key, true);
  }
  const std::string throwingSlotKey = UpgradeCatalogue::UpgradeSlotKey(GadgetCategory::Throwing);
  // A missing key means a slot never set, which differs from an empty one: a slot stored as empty
  // stays empty. As asking creates the key, the answer is used once, for both the slot and the
  // grant.
  if (!Storage::HasKey(throwingSlotKey)) {
    Storage::SetString(throwingSlotKey, GadgetTags::kFragGrenade);
    UpgradeCatalogue::GrantUpTo(GadgetTags::kFragGrenade);
  }
  // On iOS the other two slots exist from the start, empty.
  for (const GadgetCategory category : {GadgetCategory::Tools, GadgetCategory::Support}) {
    const std::string slotKey = UpgradeCatalogue::UpgradeSlotKey(category);
    // The platform is tested first, so on the others HasKey is not called and does not create the
    // key.
    if (PlatformInfo::get_Platform() == PlatformInfo::kIos && !Storage::HasKey(slotKey))
      Storage::SetString(slotKey, "");
  }
}

Routine StartupLoader::ReportProgress() {
  // A start that reaches its end leaves the started-once mark, so later starts do not log this
  // step again.
  if (isFirstStart) AnalyticsEvents::LogProgressStep(kFirstStartProgressStep);
  OnlineServices::Instance->StartInitialUpload();
  co_return;
}

Routine StartupLoader::CheckSavedData() {
  // Runs after the migration and the cloud sync, on the balances as those steps left them.
  CheckBalance(CoinsCurrency::CoinsKey, kCoinsEditedFlag);
  CheckBalance(GemsCurrency::GemsKey, kGemsEditedFlag);
  SavedLists::Initialize();
  // Finished and the first scene wait for the quest book, unless this step has failed before.
  co_await WaitUntil([] { return QuestBook::get_Instance()->get_IsLoaded(); });
}

void StartupLoader::OpenFirstScene() {
  // Both tests are needed: a player at the armoury visit or the first matches has not finished
  // either, but goes to the main menu and not back to the training level.
  const bool untrained =
      !TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::TrainingLevel;
  // The main menu has the weapons that start-up left unread read once it answers; any other first scene, at once.
  if (ItemManager::sharedManager && (untrained || !requestedScene.empty())) {
    ItemManager::sharedManager->LoadRemainingPrefabsBehind();
  }
  // What every match keeps loaded likewise: once the menu answers, or behind the loading of any other first scene.
  if (untrained || !requestedScene.empty()) {
    ResourcePreloader::LoadBehind();
    if (LobbyHub::Instance) LobbyHub::Instance->get_CardGrid()->MakeCardsBehind();
  }
  // A requested scene goes before the training, even for an untrained player. A name that no scene
  // bears opens nothing, with no fallback to the menu.
  if (!requestedScene.empty()) {
    if (!SceneManager::Exists(requestedScene)) return;
    // A level or an arena asked for by name opens as the menus open it, an offline match of its own.
    if (CampaignBoxes::TryFindLevel(requestedScene)) return CampaignLevels::Play(requestedScene);
    const std::vector<std::string>& arenas = MapGroups::SoloMapSequence();
    if (const auto arena = std::ranges::find(arenas, requestedScene); arena != arenas.end()) {
      // An arena is opened by its place in the solo sequence, counted from 0: the third name gives
      // 2.
      return MenuExits::OpenArenaAt(static_cast<int>(arena - arenas.begin()));
    }
    // Neither a level nor an arena, so it is loaded plainly, without a match being set up here.
    SceneLoader::get_Instance()->LoadSceneAsync(requestedScene);
    return;
  }
  if (untrained) {
    // The training is an offline match, reached through the loading screen.
    CampaignLevels::Play(SceneNames::kTraining);
    return;
  }
  if (SceneManager::Exists(SceneNames::kMainMenu)) SceneLoader::get_Instance()->LoadSceneAsync(SceneNames::kMainMenu);
}

}  // namespace quenzo
