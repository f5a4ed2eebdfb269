/*
 * Turns awards of experience into stored levels and paid rewards, separately from showing them. An
 * award is capped, written to storage and, if it fills the level, followed by LevelUp, which moves
 * the level on, stores it and pays; the returned gain lets the display replay it later. Because
 * the experience is stored before the level, a level-up cut short can be recognised at start-up
 * and finished by InitializeRoutine. The static readers work from storage alone, and the level
 * tables at the end supply thresholds, health, tiers and rewards.
 */
#include "game/progression/levels/player_experience.h"

#include <algorithm>
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/base/content_node.h"
#include "engine/base/date_time.h"
#include "engine/base/guard.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/ui_tools.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/json/json.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/settings/rating_prompt_state.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/remote_settings.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/services/online_records.h"
#include "game/online/services/online_services.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/levels/experience_controller.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

constexpr char kSourceLogPrefix[] = "player.experienceLog.";
constexpr char kReachTimePrefix[] = "player.reachedAt.";
constexpr char kHintRequestKey[] = "tutorial.levelHintWanted";
constexpr char kHintDoneKey[] = "tutorial.levelHintShown";
constexpr char kTrainingLevelUpLoggedKey[] = "tutorial.firstLevelUp";
constexpr char kTrainingCompletedLoggedKey[] = "tutorial.completed";
constexpr char kTrainingDoneHint[] = "training_finished";
constexpr char kLevelTwoEgg[] = "egg_level_two";

constexpr int kFirstEggLevel = 2;
constexpr int kMilestoneLevel = 3;
constexpr int kTrainingDoneStep = 18;
constexpr float kHintDelay = 2.5f;
// An award that would cross two levels stops this far short of the second.
constexpr int kCapMargin = 5;

// The level is the index itself, as entry 0 of the table is only a placeholder.
int Threshold(int level) {
  return At(PlayerExperience::experienceThresholds(), level);
}

// Keeps count of where a level's experience came from, for profiles that carry such a log.
void LogSource(int level, int amount) {
  const std::string key = kSourceLogPrefix + std::to_string(level);
  // The key is never created here, so a profile without one is left without a log.
  if (!PlayerPrefs::HasKey(key) || MatchSceneInitializer::sceneKind == MatchSceneInitializer::sceneKindNone) return;
  Guard(nullptr, "the experience log", [&] {
    JsonValue log = Json::ParseOrNull(PlayerPrefs::GetString(key));
    // Text that does not parse to an object is replaced by an empty log, and counting starts
    // afresh.
    if (!log.IsObject()) log = JsonObject();
    JsonValue& entry = log[std::to_string(MatchSceneInitializer::sceneKind)];
    entry = int64_t{entry.ToInt()} + amount;
    PlayerPrefs::SetString(key, Json::Serialize(log));
  });
}

// Equips the named weapon only if nothing holds the slot and the player owns it; otherwise the
// loadout stays as it is. Categories count from 0 here but from 1 in weaponCategory, so category 2
// looks for 3.
void FillEmptySlot(ItemManager& items, int category, const std::string& prefabName) {
  const auto inSlot = [&](const ItemManager::Entry& entry) {
    return entry->get_Item()->weaponCategory == category + 1;
  };
  if (std::ranges::any_of(items.get_WeaponSlots(), inSlot)) return;
  for (const ItemManager::Entry& entry : items.get_OwnedWeapons()) {
    if (CommonUtils::GetCleanName(entry->weapon) != prefabName) continue;
    items.AddWeaponToLoadout(entry, true, false);
    return;
  }
}

// The tutorial ends with the first level gained in real matches.
void FinishTraining() {
  if (TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() != TrainingStep::FirstMatches)
    return;
  if (Storage::GetInt(kHintRequestKey) == 1) {
    Storage::SetInt(kHintDoneKey, 1);
    if (const auto hints = HintOverlay::get_Instance()) hints->Show(kTrainingDoneHint, kHintDelay);
  }
  // Moving the step on is what keeps later level-ups from running this again.
  TrainingState::set_TrainingStep(TrainingStep::Finished);
  AnalyticsEvents::LogProgressStep(kTrainingDoneStep);
  // One key guards both events, so they are sent together, once.
  if (!Storage::HasKey(kTrainingLevelUpLoggedKey)) {
    Storage::SetString(kTrainingLevelUpLoggedKey, "done");
    AnalyticsFacade::LogEventWithObject("tutorial_first_level_up", {});
    Storage::SetString(kTrainingCompletedLoggedKey, "done");
    AnalyticsFacade::LogEventWithObject("tutorial_completed", {});
  }
  if (!ItemManager::sharedManager) return;
  Guard(nullptr, "equipping the default weapons", [] {
    FillEmptySlot(*ItemManager::sharedManager, ItemCategory::kSpecial, FixedWeapons::DefaultSpecialName());
    FillEmptySlot(*ItemManager::sharedManager, ItemCategory::kHeavy,
                  ItemTagTable::PrefabName(ItemTagTable::kDefaultHeavy));
  });
}

void GiveFirstEgg() {
  Guard(nullptr, "the egg of level 2", [] {
    const auto eggs = EggsManager::get_Instance();
    eggs->AddEgg(eggs->FindDefinition(kLevelTwoEgg));
  });
}

void TellServer(int level) {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online) return;
  // Set before the upload is started, so that the new level is in place when it begins.
  online->snapshotLevel = level;
  online->StartProfileUpload(false);
  OnlineRecords::Instance->StartLevelReport();
}

}  // namespace

QUENZO_REGISTER(PlayerExperience);

void PlayerExperience::Describe(Schema<PlayerExperience>& schema) {
  schema.Field("gainSound", &PlayerExperience::gainSound)
      .Field("barSound", &PlayerExperience::barSound)
      .Field("levelUpSound", &PlayerExperience::levelUpSound)
      .Field("tierUpSound", &PlayerExperience::tierUpSound);
}

void PlayerExperience::Awake() {
  Instance = this;
  // The wait runs on the shared host, not among this component's own coroutines.
  CoroutineHost::get_Instance()->StartCoroutine(ReportLevelWhenReady());
}

Routine PlayerExperience::ReportLevelWhenReady() {
  // Without the wait for isInitialized, the default level 1 could be reported in place of the
  // stored one.
  co_await WaitUntil([this] { return isInitialized && AnalyticsFacade::get_SecondaryTracker(); });
  // Tiers count from 0 in the game and from 1 in the report, so tier 0 is sent as 1.
  AnalyticsEvents::LogLevelSnapshot(currentLevel, ExperienceController::GetCurrentTier() + 1);
}

Routine PlayerExperience::InitializeRoutine() {
  co_yield 0;
  Guard(this, "loading the player's level", [this] {
    // The flag of level 1 has to be in storage before the levels are read.
    EnsureFirstLevelReached();
    DontDestroyOnLoad(gameObject());
    LoadFromStorage();
    // StoreExperience writes the full total before LevelUp stores the new level. A run that ended
    // between the two leaves a total at or above the threshold, which is recognised here.
    if (HasFilledLevel()) FinishInterruptedLevelUp();
    SetLevelBarVisible(false);
  });
  isInitialized = true;
}

// Pays for the level that the stored total had already earned. The surplus is dropped, unlike in
// LevelUp: 130 held against a threshold of 100 leaves 0, not 30. The zero has to be set before
// StoreAndRewardLevel, which writes the field to storage.
void PlayerExperience::FinishInterruptedLevelUp() {
  experience = 0;
  SetCurrentLevel(currentLevel + 1);
  StoreAndRewardLevel();
  // GrantLevelReward has just cleared this flag.
  CurrencyShop::staticsReady = true;
  AnalyticsFacade::LogLevelReached(currentLevel);
}

void PlayerExperience::LoadFromStorage() {
  experience = Storage::GetInt(kExperienceKey);
  SetCurrentLevel(GetHighestReachedLevel());
}

void PlayerExperience::AddExperience(int amount) {
  if (currentLevel == kMaxLevel) return;
  // By the time the gain is shown, level and rewards are already stored, so the display has to
  // work from the values in the gain.
  ShowGain(StoreExperience(amount));
}

ExperienceGain PlayerExperience::StoreExperience(int amount) {
  if (currentLevel == kMaxLevel) return {currentLevel, experience, 0};
  // Taken before anything changes: the display needs the old standing, and CapAward measures from
  // the experience held now.
  const ExperienceGain gain{currentLevel, experience, CapAward(amount)};
  LogSource(currentLevel, gain.amount);
  set_Experience(experience + gain.amount);
  if (HasFilledLevel()) LevelUp();
  return gain;
}

void PlayerExperience::ShowGain(const ExperienceGain& gain) {
  if (SoundOptions::SoundEnabled) NGUITools::PlaySound(gainSound);
  if (const Ref<ExperienceController> display = ExperienceController::Instance) {
    display->AnimateExperienceGain(gain.levelBefore, gain.experienceBefore, gain.amount, barSound, levelUpSound,
                                   tierUpSound);
  }
}

// Limits an award so that it crosses one level at most. With thresholds of 100 and 150 and 40
// held, the second level is 100 + 150 - 40 = 210 away, so an award of 300 becomes 205. The total
// of 245 leaves 145 after the level-up, 5 short of the next. It reads the threshold of the level
// after this one, so it must not be called at the last level.
int PlayerExperience::CapAward(int amount) const {
  const int toSecondLevel = Threshold(currentLevel) + Threshold(currentLevel + 1) - experience;
  return amount >= toSecondLevel ? toSecondLevel - kCapMargin : amount;
}

// A total equal to the threshold fills the level. The last level never counts as filled, whatever
// its threshold.
bool PlayerExperience::HasFilledLevel() const {
  return currentLevel < kMaxLevel && experience >= Threshold(currentLevel);
}

// Moves up exactly one level, which is enough because CapAward never lets an award fill two. It
// expects a filled level, or the subtraction would leave negative experience.
void PlayerExperience::LevelUp() {
  const int left = currentLevel;
  const DateTime now = DateTime::UtcNow();
  PlayerPrefs::SetString(kReachTimePrefix + std::to_string(left + 1), now.ToString("s"));
  AnalyticsFacade::LogEventWithObject("level_completed", {{"level", std::to_string(left)}});
  AnalyticsFacade::LogValueEvent("level_value", {{"level", left}});

  // The surplus carries over: 130 against 100 leaves 30. It is taken off before the level changes,
  // so LevelChanged handlers see the new level with its own experience. Storage keeps the old
  // total until StoreAndRewardLevel.
  experience -= Threshold(left);
  SetCurrentLevel(left + 1);
  // An old request time makes the leaderboards refresh.
  PlayerPrefs::SetString(LeaderboardsController::get_RequestTimeKey(), now.AddHours(-2).ToString("s"));
  if (currentLevel == kMilestoneLevel) AnalyticsEvents::LogOnce("level_three");
  FinishTraining();
  if (currentLevel == kFirstEggLevel) GiveFirstEgg();

  StoreAndRewardLevel();
  ItemGrants::RunAndroidPrompt(fmt::format("level_{}", currentLevel));
  TellServer(currentLevel);
  AnalyticsFacade::LogLevelReached(currentLevel);
}

// Expects currentLevel and experience to hold the new standing already, as both are written from
// the fields.
void PlayerExperience::StoreAndRewardLevel() {
  // The level's flag goes first. If the reduced experience were written first and the run ended
  // there, the old level would remain with only the surplus, and the level gained would be lost.
  Storage::SetInt(LevelReachedKey(currentLevel), 1, true);
  Storage::SetInt(kExperienceKey, experience);
  CurrencyShop::EnsureCurrencyKeys();
  GrantLevelReward();
}

void PlayerExperience::GrantLevelReward() {
  const bool withBonus = currentLevel == PriceRules::Get().levelUpBonusLevel && RemoteSettings::LevelUpBonusEnabled;
  CurrencyShop::staticsReady = false;

  // Rewards are indexed by level minus one, so reaching level 4 pays entry 3.
  CurrencyShop::AddGems(At(gemRewards(), currentLevel - 1), false);
  if (withBonus) CurrencyShop::AddGems(RemoteSettings::LevelUpBonusGems, false);
  // Started once per currency, after the regular reward and the bonus have both been added.
  StartCoroutine(CurrencyShop::TellGemsGranted());

  CurrencyShop::AddCoins(At(coinRewards(), currentLevel - 1), false);
  if (withBonus) CurrencyShop::AddCoins(RemoteSettings::LevelUpBonusCoins, false);
  StartCoroutine(CurrencyShop::TellCoinsGranted());
}

void PlayerExperience::SetCurrentLevel(int level) {
  // The field holds the new level before the event is raised, so handlers can read it. Setting the
  // same level again raises nothing, and storage is left to the caller.
  const int previous = std::exchange(currentLevel, level);
  if (level > kMilestoneLevel) RatingPromptState::CheckEligibility();
  if (level != previous) LevelChanged.Raise();
}

// Stores the value at once but does not look for a filled level; StoreExperience does that
// afterwards.
void PlayerExperience::set_Experience(int value) {
  experience = value;
  Storage::SetInt(kExperienceKey, value);
  Log::Info("Experience: {}", value);
}

void PlayerExperience::SetLevelBarVisible(bool show) {
  // Remembered even when no controller exists, so the wish can be read later through
  // get_ShowLevelBar.
  showLevelBar = show;
  if (ExperienceController::Instance) ExperienceController::Instance->UpdateLevelBar(show);
}

void PlayerExperience::SetLevelBarVisibleIfPresent(bool show) {
  if (Instance) Instance->SetLevelBarVisible(show);
}

int PlayerExperience::GetMaxHealthGain() const {
  const std::vector<float>& health = maxHealthByLevel();
  if (currentLevel < 1 || currentLevel >= std::ssize(health)) return 0;
  // The fraction is cut off: from 9 to 10.5 health gives 1. Level 1 gives 0, as entries 0 and 1
  // are equal.
  return static_cast<int>(health[currentLevel] - health[currentLevel - 1]);
}

std::string PlayerExperience::LevelReachedKey(int level) {
  return fmt::format("player.reachedLevel.{}", level);
}

void PlayerExperience::EnsureFirstLevelReached() {
  static bool checked = false;
  // Marked as checked on the first call, so storage is asked only once per run.
  if (std::exchange(checked, true)) return;
  if (!Storage::HasKey(LevelReachedKey(1))) Storage::SetInt(LevelReachedKey(1), 1, true);
}

int PlayerExperience::GetHighestReachedLevel() {
  // A tracked read is enough to have a flag mirrored, so every one is read.
  int highest = 1;
  for (int level = 1; level <= kMaxLevel; ++level) {
    // The highest flag wins even across a gap: with 1, 2 and 4 set, the result is 4.
    if (Storage::GetInt(LevelReachedKey(level), true) == 1) highest = level;
  }
  return highest;
}

int PlayerExperience::GetStoredLevel() {
  EnsureFirstLevelReached();
  const int level = GetHighestReachedLevel();
  // With level 4 stored and 120 held against a threshold of 100, the answer is 5, the level that
  // FinishInterruptedLevelUp will set. Nothing is written here.
  return level < kMaxLevel && Storage::GetInt(kExperienceKey) >= Threshold(level) ? level + 1 : level;
}

void PlayerExperience::ReportLevelsSince(int level) {
  if (!Instance) {
    Log::Error("Levels cannot be reported before the player's level is loaded");
    return;
  }
  // The given level itself is not reported: from 3 with the player at 5, levels 4 and 5 are. A
  // level at or above the current one reports nothing.
  for (int reached = level + 1; reached <= Instance->currentLevel; ++reached) {
    AnalyticsFacade::LogLevelReached(reached);
  }
}

}  // namespace quenzo

namespace quenzo {

namespace {

constexpr char kTable[] = "tables/levels.yaml";

// With N levels in the file, experience and health get N + 1 entries, where entry L belongs to
// level L. Coins and gems hold level L at entry L - 1.
struct LevelTables {
  std::vector<int> experience;
  std::vector<float> health;
  std::vector<int> coins;
  std::vector<int> gems;
  std::vector<int> tierFirstLevels;
};

LevelTables ReadTables() {
  LevelTables tables{.experience = {0}, .health = {0}};
  const ContentNode file = ContentFiles::Load(kTable);
  for (const ContentNode& row : file.Require("levels").Items()) {
    tables.experience.push_back(row.Require("experience").As<int>());
    tables.health.push_back(row.Require("health").As<float>());
    tables.coins.push_back(row.Require("coins").As<int>());
    tables.gems.push_back(row.Require("gems").As<int>());
  }
  // Entry 0 copies level 1, so the subtraction in GetMaxHealthGain has a neighbour to use at level
  // 1.
  tables.health.front() = At(tables.health, 1);

  // Tier 0 begins at level 1, and each tier after it at a later level of the table.
  const ContentNode& tiers = file.Require("tiers");
  tables.tierFirstLevels = tiers.As<std::vector<int>>();
  const std::vector<int>& firstLevels = tables.tierFirstLevels;
  // The placeholder at entry 0 is not a level, hence the minus one.
  const int levelCount = static_cast<int>(tables.experience.size()) - 1;
  // The order of the tests matters: a wrong count ends the check before front and back are read.
  // The comparison accepts only strictly rising levels, so no tier can be empty.
  if (std::ssize(firstLevels) != PlayerExperience::kTierCount || firstLevels.front() != 1 ||
      !std::ranges::is_sorted(firstLevels, std::less_equal<>()) || firstLevels.back() > levelCount) {
    tiers.Fail(fmt::format("the tiers take {} first levels, from 1 up, each later than the one before and at most {}",
                           PlayerExperience::kTierCount, levelCount));
  }
  // Pads the rewards to the length of the experience list, so that every index SetLevelConfig can
  // use there exists here too.
  tables.coins.push_back(0);
  tables.gems.push_back(0);
  return tables;
}

LevelTables& Tables() {
  // Read on the first call and shared from then on, so a change made through one setter is seen by
  // all the getters.
  static LevelTables tables = ReadTables();
  return tables;
}

}  // namespace

const std::vector<int>& PlayerExperience::experienceThresholds() {
  return Tables().experience;
}

const std::vector<float>& PlayerExperience::maxHealthByLevel() {
  return Tables().health;
}

const std::vector<int>& PlayerExperience::tierFirstLevels() {
  return Tables().tierFirstLevels;
}

const std::vector<int>& PlayerExperience::coinRewards() {
  return Tables().coins;
}

const std::vector<int>& PlayerExperience::gemRewards() {
  return Tables().gems;
}

// Both lists have the same length, so a bad index fails on the coins before anything has changed.
void PlayerExperience::SetLevelRewards(int index, int coinReward, int gemReward) {
  At(Tables().coins, index) = coinReward;
  At(Tables().gems, index) = gemReward;
}

void PlayerExperience::SetLevelConfig(int index, int threshold, int coinReward, int gemReward) {
  At(Tables().experience, index) = threshold;
  SetLevelRewards(index, coinReward, gemReward);
}

void PlayerExperience::ResetTables() {
  // The file is read in full before the assignment, so an exception while reading leaves the
  // present tables as they were. The server's changes are discarded.
  Tables() = ReadTables();
}

}  // namespace quenzo
