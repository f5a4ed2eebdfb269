/*
 * Builds the quests at Awake by pairing each entry of the quest file with its stored record, then
 * reacts to their Changed events by updating the shown list, raising notices and reporting stages.
 * Records go back to storage through Save, which runs on pause and before a scene load. The runner
 * beside it steps jobs that last longer than one frame. The book owns the quests, while the shown
 * list holds plain pointers to them, so a quest must not be destroyed while it is still listed.
 */
#include "game/progression/quests/quest_book.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "engine/scene/resources.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/json/json.h"
#include "game/localization/localizer.h"
#include "game/menus/popups/popup_window.h"
#include "game/progression/quests/quest_kinds.h"
#include "game/progression/quests/quest_row.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(QuestBook);

namespace {

// The enum's numeric order is the first sort key of the quest list, so reordering the enumerators
// would reorder the list.
int DisplayRank(const Quest* quest) {
  return static_cast<int>(quest->get_DisplayMode());
}

// Decides from the quest's present progress, so the answer can turn true while the game runs;
// OnQuestChanged relies on that to add quests later. A quest of mode None never passes.
bool PassesShowFilter(const Quest& quest) {
  switch (quest.get_DisplayMode()) {
    case QuestDisplayMode::Always:
      return true;
    case QuestDisplayMode::AfterStage:
      return quest.get_Stage() > 0;
    case QuestDisplayMode::AfterCount:
      return quest.get_Count() > 0;
    default:
      return false;
  }
}

}  // namespace

// Null and already registered routines are ignored, so a routine cannot be stepped twice in one
// pass.
void QuestRoutineRunner::Register(const std::shared_ptr<QuestRoutine>& routine) {
  if (!routine || std::find(running.begin(), running.end(), routine) != running.end()) return;
  running.push_back(routine);
}

void QuestRoutineRunner::Unregister(const std::shared_ptr<QuestRoutine>& routine) {
  const auto found = std::find(running.begin(), running.end(), routine);
  if (found != running.end()) running.erase(found);
}

void QuestRoutineRunner::Tick() {
  const size_t count = running.size();
  // A routine may unregister others while it runs, so each pass works on its own copy.
  const std::vector<std::shared_ptr<QuestRoutine>> pass(running.begin(), running.begin() + count);
  for (const auto& routine : pass) {
    // Ended routines are only collected here and taken out after the loop.
    if (!routine->MoveNext()) finished.push_back(routine);
  }
  if (finished.empty()) return;
  for (const auto& routine : finished)
    Unregister(routine);
  finished.clear();
}

// Runs in a fixed order: read the definitions, build and subscribe the quests, then fill the shown
// list and mark the book as loaded. Without the quest file it stops early and isLoaded stays
// false.
void QuestBook::Awake() {
  MakePersistent();
  quests.clear();
  const Ref<TextAsset> file = Resources::Load<TextAsset>(kQuestFile);
  if (!file) {
    Log::Error("The quest file is missing");
    return;
  }
  const std::vector<QuestDefinition> definitions = QuestDefinition::ParseAll(file->text);
  const std::vector<QuestRecordPtr> stored = LoadStoredRecords();
  for (const QuestDefinition& definition : definitions) {
    if (!definition.Targets) {
      // A quest without targets could never count; its entry is left out.
      Log::Error("The quest {} has no readable targets", definition.Id);
      continue;
    }
    // Null records are skipped, and if two stored records share an id the first one wins. A quest
    // with no stored record starts on a fresh one, so every quest built here is given a record.
    const auto found = std::find_if(stored.begin(), stored.end(),
                                    [&](const QuestRecordPtr& r) { return r && r->id == definition.Id; });
    QuestRecordPtr record = found != stored.end() ? *found : std::make_shared<QuestProgressRecord>(definition.Id);
    std::unique_ptr<Quest> quest = CreateQuest(definition, std::move(record));
    if (!quest) continue;
    // The raw pointer stays valid after the move, because the vector holds unique pointers and
    // moving those does not move the quest itself.
    Quest* added = quest.get();
    quests.push_back(std::move(quest));
    // Subscribed only after construction and after the quest is in the list: OnQuestChanged
    // rejects quests it cannot find there, and progress made inside a constructor raises no
    // notice.
    added->Changed.Add(this, [this, added](bool, bool stageChanged) { OnQuestChanged(added, stageChanged); });
  }
  // Filled from scratch once all quests exist, so progress that constructors have already made is
  // taken into account by the filter.
  shown.Clear();
  shown.AddRange(GetShownInOrder());
  isLoaded = true;
  // Removing before adding keeps a single subscription even if this runs again, so a scene load
  // saves once.
  SceneLoader::get_Instance()->BeforeLoad.Remove(this, &QuestBook::OnBeforeSceneLoad);
  SceneLoader::get_Instance()->BeforeLoad.Add(this, &QuestBook::OnBeforeSceneLoad);
}

void QuestBook::OnDestroy() {
  // Asks whether the loader still exists first, as it may already be gone when the game shuts
  // down.
  if (SceneLoader::get_HasInstance()) SceneLoader::get_Instance()->BeforeLoad.RemoveAll(this);
  for (const auto& quest : quests) {
    // The book stops listening before Dispose, so nothing a quest does while leaving its sources
    // can call back into the book.
    quest->Changed.RemoveAll(this);
    quest->Dispose();
  }
}

std::vector<QuestRecordPtr> QuestBook::LoadStoredRecords() {
  return QuestProgressRecord::ParseArray(Storage::GetString(kProgressKey));
}

// Maps the kind to its class and hands the record over to it. Awake skips a null result, so one
// bad entry does not stop the others from loading. A new kind needs a case here as well as its
// enumerator.
std::unique_ptr<Quest> QuestBook::CreateQuest(const QuestDefinition& definition, QuestRecordPtr record) {
  switch (definition.Kind) {
    case QuestKind::None:
      Log::Error("A quest of the quest file has no kind");
      return nullptr;
    case QuestKind::EnemyKill:
      return std::make_unique<EnemyKillQuest>(definition, std::move(record));
    case QuestKind::OpponentKill:
      return std::make_unique<OpponentKillQuest>(definition, std::move(record));
    case QuestKind::CategoryKill:
      return std::make_unique<CategoryKillQuest>(definition, std::move(record));
    case QuestKind::HeadShotKill:
      return std::make_unique<HeadShotKillQuest>(definition, std::move(record));
    case QuestKind::MatchWin:
      return std::make_unique<MatchWinQuest>(definition, std::move(record));
    case QuestKind::ModeWin:
      return std::make_unique<ModeWinQuest>(definition, std::move(record));
    case QuestKind::LobbyVisit:
      return std::make_unique<LobbyVisitQuest>(definition, std::move(record));
    case QuestKind::Jump:
      return std::make_unique<JumpQuest>(definition, std::move(record));
    case QuestKind::CloakedVictimKill:
      return std::make_unique<CloakedVictimKillQuest>(definition, std::move(record));
    case QuestKind::SpecialKill:
      return std::make_unique<SpecialKillQuest>(definition, std::move(record));
    case QuestKind::JetpackKill:
      return std::make_unique<JetpackKillQuest>(definition, std::move(record));
    case QuestKind::StoredGain:
      return std::make_unique<StoredGainQuest>(definition, std::move(record));
    case QuestKind::StoredLevel:
      return std::make_unique<StoredLevelQuest>(definition, std::move(record));
    case QuestKind::PlayerId:
      return std::make_unique<PlayerIdQuest>(definition, std::move(record));
    case QuestKind::Rank:
      return std::make_unique<RankQuest>(definition, std::move(record));
    case QuestKind::StoredValue:
      return std::make_unique<StoredValueQuest>(definition, std::move(record));
    case QuestKind::CampaignLists:
      return std::make_unique<CampaignListsQuest>(definition, std::move(record));
    case QuestKind::AllCategoriesKill:
      return std::make_unique<AllCategoriesKillQuest>(definition, std::move(record));
    case QuestKind::LowHealthKill:
      return std::make_unique<LowHealthKillQuest>(definition, std::move(record));
    case QuestKind::Wave:
      return std::make_unique<WaveQuest>(definition, std::move(record));
    case QuestKind::PlayTime:
      return std::make_unique<PlayTimeQuest>(definition, std::move(record));
    case QuestKind::StateKills:
      return std::make_unique<StateKillsQuest>(definition, std::move(record));
    case QuestKind::PlayerMeasure:
      return std::make_unique<PlayerMeasureQuest>(definition, std::move(record));
    case QuestKind::CategoryState:
      return std::make_unique<CategoryStateQuest>(definition, std::move(record));
    case QuestKind::ReturnAfterDays:
      return std::make_unique<ReturnAfterDaysQuest>(definition, std::move(record));
    case QuestKind::CollectionCount:
      return std::make_unique<CollectionCountQuest>(definition, std::move(record));
    case QuestKind::ListsLoaded:
      return std::make_unique<ListsLoadedQuest>(definition, std::move(record));
    case QuestKind::AllUpgradeKinds:
      return std::make_unique<AllUpgradeKindsQuest>(definition, std::move(record));
    case QuestKind::Respawn:
      return std::make_unique<RespawnQuest>(definition, std::move(record));
    case QuestKind::PetHatch:
      return std::make_unique<PetHatchQuest>(definition, std::move(record));
    case QuestKind::MountBreak:
      return std::make_unique<MountBreakQuest>(definition, std::move(record));
    case QuestKind::StoredCounter:
      return std::make_unique<StoredCounterQuest>(definition, std::move(record));
  }
  // Every named kind returns above, so only a value outside the enumerators gets here.
  Log::Error("The quest kind {} has no class", EnumName(definition.Kind));
  return nullptr;
}

std::vector<Quest*> QuestBook::GetShownInOrder() const {
  std::vector<Quest*> result;
  for (const auto& quest : quests) {
    if (PassesShowFilter(*quest)) result.push_back(quest.get());
  }
  // Display mode outweighs the file's order: an Always quest with order 9 comes before an
  // AfterCount quest with order 1. The id settles ties, which keeps the list the same from run to
  // run.
  std::stable_sort(result.begin(), result.end(), [](const Quest* a, const Quest* b) {
    if (DisplayRank(a) != DisplayRank(b)) return DisplayRank(a) < DisplayRank(b);
    if (a->get_Definition().Order != b->get_Definition().Order)
      return a->get_Definition().Order < b->get_Definition().Order;
    return a->get_Id() < b->get_Id();
  });
  return result;
}

// Handles two cases. A stage change lists the quest if needed, shows a notice and reports the
// stage; a plain count change can only bring a quest into the list for the first time.
void QuestBook::OnQuestChanged(Quest* quest, bool stageChanged) {
  const bool known = std::any_of(quests.begin(), quests.end(), [quest](const auto& q) { return q.get() == quest; });
  if (!known) {
    Log::Error("The quest {} is not in the quest book", quest ? quest->get_Id() : 0);
    return;
  }
  const QuestDefinition& definition = quest->get_Definition();
  if (stageChanged) {
    // Added at the end rather than at its sorted place; GetShownInOrder gives the sorted order.
    if (shown.IndexOf(quest) < 0) shown.Add(quest);
    PopupWindow::ShowNoticeWithDetail(Localizer::Get(definition.TitleTerm), Localizer::Get(definition.DescriptionTerm),
                                      definition.SpriteName);
    QuestAnalytics::LogStageReached(quest->get_Id(), quest->get_Stage());
    return;
  }
  // Most count changes end here, because the quest is already listed. AfterStage quests wait for
  // the stage branch above.
  if (quest->get_Count() <= 0 || shown.IndexOf(quest) >= 0 || quest->get_DisplayMode() == QuestDisplayMode::AfterStage)
    return;
  const std::vector<Quest*> ordered = GetShownInOrder();
  const auto found = std::find(ordered.begin(), ordered.end(), quest);
  // A quest of mode None passes the checks above but is absent from the filtered list, so it is
  // never inserted here.
  if (found == ordered.end()) return;
  // The sorted place, kept within the list as it stands.
  shown.Insert(std::min(static_cast<int>(found - ordered.begin()), shown.size()), quest);
}

// Hands the record to the first quest with the same id; a record whose id matches no quest is
// dropped without a log.
void QuestBook::ApplyRecord(const QuestRecordPtr& record) {
  if (!record) return;
  for (const auto& quest : quests) {
    if (quest->get_Id() == record->id) {
      quest->ApplyRecord(record);
      return;
    }
  }
}

// Writes the whole list under the key that LoadStoredRecords reads, so ToDictionary and ParseArray
// must agree on the form. Each quest must hold a record, since the pointer is used unchecked.
void QuestBook::Save() {
  JsonList list;
  for (const auto& quest : quests)
    list.emplace_back(quest->GetRecord()->ToDictionary());
  Storage::SetString(kProgressKey, Json::Serialize(JsonValue(std::move(list))));
}

void QuestBook::OnApplicationPause(bool paused) {
  // Saves only when the game goes into the background, not when it comes back.
  if (paused) Save();
}

void QuestBook::OnBeforeSceneLoad(const SceneLoadArgs&) {
  Save();
}

// Joins quest and stage into one parameter value: quest 12 reaching stage 2 is sent as 12_2. A
// stage outside 1 to 3 is logged and not sent.
void QuestAnalytics::LogStageReached(int questId, int stage) {
  if (stage < 1 || stage > 3) {
    Log::Error("A quest stage of {} is not reported", stage);
    return;
  }
  // A failed report is only logged, so it cannot break the progress handling that called it.
  try {
    JsonObject parameters;
    parameters.emplace(kParameterKey, fmt::format("{}_{}", questId, stage));
    AnalyticsFacade::LogEvent(kEventName, parameters);
  } catch (const std::exception& error) {
    Log::Error("The quest stage could not be reported: {}", error.what());
  }
}

}  // namespace quenzo
