/*
 * Signs the player in to the platform's services when the menu starts, and brings back saved items
 * that wait for them. PlatformSignInStep picks a routine by platform and store edition. When there
 * is something to restore, the store routines lead through RestoreProfileRoutine, its popup and
 * FetchPendingItemsRoutine to one of two finishing methods, which load the items. They share
 * menuReadySource: the first result set on it stands, and later TrySetResult calls change nothing.
 * Two preferences carry over between runs, the cloud-save offer and the failure mark.
 */
#include "game/menus/main/menu_sign_in.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/device/social.h"
#include "engine/scene/game_time.h"
#include "engine/scene/lifetime.h"
#include "game/core/flow/back_button_stack.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/record_sync.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/weapons/item_prefab.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_page_buttons.h"
#include "game/menus/main/menu_premium_button.h"
#include "game/menus/popups/popup_window.h"
#include "game/progression/daily/quest_progress_tracker.h"
#include "game/progression/quests/quest_progress_sync.h"
#include "game/progression/rewards/reward_box.h"
#include "game/progression/skins/skins_sync.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/services/achievements/achievements_service.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"
#include "game/storage/cloud/campaign_progress_sync.h"
#include "game/storage/cloud/pending_items.h"
#include "game/storage/cloud/progress_memento_sync.h"
#include "game/storage/cloud/shared_service.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Shared by the names of waiting items and the storage keys of the restore markers, so that a
// number means the same in both.
constexpr char kRestorePrefix[] = "restore_";

constexpr char kSignInHostName[] = "Sign-in";
constexpr char kRestoreBusyTerm[] = "menu.restoring";
constexpr char kFetchBackContext[] = "Restoring saved items";

void LogStamped(std::string_view what) {
  Log::Info("{} at {:.2f} s", what, Time::realtimeSinceStartup());
}

// A restored loadout lacking a weapon of one of these categories gets the category's default, when it is owned.
void GiveDefaultWeapons() {
  const Ref<ItemManager> manager = ItemManager::sharedManager;
  if (!manager) return;
  const ItemManager::Entries weaponsInHand = manager->weaponSlots;
  const ItemManager::Entries ownedWeapons = manager->ownedWeapons;
  constexpr std::pair<int, int> kDefaults[] = {{4, 331}, {6, 163}, {5, 64}};  // Category, index in the tag table.
  // With no weapon of category 4 in the loadout, for example, tag index 331 leads to a record, and
  // the owned weapon whose clean name equals that record's prefab name is added. A default that
  // has no record, or that the player does not own, is passed over.
  for (const auto& [category, tagIndex] : kDefaults) {
    const bool present = std::ranges::any_of(weaponsInHand, [category](const ItemManager::Entry& entry) {
      const Ref<ItemPrefab> item = entry ? entry->get_Item() : nullptr;
      return item && item->weaponCategory == category;
    });
    if (present) continue;
    const ItemRecord* record = ItemRegistry::GetByTag(ItemTagTable::Get(tagIndex));
    if (!record) continue;
    const auto owned = std::ranges::find_if(ownedWeapons, [record](const ItemManager::Entry& entry) {
      return entry && entry->weapon && CommonUtils::GetCleanName(entry->weapon) == record->get_PrefabName();
    });
    if (owned != ownedWeapons.end()) manager->AddWeaponToLoadout(*owned, true);
  }
}

}  // namespace
// Loads the items before completing the task, so that whoever awaits it finds them loaded. Without
// a sharedManager the load is skipped and the task still completes with true.
void MenuSignIn::FinishMenuLoading() {
  PlayerPrefs::DeleteKey(kCloudSaveOfferedKey);
  if (const Ref<ItemManager> manager = ItemManager::sharedManager) manager->LoadItemsNow();
  menuReadySource.TrySetResult(true);
}

// Gives the highest number after the prefix, or 0 when no name carries it: "restore_3", "gem" and
// "restore_12" give 12. A name that ends right after the prefix is skipped; one with anything but
// an int there, such as "restore_3a", throws FormatError.
int MenuSignIn::GetHighestNumberSuffix(const std::vector<std::string>& names) {
  int highest = 0;
  for (const std::string& name : names) {
    if (!name.starts_with(kRestorePrefix)) continue;
    // std::size counts the array's closing null, hence the - 1: for "restore_12" the view starts
    // at 0 + 9 - 1 = 8 and holds "12".
    const std::string_view last =
        std::string_view(name).substr(name.rfind(kRestorePrefix) + std::size(kRestorePrefix) - 1);
    if (last.empty()) continue;
    int value = 0;
    const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), value);
    // Both tests are needed: from_chars reads "3a" as 3 without an error, and only its end pointer
    // shows that something is left over.
    if (error != std::errc() || end != last.data() + last.size())
      throw FormatError(fmt::format("not a number: {}", last));
    highest = std::max(highest, value);
  }
  return highest;
}

// A marker counts only with a stored value above 0, so a key that holds 0 is the same as no key.
bool MenuSignIn::HasRestoreMarker(int n) {
  const std::string key = kRestorePrefix + std::to_string(n);
  return Storage::HasKey(key) && Storage::GetInt(key, false) > 0;
}

// The returned reference stays valid for the whole run, since the function is a local static. It
// looks the controller up when called, because a sign-in may answer after the menu is gone.
const std::function<void()>& MenuSignIn::get_NameplateRefresh() {
  static const std::function<void()> refresh = [] {
    if (MainMenuController::instance) MainMenuController::instance->premium->RefreshProfileObjects();
  };
  return refresh;
}

// Once a run: later visits of the menu skip it.
Routine MenuSignIn::PlatformSignInStep() {
  if (signInStarted) co_return;
  Ref<LaunchAchievementReporter> signInManager = FindObjectOfType<LaunchAchievementReporter>();
  // An existing reporter is reused; a new one gets a host object that outlives scene changes.
  if (!signInManager) {
    const Ref<GameObject> signInHost = GameObject::Create(kSignInHostName);
    DontDestroyOnLoad(signInHost);
    signInManager = signInHost->AddComponent<LaunchAchievementReporter>();
  }
  const std::function<void()>& nameplateRefresh = get_NameplateRefresh();
  const Ref<CoroutineHost> host = CoroutineHost::get_Instance();
  if (PlatformInfo::get_Platform() == PlatformInfo::kAndroid) {
    if (Application::isEditor()) {
      co_await host->StartCoroutine(EditorSignInRoutine());
    } else if (BuildEdition::get_StoreEdition() == StoreEdition::MainAndroidStore) {
      co_await host->StartCoroutine(MainStoreSignInRoutine(nameplateRefresh, signInManager));
    } else if (BuildEdition::get_StoreEdition() == StoreEdition::RegionalAndroidStore) {
      co_await host->StartCoroutine(RegionalStoreSignInRoutine(nameplateRefresh, signInManager));
    }
  } else if (Application::platform() == RuntimePlatform::IPhonePlayer) {
    AchievementsService::get_Instance();
    signInStarted = true;
    co_await NextFrame();
    if (signInManager) LaunchAchievementReporter::StartReporting(*signInManager);
    menuReadySource.TrySetResult(false);
  } else {
    menuReadySource.TrySetResult(false);
  }
}

Routine MenuSignIn::EditorSignInRoutine() {
  menuReadySource.TrySetResult(false);
  co_return;
}

// Goes by what PendingItems holds after a one-second wait, and calls onSignedIn only for a player
// whom the platform reports as authenticated.
Routine MenuSignIn::RegionalStoreSignInRoutine(std::function<void()> onSignedIn,
                                               Ref<LaunchAchievementReporter> signInManager) {
  Log::Info("Game services: the player is {}signed in", Social::localUser().authenticated ? "" : "not ");
  LogStamped("Game services: signing in");
  SharedService::LogNotice("The saved game");
  LogStamped("Game services: waiting for the saved game");
  co_await WaitForSeconds(1);

  PendingItems& pending = PendingItems::get_Instance();
  PendingItems::LogNotice();
  if (pending.get_HasAny()) {
    const int pendingCount = GetHighestNumberSuffix(pending.get_Items());
    if (BuildEdition::get_IsTestBuild()) Log::Info("Saved items waiting: {}", pendingCount);
    // With "restore_2" and "restore_5" waiting, only the marker of 5 is looked up; a positive
    // value there means that no restore is started.
    if (pendingCount > 0 && !HasRestoreMarker(pendingCount)) {
      CoroutineHost::get_Instance()->StartCoroutine(RestoreProfileRoutine(&MenuSignIn::FinishMenuLoading));
    } else {
      menuReadySource.TrySetResult(false);
    }
    co_await NextFrame();
  } else {
    LogStamped("Game services: nothing to restore");
    if (MainMenuController::instance) FinishMenuLoading();
    LogStamped("Game services: the menu is loaded");
    co_await NextFrame();
  }
  if (Social::localUser().authenticated && onSignedIn) onSignedIn();
  if (signInManager) LaunchAchievementReporter::StartReporting(*signInManager);
  // Has no effect when FinishMenuLoading has already completed the task with true.
  menuReadySource.TrySetResult(false);
}

Routine MenuSignIn::MainStoreSignInRoutine(std::function<void()> onSignedIn,
                                           Ref<LaunchAchievementReporter> signInManager) {
  signInStarted = true;
  Log::Info("Game services: signing in to the saved-game service");
  const bool cloudEnabled = PlayerPrefs::GetInt(kCloudSaveOfferedKey, 0) != 0;
  // Without an offer there is nothing to restore, so whoever awaits the task need not wait for the
  // sign-in's answer.
  if (!cloudEnabled) menuReadySource.TrySetResult(false);
  // After one failed sign-in the menu does not ask again by itself.
  if (PlayerPrefs::GetInt(SharedService::kFailureMarkKey, 0) > 0) {
    Log::Warning("Game services: an earlier sign-in failed, so none is attempted");
    co_return;
  }
  try {
    // The lambda keeps its own copies, since the answer may come after this routine has ended.
    SharedService::RequireNotNull(
        [cloudEnabled, onSignedIn](bool signedIn) { OnSaveServiceSignIn(signedIn, cloudEnabled, onSignedIn); });
  } catch (const ArgumentError& error) {
    Log::Warning("Game services: the sign-in could not be asked for: {}", error.what());
  }
  co_await NextFrame();
  if (signInManager) LaunchAchievementReporter::StartReporting(*signInManager);
}

void MenuSignIn::OnSaveServiceSignIn(bool signedIn, bool cloudEnabled, const std::function<void()>& onSignedIn) {
  LogStamped(signedIn ? "Game services: signed in" : "Game services: not signed in");
  if (signedIn) {
    const LocalUser& user = Social::localUser();
    Log::Info("Game services: {} ({}), authenticated: {}", user.userName, user.id, user.authenticated);
  }
  // MainStoreSignInRoutine reads this mark at the next start: 0 lets it ask for a sign-in, 1 stops
  // it.
  PlayerPrefs::SetInt(SharedService::kFailureMarkKey, signedIn ? 0 : 1);
  if (!signedIn) {
    // Matters only if an offer had kept the task open; without one it was already completed with
    // false.
    menuReadySource.TrySetResult(false);
    const Task<bool> ready = get_MenuReadyTask();
    Log::Info("The menu-ready task: completed {}, cancelled {}, faulted {}", ready.IsCompleted(), ready.IsCanceled(),
              ready.IsFaulted());
    return;
  }
  if (onSignedIn) onSignedIn();
  if (!cloudEnabled) {
    Log::Info("Game services: no cloud save was offered");
    menuReadySource.TrySetResult(false);
    return;
  }
  // The saved records come first, so that the items restored next meet the player's own progress.
  CampaignProgressSync::Sync();
  ProgressMementoSync::get_Host()->Sync();
  SkinsSync::get_Instance().Sync();
  QuestProgressSync::get_Instance().Sync();
  RecordSync::Sync();
  Log::Info("Game services: fetching the saved items");
  CoroutineHost::get_Instance()->StartCoroutine(PendingItems::get_Instance().RestoreRoutine(&OnPendingItemsFetched));
  LogStamped("Game services: asked for the saved items");
}

void MenuSignIn::OnPendingItemsFetched(bool fetched) {
  LogStamped(fetched ? "Game services: saved items fetched" : "Game services: no saved items fetched");
  if (!fetched) {
    menuReadySource.TrySetResult(false);
    return;
  }
  PendingItems& pending = PendingItems::get_Instance();
  Log::Info("Saved items waiting: {}", pending.get_HasAny());
  if (!pending.get_HasAny()) {
    Log::Info("Nothing to restore");
    FinishMenuLoadingAfterRestore();
    LogStamped("The menu is loaded");
    return;
  }
  // Names without the restore prefix yield 0, so items may be waiting and still leave nothing to
  // restore.
  const int pendingCount = GetHighestNumberSuffix(pending.get_Items());
  if (BuildEdition::get_IsTestBuild()) Log::Info("Saved items waiting: {}", pendingCount);
  if (pendingCount > 0) {
    CoroutineHost::get_Instance()->StartCoroutine(RestoreProfileRoutine(&MenuSignIn::FinishMenuLoadingAfterRestore));
  } else {
    menuReadySource.TrySetResult(false);
  }
}

void MenuSignIn::FinishMenuLoadingAfterRestore() {
  LogStamped("Loading the restored items");
  // With the key gone the next start reads 0, unless it is set again, so the task is completed at
  // once and OnSaveServiceSignIn skips the fetch.
  PlayerPrefs::DeleteKey(kCloudSaveOfferedKey);
  if (const Ref<ItemManager> manager = ItemManager::sharedManager) {
    manager->LoadItemsNow();
    // Comes after LoadItemsNow, so that the box is refreshed with the restored items already
    // loaded.
    if (const Ref<RewardBox> box = RewardBox::get_Instance()) box->Refresh();
  }
  menuReadySource.TrySetResult(true);
  LogStamped("The restored items are loaded");
}

// The restored player has finished the tutorial; the popup tells them, and its close fetches their items.
Routine MenuSignIn::RestoreProfileRoutine(std::function<void()> onDone) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("Restoring a saved player");
  // The steps below change the menu itself, so they wait until the controller exists and its
  // start-up is over.
  while (!MainMenuController::instance || MainMenuController::startupBusy)
    co_await NextFrame();
  TrainingState::MarkTrainingFinished();
  if (const Ref<SavedLists> lists = SavedLists::get_Instance()) {
    if (QuestProgressTracker* tracker = lists->get_Holder()) tracker->RemoveFulfilledChainQuests();
  }
  if (const Ref<HintOverlay> hints = HintOverlay::get_Instance()) hints->CloseCurrent();
  if (MainMenuController::instance) MainMenuController::instance->pageButtons->WireTrainingButton();
  Log::Info("The restored player's tutorial is finished");
  // An Error here must not end the routine: the popup below is the only step that leads on to the
  // fetch and so to onDone.
  try {
    GiveDefaultWeapons();
  } catch (const Error& error) {
    Log::Warning("The restored player's default weapons could not be chosen: {}", error.what());
  }
  // onDone is copied into the action because this routine has ended by the time the popup is
  // closed.
  PopupWindow::ShowSingleAction(
      [onDone] { CoroutineHost::get_Instance()->StartCoroutine(FetchPendingItemsRoutine(onDone)); });
  if (BuildEdition::get_IsTestBuild()) Log::Info("The restore popup is showing");
}

Routine MenuSignIn::FetchPendingItemsRoutine(std::function<void()> onDone) {
  // A shared_ptr runs its deleter even for a null pointer, unlike unique_ptr, so this logs when
  // the routine's locals are destroyed: after onDone, and on an exception too.
  const std::shared_ptr<void> finally(nullptr, [](void*) { LogStamped("The saved items are fetched"); });
  LogStamped("Fetching the saved items");
  // The restore popup and the blocking one below both go through PopupWindow, so the first must be
  // gone before the second is shown.
  if (PopupWindow::IsVisible()) {
    while (PopupWindow::IsVisible())
      co_await NextFrame();
  }
  co_await NextFrame();
  BackButtonHandle backHandle = BackButtonStack::get_Instance()->Register(
      [] {
        if (BuildEdition::get_IsTestBuild()) Log::Info("The back key waits for the saved items");
      },
      kFetchBackContext);
  const std::string busyText = Localizer::Get(kRestoreBusyTerm);
  BusyOverlay::ShowWithText(busyText);
  PopupWindow::ShowBlocking();
  co_await CoroutineHost::get_Instance()->StartCoroutine(PendingItems::get_Instance().ProcessRoutine());
  // The popup, the overlay and the back-key handler are taken down first, so that onDone runs with
  // the menu free again.
  PopupWindow::Close();
  BusyOverlay::Show(false);
  backHandle.Dispose();
  if (onDone) onDone();
}

}  // namespace quenzo
