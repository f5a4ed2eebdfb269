/*
 * Judges a finished run and shows the verdict on the results screen. EvaluateCampaign works out
 * the next level, the stars and the rewards into the screen's outcome, stores a won level, syncs
 * it and checks the box for share offers. ShowFailure or ShowSuccess then sets the widgets from
 * that outcome and from the static state of the level, so the evaluation has to come first. The
 * outcome's failed flag must be set before either step. Arena runs use only the experience helpers
 * and the two show methods.
 */
#include "game/menus/results/level_evaluation.h"

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/platform_info.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/localization/localizer.h"
#include "game/match/state/match_scores.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/results/follow_up_offers.h"
#include "game/menus/results/level_outcome.h"
#include "game/menus/results/screen_controller.h"
#include "game/menus/results/star_animation.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/quests/quest_progress_sync.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/busy_overlay.h"
#include "game/storage/cloud/campaign_progress_sync.h"
#include "game/storage/cloud/cloud_record_sync.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {
namespace {

constexpr char kBoxOneFinale[] = "Manor";
constexpr char kBoxTwoFinalePrefix[] = "Roof";  // Rooftops, in either of its forms.
constexpr char kBoxThreeFinale[] = "Mothership";
constexpr char kDefaultTitle[] = "Campaign level";
constexpr char kFinaleTitle[] = "The Mothership";
// Titles may hold a line break; GetLevelTitle turns it into a space so that the title fits on one
// line.
constexpr char kTitleSpace[] = "\n";
constexpr char kLevelEvent[] = "Campaign level";
constexpr char kLevelEventFormat[] = "{} {}";
constexpr const char* kFinaleKinds[] = {"Box 1 complete", "Box 2 complete", "Box 3 complete"};
constexpr char kClockBeatenTerm[] = "results.condition.quickTime";
constexpr char kClockMissedTerm[] = "results.condition.slowTime";

// "2:05": the whole seconds of a time, as a clock shows them.
std::string MinutesAndSeconds(float seconds) {
  // The fraction is cut off, not rounded, and a negative time counts as zero: 59.9 gives "0:59"
  // and -3 gives "0:00".
  const int whole = std::max(0, static_cast<int>(seconds));
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

// A missing experience object counts as not at the top, so GetArenaExperience still works out a
// reward then.
bool IsAtTopLevel(const Ref<PlayerExperience>& experience) {
  return experience && experience->get_CurrentLevel() >= PlayerExperience::kMaxLevel;
}

// The arena's scores are a hundredth as high in the editor.
int ArenaScoreDivisor() {
  return Application::isEditor() ? 100 : 1;
}

const CampaignBox* FindBoxOfRun() {
  return CampaignBoxes::FindBox(CampaignLevelState::currentBoxName);
}

}  // namespace

QUENZO_REGISTER(LevelEvaluation);

void LevelEvaluation::Describe(Schema<LevelEvaluation>& schema) {
  schema.Required("screen", &LevelEvaluation::screen)
      .Field("linkedOnlyObject", &LevelEvaluation::linkedOnlyObject)
      .Field("successOnlyObject", &LevelEvaluation::successOnlyObject)
      .Field("failureOnlyObject", &LevelEvaluation::failureOnlyObject)
      .Field("modeObjects", &LevelEvaluation::modeObjects)
      .Field("titleLabel", &LevelEvaluation::titleLabel)
      .Field("clockLabel", &LevelEvaluation::clockLabel)
      .Field("bestCaption", &LevelEvaluation::bestCaption)
      .Field("bestStars", &LevelEvaluation::bestStars);
}

// Finishing is worth one star and each condition adds another, so the result is 1 to 3. A slow run
// without damage gets 1 + 1 + 0 = 2.
int LevelEvaluation::CountStars() {
  return 1 + (CampaignLevelState::noDamageStar ? 1 : 0) + (CampaignLevelState::inTimeStar ? 1 : 0);
}

// The highest star count that still pays at the chosen enemy strength: choice 0 gives 1, choice 2
// gives 3. It limits only the improved flag, not the stars that are stored.
int LevelEvaluation::GetStarCap() {
  return OfflinePlay::EnemyStrengthChoice + 1;
}

bool LevelEvaluation::IsBoxOneFinale() {
  return CampaignLevelState::currentLevelName == kBoxOneFinale;
}

bool LevelEvaluation::IsBoxTwoFinale() {
  return CampaignLevelState::currentLevelName.starts_with(kBoxTwoFinalePrefix);
}

bool LevelEvaluation::IsBoxThreeFinale() {
  return CampaignLevelState::currentLevelName == kBoxThreeFinale;
}

// Goes by the level's name alone and not by the box of the run; a level that ends no box pays 0.
// The positions 0, 1 and 2 tie the finales to the order of CampaignBoxes::All(), and
// GetBoxCompletionGems relies on the same order.
int LevelEvaluation::GetBoxCompletionCoins() {
  const auto& boxes = CampaignBoxes::All();
  if (IsBoxOneFinale()) return boxes.at(0).completionCoins;
  if (IsBoxTwoFinale()) return boxes.at(1).completionCoins;
  if (IsBoxThreeFinale()) return boxes.at(2).completionCoins;
  return 0;
}

int LevelEvaluation::GetBoxCompletionGems() {
  const auto& boxes = CampaignBoxes::All();
  if (IsBoxOneFinale()) return boxes.at(0).completionGems;
  if (IsBoxTwoFinale()) return boxes.at(1).completionGems;
  if (IsBoxThreeFinale()) return boxes.at(2).completionGems;
  return 0;
}

int LevelEvaluation::GetArenaExperience(int score) {
  if (IsAtTopLevel(PlayerExperience::Instance)) return 0;
  return PriceRules::Get().ArenaExperience(score, ArenaScoreDivisor());
}

// Divided by the same number that GetArenaExperience hands to the price rules, so the hint and the
// reward agree in the editor too. A first score of 5000 would read as 50 there.
int LevelEvaluation::GetArenaExperienceThreshold() {
  return PriceRules::Get().arenaExperienceScores.at(0) / ArenaScoreDivisor();
}

// Pays only when the level reaches three stars for the first time: going from 2 to 3, or from 0 to
// 3, pays, and 3 to 3 does not. Unlike the arena's reward, a missing experience object means none.
int LevelEvaluation::ThreeStarExperience(int stars, int previousStars) {
  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  const bool earned =
      stars == 3 && previousStars <= 2 && experience && experience->get_CurrentLevel() < PlayerExperience::kMaxLevel;
  return earned ? PriceRules::Get().threeStarExperience : 0;
}

// Also hands back the level through the parameter, which is null if no box lists the current name;
// callers must test it. The lookup comes before the finale's early return, so level is set on that
// path as well.
std::string LevelEvaluation::GetLevelTitle(const CampaignLevel*& level) {
  level = CampaignBoxes::TryFindLevel(CampaignLevelState::currentLevelName);
  if (IsBoxThreeFinale()) return kFinaleTitle;
  if (!level || level->titleTerm.empty()) return kDefaultTitle;
  std::string title = Localizer::GetWithFallback(level->titleTerm);
  if (title.empty()) return kDefaultTitle;
  return Text::Replace(title, kTitleSpace, " ");
}

void LevelEvaluation::EvaluateCampaign() {
  LevelOutcome& outcome = screen->outcome;
  const CampaignBox* box = FindBoxOfRun();
  const std::string& levelName = CampaignLevelState::currentLevelName;
  // Without a box there is no next level to offer. Marking the level as the last makes the next
  // button lead to the choice of boxes, and further down nothing is recorded.
  if (!box) {
    Log::Error("The finished level {} is in no campaign box", levelName);
    outcome.lastLevelOfBox = true;
    outcome.nextLevelName = SceneLoader::get_ActiveSceneName();
  } else {
    const auto found = std::ranges::find(box->levels, levelName, &CampaignLevel::name);
    if (found != box->levels.end()) {
      const size_t index = static_cast<size_t>(found - box->levels.begin());
      // In a box of five levels, index 4 is the last and gets itself as the next level, which
      // keeps the index inside the list; index 1 leads to index 2.
      outcome.lastLevelOfBox = index + 1 == box->levels.size();
      outcome.nextLevelName = box->levels[outcome.lastLevelOfBox ? index : index + 1].name;
    } else {
      // A level that its box does not list sends the player to the start of the box.
      outcome.lastLevelOfBox = false;
      outcome.nextLevelName = box->levels.front().name;
    }
  }
  if (titleLabel) {
    const CampaignLevel* level = nullptr;
    const std::string title = GetLevelTitle(level);
    // The number stands in front only if the level is known and has one.
    titleLabel->set_text(!level || level->numberText.empty() ? title : fmt::format("{}  {}", level->numberText, title));
  }
  outcome.previousStars = 0;
  outcome.stars = CountStars();
  // A defeat ends here: the title and the next level are set, but no trial is counted down and
  // nothing is stored, synced or checked for offers.
  if (outcome.failed) return;

  if (WeaponTrials::Instance) WeaponTrials::Instance->CountDownTrialItems();
  if (box) {
    auto& table = SavedStatsTable::table();
    // A box that has no table yet gets one, rather than leaving the run unrecorded.
    if (!table.contains(box->name)) table[box->name] = {};
    auto& levels = table.at(box->name);
    // Must be asked before anything is written: indexing with the name would create the entry, and
    // a first completion could no longer be told from a repeat.
    if (levels.contains(levelName)) {
      outcome.previousStars = levels.at(levelName);
      // A worse run never lowers the record: with 3 stored, a run of 1 leaves 3. The old value is
      // kept in previousStars first, because the rewards compare against it.
      levels[levelName] = std::max(outcome.previousStars, outcome.stars);
      SavedStatsTable::Save();
    } else {
      outcome.firstCompletion = true;
      // Paid with the first completion of the box's last level, so a repeat earns no bonus.
      if (outcome.lastLevelOfBox) outcome.boxExperienceBonus = box->experienceBonus;
      levels[levelName] = outcome.stars;
      SavedStatsTable::Save();
      // Runs after the save and catches its own failures, so trouble with analytics can neither
      // lose the result nor stop the sync and the checks that follow.
      try {
        const CampaignLevel* level = nullptr;
        const std::string title = GetLevelTitle(level);
        std::string kind;
        if (outcome.lastLevelOfBox)
          kind = IsBoxOneFinale() ? kFinaleKinds[0] : IsBoxTwoFinale() ? kFinaleKinds[1] : kFinaleKinds[2];
        AnalyticsEvents::LogScreenEvent(title, outcome.lastLevelOfBox ? std::optional(kind) : std::nullopt);
        AnalyticsFacade::LogValueEvent(
            kLevelEvent, JsonObject{{"title", title}, {"level", fmt::format(kLevelEventFormat, kind, title)}});
      } catch (const std::exception& error) {
        Log::Error("The level's analytics failed: {}", error.what());
      }
    }
    SavedStatsTable::UpdateProgress();
  }
  // The order matters. The rounds are noted before SyncProgress loads the items again, and
  // CheckBox comes after the sync so that it sees the stars the sync has left in the table.
  SnapshotAmmo();
  SyncProgress();
  CheckBox();
  // The old record must lie below both the new stars and the cap. With a cap of 2, going from 1 to
  // 3 counts, but from 2 to 3 does not, although the 3 is stored.
  outcome.improved = outcome.previousStars < outcome.stars && outcome.previousStars < GetStarCap();
  outcome.boxCompletedNow = outcome.lastLevelOfBox && outcome.firstCompletion;
}

// Keyed by the weapon's clean name and not by its entry, so that the rounds can still be matched
// after the items have been loaded again.
void LevelEvaluation::SnapshotAmmo() {
  ammoSnapshot.clear();
  if (!ItemManager::sharedManager) return;
  for (const ItemManager::Entry& entry : ItemManager::sharedManager->get_OwnedWeapons()) {
    if (!entry) continue;
    const std::string name = CommonUtils::GetCleanName(entry->weapon);
    // Two weapons of one name keep the first's rounds.
    if (!ammoSnapshot.contains(name)) ammoSnapshot[name] = {entry->get_ClipAmmo(), entry->get_ReserveAmmo()};
  }
}

// A weapon that is gone is skipped, and one that came with the sync keeps the rounds it was loaded
// with. Of two weapons with one name the first found gets the rounds, as in the snapshot.
void LevelEvaluation::RestoreAmmo() {
  if (!ItemManager::sharedManager) return;
  auto& weapons = ItemManager::sharedManager->get_OwnedWeapons();
  for (const auto& [name, rounds] : ammoSnapshot) {
    const auto found = std::ranges::find_if(weapons, [&](const ItemManager::Entry& entry) {
      return entry && CommonUtils::GetCleanName(entry->weapon) == name;
    });
    if (found == weapons.end()) continue;
    (*found)->set_ClipAmmo(rounds.first);
    (*found)->set_ReserveAmmo(rounds.second);
  }
}

void LevelEvaluation::SyncProgress() {
  // The other platforms leave here, so their items are not loaded again and the snapshot is not
  // used.
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos) return;
  CloudRecordSync::SyncOnIos();
  if (ItemManager::sharedManager) {
    ItemManager::sharedManager->LoadItemsNow(ItemManager::sharedManager->get_CurrentKeyId());
  }
  CampaignProgressSync::Sync();
  // Has to follow LoadItemsNow, which would otherwise leave the weapons with their loaded rounds
  // instead of those left from the run.
  RestoreAmmo();
  QuestProgressSync::get_Instance().Sync();
}

void LevelEvaluation::CheckBox() {
  const CampaignBox* box = FindBoxOfRun();
  if (!box) return;
  try {
    if (!FollowUpOffers::WasBoxStarsShared()) {
      int sum = 0;
      for (const auto& [level, count] : SavedStatsTable::table().at(box->name))
        sum += count;
      // Three stars for each level: a box of five needs 15. As no run gives more than three, the
      // sum is reached only if every level has all of its stars.
      screen->outcome.allStarsInBox = sum == 3 * static_cast<int>(box->levels.size());
    }
    if (!FollowUpOffers::WasBoxLevelsShared()) {
      const auto coins = StoredJsonLists::Load(CampaignBonus::Coin);
      const auto gems = StoredJsonLists::Load(CampaignBonus::Gem);
      // Each level must be in both lists; one with its coin found but not its gem keeps the flag
      // down.
      screen->outcome.allLevelsListed = std::ranges::all_of(box->levels, [&](const CampaignLevel& level) {
        return std::ranges::count(coins, level.name) > 0 && std::ranges::count(gems, level.name) > 0;
      });
    }
  } catch (const std::exception& error) {
    // A box without a stored table makes at() throw and ends up here, with the rest of the checks
    // passed over.
    Log::Error("The box checks failed: {}", error.what());
  }
}

void LevelEvaluation::ShowFailure() {
  if (successOnlyObject) successOnlyObject->SetActive(false);
  // Of the four buttons, 2 is next, which a defeat does not offer, and 3 is retry.
  screen->actionButtons.at(2)->SetActive(false);
  if (screen->stars->starLineTemplate) screen->stars->starLineTemplate->SetActive(false);
  if (!ScreenController::IsArena() && failureOnlyObject) failureOnlyObject->SetActive(true);
  if (!ScreenController::IsArena()) ShowStoredBest();
  for (const Ref<GameObject>& object : modeObjects)
    object->SetActive(ScreenController::IsArena());
  if (!ScreenController::IsArena()) {
    const Ref<Transform> first = screen->actionButtons.at(0)->transform();
    const Ref<Transform> second = screen->actionButtons.at(1)->transform();
    // Half the gap between the first two buttons, by which the row shifts. With the buttons at 0
    // and 2, half is 1: the first goes to 1, the second to 3 and retry to 5.
    const float half = (second->position().x - first->position().x) / 2;
    // Placed from the second button before that one moves, whereas retry below needs its new
    // position. The shift starts from the current positions, so a second call would move the row
    // again.
    first->set_position(second->position() - Vector3{half, 0, 0});
    second->set_position(second->position() + Vector3{half, 0, 0});
    // With the next button gone, retry closes the row at the same spacing, so the three stand evenly about the
    // middle one.
    const Ref<Transform> last = screen->actionButtons.at(3)->transform();
    last->set_position(Vector3{second->position().x + 2 * half, last->position().y, last->position().z});
  }
  screen->actionButtons.at(0)->SetActive(!ScreenController::IsArena());
  // EvaluateCampaign raises no share flag after a defeat, but the loop can still bring up the
  // premium window.
  if (!ScreenController::IsArena()) screen->offers->Begin();
}

// A defeat stores nothing; it shows what the level was won with before, if it was.
void LevelEvaluation::ShowStoredBest() {
  // Empty means never won, which picks another caption and leaves all stars empty.
  std::optional<int> best;
  if (const CampaignBox* box = FindBoxOfRun()) {
    const auto& table = SavedStatsTable::table();
    const std::string& level = CampaignLevelState::currentLevelName;
    if (table.contains(box->name) && table.at(box->name).contains(level)) best = table.at(box->name).at(level);
  }
  if (bestCaption) bestCaption->set_text(Localizer::Get(best ? "results.yourBest" : "results.notYetWon"));
  for (size_t star = 0; star < bestStars.size(); ++star) {
    if (bestStars[star])
      bestStars[star]->set_spriteName(best && static_cast<int>(star) < *best ? "star" : "star_empty");
  }
}

void LevelEvaluation::ShowSuccess() {
  const Ref<PremiumAccount> premium = PremiumAccount::get_Instance();
  // This object follows the premium account: it shows only while one exists and is active.
  if (linkedOnlyObject) linkedOnlyObject->SetActive(premium && premium->get_IsActive());
  if (!ScreenController::IsArena() && successOnlyObject) successOnlyObject->SetActive(true);
  if (failureOnlyObject) failureOnlyObject->SetActive(false);
  const CampaignLevel* level = CampaignBoxes::TryFindLevel(CampaignLevelState::currentLevelName);
  // A level that no box lists has no time limit to compare with, so the label keeps its text.
  if (!ScreenController::IsArena() && clockLabel && level) {
    const std::string took = MinutesAndSeconds(CampaignLevelState::levelSeconds);
    const std::string clock = MinutesAndSeconds(level->threshold);
    // The wording follows the star already decided, not the two clocks. A run of 125.4 seconds
    // against a limit of 125 shows 2:05 twice, and only the star tells whether it was in time.
    const char* term = CampaignLevelState::inTimeStar ? kClockBeatenTerm : kClockMissedTerm;
    clockLabel->set_text(fmt::format(fmt::runtime(Localizer::Get(term)), took, clock));
  }
  for (const Ref<GameObject>& object : modeObjects)
    object->SetActive(ScreenController::IsArena());
  // Raised only for a gain in stars; a run that just equals the record leaves the listeners alone.
  if (screen->outcome.previousStars < screen->outcome.stars) StoredJsonLists::Changed.Raise(0, 2);
}

}  // namespace quenzo
