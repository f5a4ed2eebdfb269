// The kinds that listen to the store, to other areas' events and to the local player.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/progress_keys.h"
#include "game/items/gadgets/gadget_category.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_respawn.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/state/local_player_flags.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/quests/quest_book.h"
#include "game/progression/quests/quest_kinds.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {

namespace {

// Makes a quest routine of a plain function. The steps in this file return true to be called again
// and false once they have nothing more to do.
class StepRoutine : public QuestRoutine {
 public:
  explicit StepRoutine(std::function<bool()> step) : step(std::move(step)) {}
  bool MoveNext() override { return step(); }

 private:
  std::function<bool()> step;
};

QuestEventSource& Hub() {
  return QuestMediator::get_Instance();
}

// Accepts just the two balance keys. A missing, empty or different key fails, which is what lets
// `FollowCurrency` dereference the optional after this test.
bool IsCurrencyKey(const std::optional<std::string>& key) {
  return key && !key->empty() && (*key == CoinsCurrency::CoinsKey || *key == GemsCurrency::GemsKey);
}

// Moves the count up to the target of the given stage.
void MoveToTarget(Quest& quest, int index) {
  // A target already met gives zero or less, and an index outside the stages gives -1; both leave
  // the count alone. With a target of 10 and a count of 4, 6 is added.
  const int left = quest.LeftToTarget(index);
  if (left > 0) quest.AddProgress(left);
}

}  // namespace

// Runs the undo steps in the order they were added. The list is moved out first, so a step that
// adds to `disconnects`, or a second call from within a step, does not disturb the loop; `clear`
// gives the moved-from vector a definite empty state.
void ConnectedQuest::Dispose() {
  auto undo = std::move(disconnects);
  disconnects.clear();
  for (auto& step : undo)
    step();
}

void ConnectedQuest::FollowKey(const std::string& key, std::function<void()> check) {
  // The check runs once at once, so a value stored before the quest existed is taken into account.
  // It must come before the next line, which moves the function away.
  check();
  Storage::KeyChanged(key).Add(this, std::move(check));
  OnDisconnect([this, key] { Storage::KeyChanged(key).RemoveAll(this); });
}

std::shared_ptr<QuestRoutine> ConnectedQuest::Run(std::function<bool()> step) {
  auto routine = std::make_shared<StepRoutine>(std::move(step));
  QuestBook::get_Runner().Register(routine);
  // The undo step shares ownership of the routine and stays in the list after the routine has
  // ended, so `Unregister` can be reached for one that has already returned false.
  OnDisconnect([routine] { QuestBook::get_Runner().Unregister(routine); });
  return routine;
}

void ConnectedQuest::Stop(const std::shared_ptr<QuestRoutine>& routine) {
  // A null routine is accepted because `PlayerMeasureQuest` calls this with `watch`, which may not
  // have been set by any player's start yet.
  if (routine) QuestBook::get_Runner().Unregister(routine);
}

void ConnectedQuest::FollowCurrency(std::function<void(int)> check) {
  if (!IsCurrencyKey(get_Definition().CurrencyKey)) {
    LogParameterError("currency key");
    return;
  }
  // The callback captures the quest and reads the key from its definition at each change. The key
  // was tested above, and the definition must keep it as long as the quest listens.
  FollowKey(*get_Definition().CurrencyKey,
            [this, check = std::move(check)] { check(Storage::GetInt(*get_Definition().CurrencyKey, false)); });
}

StoredGainQuest::StoredGainQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  FollowCurrency([this](int value) {
    // -1 means that no balance has been read yet, so the first call just sets the base and adds
    // nothing. After that rises count and falls do not: readings of 100, 150, 120 and 130 add 0,
    // 50, 0 and 10. The base moves even when `AddProgress` refuses, so a rise during that time is
    // not made up later.
    if (last == -1) last = value;
    if (value - last > 0) AddProgress(value - last);
    last = value;
  });
}

StoredLevelQuest::StoredLevelQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  FollowCurrency([this](int value) {
    // The count follows the highest balance seen rather than the sum of gains. With a count of 30,
    // a balance of 50 adds 20, and a later fall to 40 changes nothing.
    if (get_Count() < value) AddProgress(value - get_Count());
  });
}

PlayerIdQuest::PlayerIdQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  OnlineServices::ClanIdChanged.Add(this, [this](const std::string& id) {
    // With the single target 1, the first id that is not empty passes as 0 < 1 and adds one;
    // afterwards the test is 1 < 0, so later ids add nothing.
    if (get_Count() < get_LeftInTotal() && !id.empty()) AddProgress(1);
  });
  OnDisconnect([this] { OnlineServices::ClanIdChanged.RemoveAll(this); });
}

RankQuest::RankQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  if (!definition.Rank) {
    LogParameterError("rank");
    return;
  }
  const auto check = [this] {
    // The rank must equal the one asked for; a higher or lower one does not count.
    if (RankProgress::get_CurrentRank() == *get_Definition().Rank && get_Count() < get_LeftInTotal()) AddProgress(1);
  };
  Run([this, check] {
    // `RankProgress` may not exist yet when the quest is made, so the step is repeated until it
    // does. Then it checks the present rank, starts listening and ends; the undo step is added at
    // that point, since before it there was nothing to undo.
    if (!RankProgress::get_Instance()) return true;
    check();
    RankProgress::Changed.Add(this, check);
    OnDisconnect([this] { RankProgress::Changed.RemoveAll(this); });
    return false;
  });
}

StoredValueQuest::StoredValueQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  if (definition.ValueKey.empty()) {
    LogParameterError("value key");
    return;
  }
  FollowKey(definition.ValueKey, [this] {
    const int value = Storage::GetInt(get_Definition().ValueKey, false);
    // In the first stage the count simply takes the stored value, even a lower one. Later a value
    // under the previous stage's target is ignored, so a store that was set back cannot pull the
    // count below a finished stage: with targets 10 and 25 in the second stage, 12 is taken and 5
    // is not.
    if (get_Stage() == 0) {
      SetCount(value);
    } else if (value >= get_Definition().Targets->at(get_Stage() - 1)) {
      SetCount(value);
    }
  });
}

CampaignListsQuest::CampaignListsQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  // A quest completed earlier builds no entries and listens to nothing.
  if (get_IsCompleted()) return;
  for (const CampaignBox& box : CampaignBoxes::All()) {
    for (const CampaignLevel& level : box.levels)
      entries.push_back({level.name, false, false});
  }
  Check();
  Storage::KeyChanged(ProgressKeys::get_CampaignCoinsFoundKey()).Add(this, &CampaignListsQuest::Check);
  Storage::KeyChanged(ProgressKeys::get_CampaignGemsFoundKey()).Add(this, &CampaignListsQuest::Check);
  OnDisconnect([this] {
    Storage::KeyChanged(ProgressKeys::get_CampaignCoinsFoundKey()).RemoveAll(this);
    Storage::KeyChanged(ProgressKeys::get_CampaignGemsFoundKey()).RemoveAll(this);
  });
}

void CampaignListsQuest::Check() {
  const std::vector<std::string> coinLevels = StoredJsonLists::Load(CampaignBonus::Coin);
  const std::vector<std::string> gemLevels = StoredJsonLists::Load(CampaignBonus::Gem);
  bool all = true;
  for (CampaignListEntry& entry : entries) {
    // Both flags are worked out afresh from the stored lists for each entry, before `all` is
    // updated, so they are right for the whole list even after one level has failed.
    entry.coinFound = std::ranges::find(coinLevels, entry.levelId) != coinLevels.end();
    entry.gemFound = std::ranges::find(gemLevels, entry.levelId) != gemLevels.end();
    all = all && entry.coinFound && entry.gemFound;
  }
  if (all) AddProgress(1);
}

const std::vector<std::string>& AllCategoriesKillQuest::CategoryNames() {
  // The position in this list is the category number carried by the kill event, and the names
  // themselves are keys in the saved progress. Reordering would credit the wrong category, and
  // renaming would lose kills already recorded.
  static const std::vector<std::string> names = {"Primary", "Backup", "Melee", "Special", "Sniper", "Heavy"};
  return names;
}

AllCategoriesKillQuest::AllCategoriesKillQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  if (get_IsCompleted()) return;
  Hub().OpponentKilled.Add(this, [this](const OpponentKilledEventArgs& args) {
    // This must come before the category is marked. Otherwise a sixth category could be recorded
    // while `AddProgress` refuses, and the `HasExtra` test below would then turn away every later
    // kill.
    if (!CanProgress()) return;
    const auto& names = CategoryNames();
    if (args.WeaponCategory < 0 || args.WeaponCategory >= static_cast<int>(names.size())) return;
    const std::string& name = names[args.WeaponCategory];
    if (get_Progress().HasExtra(name)) return;
    const JsonValue empty("");
    // The presence of the key is the record; its value is not read here. Because it lies in the
    // progress, the six categories can be gathered over several sessions.
    get_Progress().SetExtra(name, &empty);
    const bool all =
        std::all_of(names.begin(), names.end(), [this](const std::string& n) { return get_Progress().HasExtra(n); });
    if (all) AddProgress(1);
  });
  OnDisconnect([this] { Hub().OpponentKilled.RemoveAll(this); });
}

LowHealthKillQuest::LowHealthKillQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  if (get_IsCompleted()) return;
  Hub().OpponentKilled.Add(this, [this] {
    const Ref<PlayerController> player = PlayerController::Local();
    // Health is rounded before the comparison, so 1.3 counts as one point while 0.4 rounds to zero
    // and does not.
    if (player && Mathf::RoundToInt(player->vitals->get_Health()) == 1) AddProgress(1);
  });
  OnDisconnect([this] { Hub().OpponentKilled.RemoveAll(this); });
}

WaveQuest::WaveQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  Hub().WaveStarted.Add(this, [this](const WaveStartedEventArgs& args) {
    const std::vector<int>& targets = *get_Definition().Targets;
    // The wave must be one of the targets exactly, and the count then jumps to it. With targets 5
    // and 10, wave 5 takes a count of 0 to 5, wave 7 does nothing, and a repeat of wave 5 has
    // nothing left to add.
    const auto found = std::find(targets.begin(), targets.end(), args.WaveNumber);
    if (found == targets.end()) return;
    const int left = LeftToTarget(static_cast<int>(found - targets.begin()));
    if (left > 0) AddProgress(left);
  });
  OnDisconnect([this] { Hub().WaveStarted.RemoveAll(this); });
}

PlayTimeQuest::PlayTimeQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  Run([this] {
    if (LocalPlayerFlags::Current().localFlying && LocalPlayerFlags::Current().localJumping) {
      // Time is gathered in memory while both flags hold and written once they no longer do, which
      // spares the saved progress a write at each step.
      pending += Time::deltaTime();
      return true;
    }
    if (pending <= 0) return true;
    double stored = 0;
    if (const JsonValue* saved = get_Progress().GetExtra(kSecondsKey)) {
      // Text that cannot be read as a number counts as zero seconds.
      stored = TryParse<double>(saved->ToText()).value_or(0);
    }
    stored += pending;
    const JsonValue text(fmt::format("{}", stored));
    get_Progress().SetExtra(kSecondsKey, &text);
    // Seconds are kept as an extra and the count holds whole minutes: 130 seconds give 2, and the
    // other 10 stay in the stored total. If `SetCount` refuses, the seconds are saved all the
    // same, and a later write compares the full total again and catches up.
    const int minutes = static_cast<int>(stored / 60.0);
    if (minutes != get_Count()) SetCount(minutes);
    pending = 0;
    return true;
  });
}

StateKillsQuest::StateKillsQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  Hub().OpponentKilled.Add(this, [this] {
    const Ref<PlayerController> player = PlayerController::Local();
    if (!player || !player->weaponFiring->get_FireHeld()) return;
    ++kills;
    // One routine watches a whole spell of held fire; further kills just raise `kills`. Without
    // this flag each kill would start a routine of its own.
    if (running) return;
    running = true;
    Run([this] {
      const Ref<PlayerController> shooter = PlayerController::Local();
      if (shooter && !shooter->get_IsDead() && shooter->weaponFiring->get_FireHeld()) return true;
      running = false;
      // The spell is over: the player is gone, dead or has let go. Kills in one spell are measured
      // against the full targets: with targets 3 and 6 and a count of 3, four kills pass this test
      // but reach just the first target, already met, and add nothing; six reach the second and
      // add 3.
      if (kills >= get_LeftInStage()) {
        const int index = ReachedStageIndex(kills);
        if (index >= 0) MoveToTarget(*this, index);
      }
      // Cleared whether or not a target was reached, so kills do not carry over into the next
      // spell.
      kills = 0;
      return false;
    });
  });
  OnDisconnect([this] { Hub().OpponentKilled.RemoveAll(this); });
}

PlayerMeasureQuest::PlayerMeasureQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  if (get_IsCompleted()) return;
  PlayerController::LocalPlayerStarted.Add(this, [this] {
    if (!MatchNetworkPlayer::IsMultiplayer() || MatchNetworkPlayer::OnPeacefulMap() ||
        LocalPlayerFlags::Current().localMatchOver)
      return;
    // The step function may be copied, so the player and the first-step flag live behind shared
    // pointers and stay the same for all copies.
    auto player = std::make_shared<Ref<PlayerController>>();
    auto first = std::make_shared<bool>(true);
    watch = Run([this, player, first] {
      if (*first) {
        *first = false;
        if (get_IsCompleted()) return false;
        *player = PlayerController::Local();
      }
      // `stop` is set when firing begins and cleared when the local player is destroyed, so a
      // watch begun in between ends at its first look at the player.
      if (stop || !*player) return false;
      const float measure = (*player)->totalPlayTime;
      if (measure >= get_LeftInStage()) {
        const int index = ReachedStageIndex(Mathf::RoundToInt(measure));
        if (index >= 0) MoveToTarget(*this, index);
      }
      return !get_IsCompleted();
    });
  });
  PlayerController::LocalPlayerDestroyed.Add(this, [this] { stop = false; });
  WeaponFiring::LocalFiringChanged.Add(this, [this](bool state) {
    // A change of firing in either direction ends the running watch; the next one begins with the
    // next `LocalPlayerStarted`.
    Stop(watch);
    stop = state;
  });
  OnDisconnect([this] {
    PlayerController::LocalPlayerStarted.RemoveAll(this);
    PlayerController::LocalPlayerDestroyed.RemoveAll(this);
    WeaponFiring::LocalFiringChanged.RemoveAll(this);
  });
}

CategoryStateQuest::CategoryStateQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  if (!definition.CategoryList || definition.CategoryList->empty()) {
    LogParameterError("category list");
    return;
  }
  WeaponFiring::LocalFiringChanged.Add(this, [this](bool state) {
    if (!state || !ItemManager::sharedManager) return;
    const auto prefab = ItemManager::sharedManager->get_ItemInHand();
    if (!prefab) return;
    // The prefab counts its categories from one and the definition's list from zero. Entries of
    // the list that could not be read are empty optionals and match no category.
    const int category = prefab->weaponCategory - 1;
    const auto& list = *get_Definition().CategoryList;
    if (std::find(list.begin(), list.end(), std::optional<int>(category)) != list.end()) AddProgress(1);
  });
  OnDisconnect([this] { WeaponFiring::LocalFiringChanged.RemoveAll(this); });
}

ReturnAfterDaysQuest::ReturnAfterDaysQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  if (get_IsCompleted()) return;
  // The first check waits for the book's first frame: the server's time may be known already as the book is made, and
  // a stage reached before the book listens would come without its notice.
  Run([this] {
    Check();
    return false;
  });
  ServerClock::ServerTimeReceived.Add(this, &ReturnAfterDaysQuest::Check);
  OnDisconnect([this] { ServerClock::ServerTimeReceived.RemoveAll(this); });
}

void ReturnAfterDaysQuest::Check() {
  CheckAt(ServerClock::get_ServerTimeSeconds());
}

void ReturnAfterDaysQuest::CheckAt(int64_t now) {
  // Zero or less is no usable time. Leaving here keeps it from replacing the last good check.
  if (now <= 0) return;
  std::optional<int64_t> last;
  if (const JsonValue* saved = get_Progress().GetExtra(kLastCheckKey)) last = TryParse<int64_t>(saved->ToText());
  // A number, so that where two copies of the progress meet the later time is kept: of two texts the merge keeps
  // the longer, and of two of the same length the other copy's, which brought the days away back at each start.
  const JsonValue time(now);
  get_Progress().SetExtra(kLastCheckKey, &time);
  // The very first check has nothing to compare with and just leaves its time behind. Since the
  // time is rewritten at each check, the days are measured between two neighbouring checks, not
  // from the first one.
  if (!last) return;
  // Whole days count: 2 days and 23 hours divide to 2. With targets 3 and 7 in the second stage
  // the size is 4, so 345600 seconds are enough and the count goes to 7. After the last stage the
  // size is -1 and nothing happens.
  const int64_t seconds = now - *last;
  const int size = get_StageSize();
  // Enough days away complete the current stage: the count goes to its target, which past the first stage is more
  // than the stage's own size.
  if (seconds > 0 && size > 0 && seconds / 86400 >= size) SetCount(get_CurrentTarget());
}

CollectionCountQuest::CollectionCountQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  const auto check = [this] {
    if (!DefinitionCollection::get_HasInstance()) return;
    const int owned = static_cast<int>(DefinitionCollection::get_Instance()->get_Entries().size());
    // The count rises to the number of entries held and does not fall if that number shrinks.
    if (get_Count() < owned) SetCount(owned);
  };
  Run([this, check] {
    if (!DefinitionCollection::get_HasInstance()) return true;
    check();
    DefinitionCollection::get_Instance()->PetChanged.Add(this, check);
    OnDisconnect([this] {
      // The collection may be gone before the quest is, so the undo step asks again whether there
      // is an instance.
      if (DefinitionCollection::get_HasInstance()) DefinitionCollection::get_Instance()->PetChanged.RemoveAll(this);
    });
    return false;
  });
}

ListsLoadedQuest::ListsLoadedQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  Run([this] {
    const Ref<SavedLists> lists = SavedLists::get_Instance();
    if (!lists) return true;
    lists->Loaded.Add(this, [this] { AddProgress(1); });
    OnDisconnect([this] {
      // The lists are looked up again rather than captured, so undoing works on whatever instance
      // exists then, or on none.
      if (const Ref<SavedLists> still = SavedLists::get_Instance()) still->Loaded.RemoveAll(this);
    });
    return false;
  });
}

AllUpgradeKindsQuest::AllUpgradeKindsQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  if (get_IsCompleted()) return;
  Check();
  UpgradeCatalogue::LevelGranted.Add(this, [this] {
    if (!get_IsCompleted()) Check();
  });
  OnDisconnect([this] { UpgradeCatalogue::LevelGranted.RemoveAll(this); });
}

void AllUpgradeKindsQuest::Check() {
  int collected = 0;
  for (const GadgetCategory category : EnumValues<GadgetCategory>()) {
    const UpgradeCatalogue::Records* records = UpgradeCatalogue::RecordsOfCategory(category);
    // A category without records is not counted as collected, yet it still belongs to the total
    // compared below.
    if (!records) continue;
    const bool owned = std::any_of(records->begin(), records->end(),
                                   [](const auto& entry) { return UpgradeCatalogue::IsOwned(entry.first); });
    if (owned) ++collected;
  }
  if (collected == static_cast<int>(EnumValues<GadgetCategory>().size())) AddProgress(1);
}

LocalPlayerQuest::LocalPlayerQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  Run([this] {
    const Ref<PlayerController> player = PlayerController::Local();
    if (!player) {
      lastHash = 0;
      return true;
    }
    // Zero stands for no player seen. The hash returns to zero when the player goes, so the hook
    // runs once for a player and again for the next one found after a gap. It is called from a
    // step and not from the constructor's own body, where a virtual call would not reach the
    // derived class.
    if (lastHash == 0) {
      lastHash = std::hash<const void*>()(player.Get());
      current = player;
      OnLocalPlayerFound(*player);
    }
    return true;
  });
}

RespawnQuest::RespawnQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : LocalPlayerQuest(definition, std::move(record)) {
  // `current` is the player last found by the base class; its `respawn` is tested too, because
  // either may be gone when the quest is disposed.
  OnDisconnect([this] {
    if (current && current->respawn) current->respawn->RespawnedAtPoint.RemoveAll(this);
  });
}

void RespawnQuest::OnLocalPlayerFound(PlayerController& player) {
  player.respawn->RespawnedAtPoint.Add(this, [this] { AddProgress(1); });
}

PetHatchQuest::PetHatchQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  EggsManager::EggHatched.Add(this, [this] { AddProgress(1); });
  OnDisconnect([this] { EggsManager::EggHatched.RemoveAll(this); });
}

MountBreakQuest::MountBreakQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : LocalPlayerQuest(definition, std::move(record)) {
  OnDisconnect([this] {
    if (current) current->WalkerBrokenFromTheAir.RemoveAll(this);
  });
}

void MountBreakQuest::OnLocalPlayerFound(PlayerController& player) {
  player.WalkerBrokenFromTheAir.Add(this, [this] {
    if (!get_IsCompleted()) AddProgress(1);
  });
}

StoredCounterQuest::StoredCounterQuest(const QuestDefinition& definition, QuestRecordPtr record)
    : ConnectedQuest(definition, std::move(record)) {
  if (definition.ValueKey.empty()) {
    LogParameterError("value key");
    return;
  }
  FollowKey(definition.ValueKey, [this] {
    const int value = Storage::GetInt(get_Definition().ValueKey, false);
    if (value > 0) {
      // The first reading raises the count to the stored value, which covers gains made while
      // nobody listened; later ones add just the rise. With a count of 4, readings of 7, 9, 0 and
      // 2 add 3, 2, 0 and 2: a counter set back to zero is counted on from there.
      if (last < 0) {
        if (get_Count() < value) AddProgress(value - get_Count());
      } else if (value > last) {
        AddProgress(value - last);
      }
    }
    last = value;
  });
}

}  // namespace quenzo
