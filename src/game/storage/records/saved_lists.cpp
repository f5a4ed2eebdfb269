/*
 * Keeps one quest tracker in step with the key-value store and the game server. StartService loads
 * the saved tracker and starts RefreshLoop, which regularly runs RefreshRoutine to compare the
 * server's configuration and day with the tracker's and to update or replace it. CheckLoop runs
 * CheckRoutine in the same way until the chain list has been taken in. Coroutines are stopped
 * before they are started again, so that two of a kind do not work on the tracker at once. The
 * enabled flag can change while a routine waits, which is why it is tested in many places.
 */
#include "game/storage/records/saved_lists.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/version.h"
#include "engine/device/player_prefs.h"
#include "game/core/json/json.h"
#include "game/core/util/game_util.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/online/web/server_urls.h"
#include "game/progression/daily/daily_quest_builder.h"
#include "game/progression/daily/quest_progress_tracker.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"
#include "game/storage/records/progress_memento_store.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

// The one slot for the instance. Code that must not create the object reads this instead of
// calling get_Instance.
Ref<SavedLists>& Instance() {
  static Ref<SavedLists> instance;
  return instance;
}

// Unreadable text becomes a default Version instead of an error, so one odd member name does not
// stop LoadTracker.
Version ParseVersion(const std::string& text) {
  const std::optional<Version> version = Version::TryParse(text);
  return version ? *version : Version();
}

const JsonValue* Member(const JsonValue& object, const char* key) {
  return object.Find(key);
}

}  // namespace

QUENZO_REGISTER(SavedLists);

void SavedLists::Describe(Schema<SavedLists>&) {}

void SavedLists::Initialize() {
  get_Instance();
}

// Looks in the slot, then in the scene, and only then creates an object. Either way the object is
// made to outlive scene changes.
Ref<SavedLists> SavedLists::get_Instance() {
  Ref<SavedLists>& instance = Instance();
  if (instance) return instance;
  if (const Ref<SavedLists> found = FindObjectOfType<SavedLists>()) {
    DontDestroyOnLoad(found->gameObject());
    instance = found;
    return instance;
  }
  const Ref<GameObject> object = GameObject::Create(kObjectName);
  DontDestroyOnLoad(object);
  instance = object->AddComponent<SavedLists>();
  instance->enabled = PlayerPrefs::GetInt(kEnabledKey, 1) != 0;
  return instance;
}

// Version 3 gives "3.28". The format number is part of the id, so raising it makes a saved
// tracker's id differ from the server's and RefreshRoutine replaces that tracker.
std::string SavedLists::FormatConfigurationId(int version) {
  return fmt::format("{}.{}", version, kConfigurationFormatNumber);
}

void SavedLists::set_Enabled(bool enable) {
  // The choice is stored even when it changes nothing; the rest, including ListChanged, runs only
  // on a real switch.
  PlayerPrefs::SetInt(kEnabledKey, enable ? 1 : 0);
  if (enable == enabled) return;
  enabled = enable;
  if (enable) {
    StartService();
  } else if (tracker) {
    // The loops are not stopped here. They end by themselves when they next find `enabled` false.
    tracker->Dispose();
    tracker.reset();
  }
  ListChanged.Raise();
}

void SavedLists::Start() {
  if (enabled) {
    StartService();
  } else {
    Log::Info("The daily quests are switched off");
  }
}

void SavedLists::OnDestroy() {
  // Only the registered instance clears the slot, so destroying another SavedLists object leaves
  // it in place.
  if (Instance().Get() == this) Instance() = nullptr;
}

void SavedLists::StartService() {
  tracker = LoadTracker();
  if (tracker) {
    tracker->QuestCompleted.Add(this, &SavedLists::OnTrackerChanged);
    // Without a saved tracker no check starts here; InstallTracker starts it once RefreshRoutine
    // has built one.
    if (!ProgressMementoStore::get_Instance()->get_ListApplied()) {
      StopCoroutine(&SavedLists::CheckLoop);
      StartCoroutine(&SavedLists::CheckLoop);
    }
  }
  StopCoroutine(&SavedLists::RefreshLoop);
  StartCoroutine(&SavedLists::RefreshLoop, false);
}

void SavedLists::OnApplicationPause(bool paused) {
  if (!enabled) {
    Log::Info("The daily quests are switched off (paused: {})", paused);
    return;
  }
  if (paused) {
    // Saves without asking for unsaved changes. SaveTracker ignores a null tracker.
    SaveTracker(tracker.get());
    ProgressMementoStore::get_Instance()->Save();
    return;
  }
  // Restarting the loop asks the server soon after the return instead of waiting out the rest of
  // the 600 seconds.
  StopCoroutine(&SavedLists::RefreshLoop);
  StartCoroutine(&SavedLists::RefreshLoop, true);
}

void SavedLists::RefreshTracker() {
  if (!enabled) return;
  // With the tracker moved from day 100 to 99, a refresh that gets day 100 again takes the path to
  // StartNewDay.
  if (tracker) tracker->ShiftDayBack();
  ListChanged.Raise();
}

void SavedLists::RestartRefresh() {
  StopCoroutine(&SavedLists::RefreshLoop);
  StartCoroutine(&SavedLists::RefreshLoop, false);
}

void SavedLists::OnTrackerChanged(QuestProgressTracker*, const QuestEventArgs& args) {
  if (!enabled) {
    Log::Info("The daily quests are switched off; {} is not saved", args.Quest ? args.Quest->get_Id() : "");
    return;
  }
  // Both stores are written before Loaded is raised, so listeners run after the saving.
  SaveIfChanged();
  ProgressMementoStore::get_Instance()->Save();
  Loaded.Raise(args.Quest);
}

void SavedLists::SaveIfChanged() {
  // Reads the slot directly, so saving never creates an instance.
  const Ref<SavedLists> lists = Instance();
  if (!lists || !lists->tracker || !lists->tracker->HasUnsavedChanges()) return;
  try {
    SaveTracker(lists->tracker.get());
  } catch (const std::exception& error) {
    Log::Error("The daily quests could not be saved: {}", error.what());
  }
}

void SavedLists::SaveTracker(QuestProgressTracker* tracker) {
  if (!tracker) return;
  JsonObject document;
  // The document has a single member named by the configuration id, and it replaces whatever was
  // stored before.
  document.emplace(tracker->get_ConfigurationId(), JsonValue(tracker->ToDictionary()));
  const std::string text = Json::Serialize(JsonValue(std::move(document)));
  if (tracker->CountSlotEntries() == 0) {
    Log::Warning("The daily quests hold no quest: {}", text);
    Storage::SetString(kProgressKey, kEmptyPlaceholder);
    // Returns before the change marks are cleared, so an empty tracker is not marked as saved.
    return;
  }
  Storage::SetString(kProgressKey, text);
  tracker->ClearChangeMarks();
}

// Returns null when nothing usable is stored, and StartService then leaves the building of a
// tracker to RefreshRoutine.
std::unique_ptr<QuestProgressTracker> SavedLists::LoadTracker() {
  if (!Storage::HasKey(kProgressKey)) return nullptr;
  const std::string text = Storage::GetString(kProgressKey);
  if (text.empty()) return nullptr;
  const JsonValue document = Json::ParseOrNull(text);
  if (!document.IsObject() || document.AsObject().empty()) return nullptr;
  const JsonObject& members = document.AsObject();
  // The member of the highest version; a tie goes to the later one.
  auto chosen = members.begin();
  // Starting at the second member is valid because an empty document was turned away above. Names
  // are compared as parsed versions, not as text.
  for (auto member = std::next(members.begin()); member != members.end(); ++member) {
    if (!(ParseVersion(chosen->first) > ParseVersion(member->first))) chosen = member;
  }
  const JsonValue& entry = chosen->second;
  const JsonValue* day = Member(entry, QuestProgressTracker::kDayKey);
  const JsonValue* seconds = Member(entry, QuestProgressTracker::kSecondsKey);
  const JsonValue* serverTime = Member(entry, QuestProgressTracker::kServerTimeKey);
  if (!entry.IsObject() || !day || !seconds || !serverTime) return nullptr;
  std::unique_ptr<QuestProgressTracker> tracker;
  try {
    tracker =
        std::make_unique<QuestProgressTracker>(chosen->first, day->ToInt64(), DateTime::Parse(serverTime->ToText()),
                                               nullptr, static_cast<float>(seconds->ToDouble()));
  } catch (const std::exception& error) {
    Log::Error("The saved daily quests are unreadable: {}", error.what());
    return nullptr;
  }
  // A failure from here on is only logged: the tracker keeps its configuration id and day, and
  // whatever quests were filled in before the error.
  try {
    const JsonValue* current = Member(entry, QuestProgressTracker::kCurrentKey);
    const JsonValue* previous = Member(entry, QuestProgressTracker::kPreviousKey);
    if (current && previous && current->IsObject() && previous->IsObject()) {
      const SlotQuests currentQuests = DailyQuestBuilder::ParseSavedQuests(&current->AsObject());
      const SlotQuests previousQuests = DailyQuestBuilder::ParseSavedQuests(&previous->AsObject());
      tracker->FillQuests(&currentQuests, &previousQuests);
      const JsonValue* chain = Member(entry, QuestProgressTracker::kChainKey);
      tracker->RestoreChainQuests(chain && chain->IsList() ? &chain->AsList() : nullptr);
    }
  } catch (const std::exception& error) {
    Log::Error("Some saved daily quests are unreadable: {}", error.what());
  }
  return tracker;
}

// Replaces the tracker and restarts CheckLoop, which also ends at once if the chain list has
// already been taken in.
void SavedLists::InstallTracker(std::unique_ptr<QuestProgressTracker> fresh) {
  tracker = std::move(fresh);
  StopCoroutine(&SavedLists::CheckLoop);
  StartCoroutine(&SavedLists::CheckLoop);
  tracker->QuestCompleted.Add(this, &SavedLists::OnTrackerChanged);
}

Routine SavedLists::RefreshLoop(bool resume) {
  // Waits only while training is unfinished and its step is not past TrainingLevel; either one
  // changing lets the loop go on.
  while (!TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() <= TrainingStep::TrainingLevel)
    co_await NextFrame();
  while (true) {
    if (!enabled) {
      Log::Info("The daily quests are switched off (resumed: {})", resume);
      co_return;
    }
    // A routine still waiting for the account or a reply after 600 seconds is dropped and begun
    // anew.
    StopCoroutine(&SavedLists::RefreshRoutine);
    StartCoroutine(&SavedLists::RefreshRoutine, resume);
    co_await WaitForSecondsRealtime(kRefreshSeconds);
  }
}

Routine SavedLists::CheckLoop() {
  while (true) {
    // Needs both a tracker and the applied mark; with the mark but no tracker the loop keeps
    // running.
    if (tracker && ProgressMementoStore::get_Instance()->get_ListApplied()) co_return;
    if (!enabled) {
      Log::Info("The daily quests are switched off");
      co_return;
    }
    StopCoroutine(&SavedLists::CheckRoutine);
    StartCoroutine(&SavedLists::CheckRoutine);
    co_await WaitForSecondsRealtime(kRefreshSeconds);
  }
}

// Asks for the schedule first and downloads the configuration only if that differs from the
// tracker. Each failure is logged and ends the routine with the tracker untouched, and RefreshLoop
// tries again later.
Routine SavedLists::RefreshRoutine(bool resume) {
  if (!enabled) {
    Log::Info("The daily quests are switched off (resumed: {})", resume);
    co_return;
  }
  while (!OnlineServices::Instance || OnlineServices::Instance->AccountId.empty())
    co_await NextFrame();
  const ServerRequest schedule = ServerForm::Signed(action::kQuestSchedule).WithStoreKind().Post();
  if (!schedule.WasSent()) {
    Log::Warning("The quest schedule was not asked for: {}", ServerRequest::kNotSent);
    co_return;
  }
  co_await schedule;
  if (!schedule.Succeeded()) {
    Log::Warning("The quest schedule did not come: {}", schedule.Problem());
    co_return;
  }
  const JsonValue reply = schedule.Parsed();
  if (!reply.IsObject()) {
    Log::Warning("The quest schedule is no object: {}", schedule.Reply());
    co_return;
  }
  std::string configurationId;
  int64_t day = 0;
  float seconds = 0;
  DateTime serverTime;
  // All values are read into locals first, so a bad one cannot leave the tracker half updated.
  try {
    configurationId = FormatConfigurationId(reply.Get(kVersionKey).ToInt());
    day = reply.Get(QuestProgressTracker::kDayKey).ToInt64();
    seconds = static_cast<float>(reply.Get(QuestProgressTracker::kSecondsKey).ToDouble());
    serverTime = GameUtil::FromUnixSeconds(reply.Get(QuestProgressTracker::kServerTimeKey).ToInt64());
  } catch (const std::exception& error) {
    Log::Error("The quest schedule is unreadable: {}", error.what());
    co_return;
  }
  if (tracker && tracker->get_ConfigurationId() == configurationId && tracker->get_Day() == day) co_return;
  // Tested again because the service may have been switched off during the wait for the schedule.
  if (!enabled) co_return;

  const ServerRequest download = ServerRequest::Get(ServerUrls::get_SavedListsUrl());
  if (!download.WasSent()) {
    Log::Warning("The daily quests were not downloaded: {}", ServerRequest::kNotSent);
    co_return;
  }
  co_await download;
  if (!download.Succeeded()) {
    Log::Warning("The daily quests did not come: {}", download.Problem());
    co_return;
  }
  JsonValue configuration = download.Parsed();
  if (!configuration.IsObject()) {
    Log::Warning("The daily quests are no object: {}", download.Reply());
    co_return;
  }
  std::vector<int> difficulties = {1, 2, 3};
  // At level 2 the difficulties are 1, 2, 2; from level 3, or without a PlayerExperience, they are
  // 1, 2, 3.
  if (PlayerExperience::Instance && PlayerExperience::Instance->get_CurrentLevel() <= 2) difficulties = {1, 2, 2};
  std::optional<SlotQuests> generated;
  // Generates at most once and only on demand. The returned reference points into `generated`,
  // which lives as long as this routine.
  const auto generate = [&]() -> const SlotQuests& {
    if (!generated) generated = DailyQuestBuilder::GenerateQuests(&configuration.AsObject(), day, &difficulties);
    return *generated;
  };

  if (tracker && tracker->get_ConfigurationId() == configurationId) {
    // With the same configuration only a later day counts: a tracker at day 10 that gets day 9
    // keeps its quests.
    if (day > tracker->get_Day()) {
      tracker->StartNewDay(day, &configuration.AsObject(), &generate());
      ListChanged.Raise();
    }
  } else {
    // The old tracker is held here because the new one's constructor takes a pointer to it. It is
    // disposed and its handlers removed first, so it no longer reports to this object.
    std::unique_ptr<QuestProgressTracker> old = std::move(tracker);
    if (old) {
      old->Dispose();
      old->QuestCompleted.RemoveAll(this);
    }
    const SlotQuests& fresh = generate();
    auto created = std::make_unique<QuestProgressTracker>(configurationId, day, serverTime, old.get(), seconds);
    InstallTracker(std::move(created));
    tracker->FillQuests(&fresh, nullptr);
    ListChanged.Raise();
  }
  SaveIfChanged();
  ProgressMementoStore::get_Instance()->Save();
}

Routine SavedLists::CheckRoutine() {
  const ServerRequest request = ServerRequest::Get(ServerUrls::get_ProgressDataUrl());
  if (!request.WasSent()) co_return;
  co_await request;
  if (!request.Succeeded()) {
    Log::Warning("The chain quests did not come: {}", request.Problem());
    co_return;
  }
  const JsonValue reply = request.Parsed();
  if (!reply.IsObject()) {
    Log::Warning("The chain quests are no object: {}", request.Reply());
    co_return;
  }
  const JsonValue* list = reply.Find(kChainListKey);
  const JsonList* chain = list && list->IsList() ? &list->AsList() : nullptr;
  ProgressMementoStore* store = ProgressMementoStore::get_Instance();
  // Both conditions are tested after the wait, as the tracker may have gone or the list been
  // applied meanwhile.
  if (tracker && !store->get_ListApplied()) {
    // A reply without a list sets no mark, so CheckLoop asks again.
    if (chain) store->MarkListApplied();
    tracker->RestoreChainQuests(chain);
    ListChanged.Raise();
    // The quests are written before the mark, so if the program stops in between, the list is
    // asked for again.
    SaveIfChanged();
    store->Save();
  }
}

}  // namespace quenzo
