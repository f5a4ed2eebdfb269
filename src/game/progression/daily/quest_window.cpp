/*
 * Shows the player's daily quests in a window of rows and lets the player claim, replace or go to
 * them; a menu button with a badge opens the window. What is drawn is read anew from the tracker
 * held by the saved lists, which may be null, so a refresh starts by asking for it. A list change
 * or a click leads to UpdateRows, which refreshes the rows, and each row takes its slot view and
 * quest from the tracker. The window opens either directly or through the popup queue, depending
 * on popupManaged. A claim marks the quest and saves before it pays out.
 */
#include "game/progression/daily/quest_window.h"

#include <fmt/format.h>

#include <unordered_map>

#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_progress_bar.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_table.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/core/platform/build_edition.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/daily/quest_image.h"
#include "game/progression/daily/quest_progress_tracker.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/quests/quest_details_panel.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/training_state.h"
#include "game/storage/records/saved_lists.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

// Wait between two badge updates in BadgeLoop, so a quest that becomes claimable may show on the
// badge about half a second late.
constexpr float kBadgeSeconds = 0.5f;
constexpr char kAllDoneTerm[] = "quests.none";
constexpr char kLockedTerm[] = "quests.locked";
constexpr char kComingTerm[] = "quests.coming";

// Null while there are no saved lists or they hold no tracker. The pointer is not owned here;
// callers ask again on each use instead of keeping it, and have to handle null.
QuestProgressTracker* Tracker() {
  const Ref<SavedLists> lists = SavedLists::get_Instance();
  return lists ? lists->get_Holder() : nullptr;
}

// Sends two events under the same name: the first holds the action, the second a single entry that
// maps the key to the quest's text. A claim, for instance, logs kClaimedValue under kActionKey and
// then the text under kClaimKey.
void LogQuestEvent(const char* value, const char* key, const std::string& text) {
  JsonObject action;
  action.emplace(QuestSlotRow::kActionKey, value);
  AnalyticsFacade::LogEvent(QuestSlotRow::kEventName, action);
  JsonObject detail;
  detail.emplace(key, text);
  AnalyticsFacade::LogEvent(QuestSlotRow::kEventName, detail);
}

// Where the go button of a row leads. Several quest ids share one action, so OnGo switches over
// these instead of comparing ids.
enum class GoAction { QuestMode, CaptureTheFlag, CapturePoints, Coop, Map, Play, Arena, Campaign };

// Built on the first call and kept from then on. A quest id that has no entry here makes OnGo do
// nothing, so a new kind of quest needs a line in this table before its go button works.
const std::unordered_map<std::string, GoAction>& GoActions() {
  static const std::unordered_map<std::string, GoAction> table = {
      {QuestCatalog::WinInMode, GoAction::QuestMode},
      {QuestCatalog::KillInMode, GoAction::QuestMode},
      {QuestCatalog::KillFlagCarrier, GoAction::CaptureTheFlag},
      {QuestCatalog::CaptureFlags, GoAction::CaptureTheFlag},
      {QuestCatalog::CapturePoints, GoAction::CapturePoints},
      {QuestCatalog::EnemyKillWithWeaponCategory, GoAction::Coop},
      {QuestCatalog::WinOnMap, GoAction::Map},
      {QuestCatalog::KillWithWeaponCategory, GoAction::Play},
      {QuestCatalog::HeadShotKill, GoAction::Play},
      {QuestCatalog::BlastJumpKill, GoAction::Play},
      {QuestCatalog::MarkedVictimKill, GoAction::Play},
      {QuestCatalog::SpareEventCount, GoAction::Play},
      {QuestCatalog::KillStreakCount, GoAction::Play},
      {QuestCatalog::WaveCount, GoAction::Arena},
      {QuestCatalog::OfflineEnemyKill, GoAction::Campaign},
  };
  return table;
}

// Without a main menu there is nothing to leave, and the call has no effect.
void RunPlayAction() {
  if (MainMenuController::instance) MainMenuController::instance->exits->InvokeWithClickSound();
}

}  // namespace

QUENZO_REGISTER(QuestButton);
QUENZO_REGISTER(QuestWindow);
QUENZO_REGISTER(QuestSlotRow);
QUENZO_REGISTER(QuestWindowHost);

void QuestButton::Describe(Schema<QuestButton>& schema) {
  schema.Field("listensToLists", &QuestButton::listensToLists)
      .Field("badge", &QuestButton::badge)
      .Field("windowParent", &QuestButton::windowParent)
      .Method("OnClick", &QuestButton::OnClick);
}

void QuestButton::Awake() {
  if (listensToLists) {
    // Paired with the removal in OnDestroy, which tests the same flag; the flag must therefore not
    // change during the button's life.
    SavedLists::get_Instance()->ListChanged.Add(this, &QuestButton::HandleListChanged);
  } else if (BuildEdition::get_IsTestBuild()) {
    // In test builds a button that does not listen to the lists switches itself off.
    gameObject()->SetActive(false);
  }
  if (Tracker()) UpdateBadge();
}

void QuestButton::OnEnable() {
  UpdateBadge();
  // An object can be enabled itself while a parent is inactive, hence the test of the whole
  // hierarchy before the coroutine starts.
  if (gameObject()->activeInHierarchy()) StartCoroutine(&QuestButton::BadgeLoop);
}

// Forgets the window and destroys what hangs under its parent, so a window opened by this button
// does not outlive its being disabled; the next click builds a new one.
void QuestButton::OnDisable() {
  window = nullptr;
  if (windowParent) NGUITools::DestroyChildren(windowParent->transform());
}

void QuestButton::OnDestroy() {
  if (listensToLists) {
    // The saved lists may already be gone when the scene is torn down, so they are tested here.
    if (const Ref<SavedLists> lists = SavedLists::get_Instance()) lists->ListChanged.RemoveAll(this);
  }
}

void QuestButton::HandleListChanged() {
  if (BuildEdition::get_IsTestBuild()) Log::Info("The quest button heard of new quests");
  UpdateBadge();
}

Routine QuestButton::BadgeLoop() {
  while (true) {
    co_await WaitForSeconds(kBadgeSeconds);
    UpdateBadge();
  }
}

// Without a tracker the badge keeps its last state rather than being switched off.
void QuestButton::UpdateBadge() {
  QuestProgressTracker* tracker = Tracker();
  if (badge && tracker) badge->SetActive(tracker->HasClaimableQuest());
}

// Tries the ways to open the window in a fixed order, and the first that applies ends the call:
// nothing at all while the shop, the level-up window or the hub is open, then a subscriber of
// OpenRequested, then the popup queue, and last a window of the button's own.
void QuestButton::OnClick() {
  ClickSound::Play();
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) return;
  const Ref<ExperienceController> experience = ExperienceController::get_Instance();
  if (experience && experience->get_IsLevelUpWindowShown()) return;
  if (MenuGuards::IsHubOpenOnMenu()) return;
  // QuestWindowHost subscribes its OpenWindow here, so a button tied to a host leaves the creation
  // of the window to it.
  if (!OpenRequested.IsEmpty()) {
    OpenRequested.Raise();
    return;
  }
  // Returns even when there is no queue: a listening button does not build a window of its own.
  if (listensToLists) {
    if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->Show(PopupKind::Quests);
    return;
  }
  if (!window && windowParent) {
    // Clears leftovers under the parent first, so that two windows cannot lie on top of each
    // other.
    NGUITools::DestroyChildren(windowParent->transform());
    const Ref<GameObject> prefab = Resources::Load<GameObject>(kWindowPrefab);
    const Ref<GameObject> instance = prefab ? Instantiate(prefab, windowParent->transform()) : Ref<GameObject>();
    if (instance) {
      instance->transform()->set_localPosition(Vector3::zero);
      instance->transform()->set_localRotation(Quaternion::identity);
      instance->transform()->set_localScale(Vector3::one);
      instance->SetLayerRecursively(gameObject()->layer());
      window = instance->GetComponent<QuestWindow>();
      // Listening buttons have returned above, so the flag is false here and this window opens and
      // closes without the queue, whatever its prefab says.
      if (window) window->set_popupManaged(listensToLists);
    }
  }
  if (window) window->Show();
}

void QuestWindow::Describe(Schema<QuestWindow>& schema) {
  // The strings are the names by which members are bound, and they need not equal the C++ names:
  // "Hide" calls HideWindow. Renaming a member must leave its string as it is.
  schema.Extends<PopupPanel>()
      .Field("depthWidget", &QuestWindow::depthWidget)
      .Required("rows", &QuestWindow::rows)
      .Required("emptyState", &QuestWindow::emptyState)
      .Required("rowTable", &QuestWindow::rowTable)
      .Field("replaceHint", &QuestWindow::replaceHint)
      .Field("popupManaged", &QuestWindow::popupManaged)
      .Method("Close", &QuestWindow::Close)
      .Method("Hide", &QuestWindow::HideWindow);
}

void QuestWindow::Awake() {
  // Subscribed from Awake to OnDestroy, not just while enabled, so the rows also follow list
  // changes while the window is hidden.
  SavedLists::get_Instance()->ListChanged.Add(this, &QuestWindow::HandleListChanged);
  Instance = this;
}

void QuestWindow::OnDestroy() {
  if (const Ref<SavedLists> lists = SavedLists::get_Instance()) lists->ListChanged.RemoveAll(this);
  // Cleared only if it still points to this window; otherwise destroying an old window would wipe
  // out the entry of a newer one.
  if (Instance.Get() == this) Instance = nullptr;
}

void QuestWindow::HandleListChanged() {
  if (BuildEdition::get_IsTestBuild()) Log::Info("The quest window heard of new quests");
  UpdateRows();
}

void QuestWindow::OnEnable() {
  ExperienceController::LevelUpWindowShown.Add(this, &QuestWindow::Close);
  UpdateRows();
  // Drops any earlier registration before making a new one, so the window holds at most one place
  // on the back button stack.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &QuestWindow::Close, kBackContext);
}

void QuestWindow::OnDisable() {
  ExperienceController::LevelUpWindowShown.RemoveAll(this);
  backHandle.Dispose();
}

// The running sequence is polled every frame, so the depth goes back to 100 by itself in the first
// frame after the sequence ends.
void QuestWindow::Update() {
  if (!depthWidget) return;
  const Ref<ExperienceController> experience = ExperienceController::get_Instance();
  depthWidget->set_depth(experience && experience->get_IsSequenceRunning() ? 100000 : 100);
}

// A managed window passes through here twice: the first call registers it and asks the queue, the
// second finds it current and shows the panel. An unmanaged window, or one without a queue, is
// shown at once.
void QuestWindow::Show() {
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  // The queue calls this again once the window is its current popup.
  if (popupManaged && queue && !queue->IsCurrent(PopupKind::Quests)) {
    queue->Register(this, PopupKind::Quests);
    queue->Show(PopupKind::Quests);
    return;
  }
  PopupPanel::Show();
}

// Differs from HideWindow only under the queue: this hides the current popup, whereas HideWindow
// also lets the next one come up. Without the queue both just deactivate the window.
void QuestWindow::Close() {
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  if (popupManaged && queue) {
    queue->HideCurrent();
    return;
  }
  gameObject()->SetActive(false);
}

void QuestWindow::HideWindow() {
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  if (popupManaged && queue) {
    queue->HideCurrentAndShowNext();
    return;
  }
  gameObject()->SetActive(false);
}

// One shown quest that is not yet rewarded is enough to keep the list open, and then the rewarded
// ones stay visible beside it. With three quests of which two are claimed, all three rows are
// refreshed; once the third is claimed too, the rows are hidden and the empty state appears.
void QuestWindow::UpdateRows() {
  QuestProgressTracker* tracker = Tracker();
  bool hasQuests = false;
  if (tracker && TrainingState::get_IsTrainingFinished()) {
    for (const auto& [slot, quest] : tracker->GetShownQuests()) {
      if (quest && !quest->get_IsRewarded()) hasQuests = true;
    }
  }
  bool canReplace = false;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const Ref<QuestSlotRow>& row = rows[i];
    if (!row) continue;
    if (hasQuests) {
      ::quenzo::Show(row->gameObject(), true);
      // Must follow the activation above, because Refresh may switch the row off again when its
      // slot has no quest.
      row->Refresh(i);
    } else {
      ::quenzo::Show(row->gameObject(), false);
    }
    // Read after Refresh, which gives the row its current slot view; asked earlier, it would
    // answer for the old one.
    if (!canReplace) canReplace = row->CanReplace();
  }
  if (replaceHint) replaceHint->SetActive(canReplace);
  // Refreshing a row can mark its quest as shown, so the save comes after the loop, once for the
  // whole list.
  SavedLists::SaveIfChanged();
  if (!hasQuests) {
    // Says why: the quests open after the first matches, and a new day's arrive from the server.
    if (const Ref<UILabel> text = emptyState->GetComponent<UILabel>()) {
      // Unfinished training wins over the other reasons: without training and without a tracker
      // the text is still the locked one.
      text->set_term(!TrainingState::get_IsTrainingFinished() ? kLockedTerm : tracker ? kAllDoneTerm : kComingTerm);
    }
    emptyState->SetActive(true);
    return;
  }
  emptyState->SetActive(false);
  rowTable->Reposition();
  // A mark shown for the first time takes its place in the row only when it starts; the rows are laid out again
  // then, or it would push them down.
  rowTable->set_repositionNow(true);
}

void QuestSlotRow::Describe(Schema<QuestSlotRow>& schema) {
  // Refresh uses the required entries without a null test. The optional ones are tested first or
  // go through Show, so an entry that becomes optional here needs such a test there.
  schema.Required("progressBar", &QuestSlotRow::progressBar)
      .Required("coinsIcon", &QuestSlotRow::coinsIcon)
      .Required("gemsIcon", &QuestSlotRow::gemsIcon)
      .Required("experienceIcon", &QuestSlotRow::experienceIcon)
      .Required("coinsLabel", &QuestSlotRow::coinsLabel)
      .Required("gemsLabel", &QuestSlotRow::gemsLabel)
      .Required("experienceLabel", &QuestSlotRow::experienceLabel)
      .Required("countLabel", &QuestSlotRow::countLabel)
      .Required("descriptionLabel", &QuestSlotRow::descriptionLabel)
      .Required("rewardTable", &QuestSlotRow::rewardTable)
      .Field("claimButton", &QuestSlotRow::claimButton)
      .Field("spareObject", &QuestSlotRow::spareObject)
      .Field("claimedMark", &QuestSlotRow::claimedMark)
      .Field("inProgressMark", &QuestSlotRow::inProgressMark)
      .Field("featured", &QuestSlotRow::featured)
      .Field("replaceButton", &QuestSlotRow::replaceButton)
      .Field("featuredIdle", &QuestSlotRow::featuredIdle)
      .Field("featuredClaimable", &QuestSlotRow::featuredClaimable)
      .Field("replacedMark", &QuestSlotRow::replacedMark)
      .Field("testDayMark", &QuestSlotRow::testDayMark)
      .Field("replaceTween", &QuestSlotRow::replaceTween)
      .Field("claimTween", &QuestSlotRow::claimTween)
      .Field("tintWidget", &QuestSlotRow::tintWidget)
      .Field("iconSprite", &QuestSlotRow::iconSprite)
      .Method("OnClaim", &QuestSlotRow::OnClaim)
      .Method("OnReplace", &QuestSlotRow::OnReplace)
      .Method("OnGo", &QuestSlotRow::OnGo)
      .Method("OpenQuestPopup", &QuestSlotRow::OpenQuestPopup);
}

TrackedQuest* QuestSlotRow::get_CurrentQuest() const {
  return slot ? slot->get_Current() : nullptr;
}

bool QuestSlotRow::CanReplace() const {
  return slot && slot->CanReplace();
}

std::string QuestSlotRow::QuestText(const TrackedQuest& quest) {
  return fmt::format(kQuestTextFormat, quest.get_Id(), QuestCatalog::DifficultyName(quest.get_Difficulty()));
}

// A row switched off in the middle of its replace animation could keep a scale other than one, so
// the tweens are stopped and the scale is put back. A featured row then refreshes itself, as it
// need not belong to a window that would do so.
void QuestSlotRow::OnEnable() {
  Show(replacedMark, false);
  if (claimTween) claimTween->set_enabled(false);
  if (replaceTween) {
    replaceTween->set_enabled(false);
    transform()->set_localScale(Vector3::one);
  }
  if (featured) Refresh(-1);
}

void QuestSlotRow::RefreshSelf() {
  if (featured) return Refresh(-1);
  // Slots count from 1 and rows from 0: a quest in slot 3 refreshes as row 2, which Refresh turns
  // back into slot 3.
  if (const TrackedQuest* quest = get_CurrentQuest()) Refresh(quest->get_Slot() - 1);
}

// Draws the quest of one slot; -1 stands for the featured slot, any other index for the slot one
// higher. The slot view is fetched anew on every call, and the row hides itself if training is
// unfinished or there is no tracker or quest.
void QuestSlotRow::Refresh(int rowIndex) {
  QuestProgressTracker* tracker = Tracker();
  if (!TrainingState::get_IsTrainingFinished() || !tracker) {
    gameObject()->SetActive(false);
    return;
  }
  slot = rowIndex == -1 ? tracker->GetFeaturedQuestSlot() : tracker->GetQuestSlot(rowIndex + 1);
  TrackedQuest* quest = get_CurrentQuest();
  if (!quest) {
    gameObject()->SetActive(false);
    return;
  }
  // Rows are refreshed often; the event is logged only when MarkShown returns true.
  if (quest->MarkShown()) LogQuestEvent(kShownValue, kShownValue, QuestText(*quest));
  Show(gameObject(), true);
  const auto* counter = dynamic_cast<const CounterQuest*>(quest);
  descriptionLabel->set_text(QuestCatalog::Describe(*quest));
  if (counter) countLabel->set_text(fmt::format(kCountFormat, counter->get_Current(), counter->get_Required()));
  progressBar->set_value(static_cast<float>(quest->get_Progress()));
  // Marks quests carried over from an earlier day, in test builds only: a quest of day 4 is marked
  // while the tracker is at day 5.
  if (testDayMark) Show(testDayMark, BuildEdition::get_IsTestBuild() && quest->get_Day() < tracker->get_Day());

  const bool complete = quest->get_IsComplete();
  if (featured) {
    const bool claimable = complete && !quest->get_IsRewarded();
    if (featuredIdle && featuredClaimable) {
      featuredIdle->SetActive(!claimable);
      featuredClaimable->SetActive(claimable);
      // The idle object may sit under the quest button itself; its badge is then updated at once
      // instead of at the next turn of its loop.
      if (claimable && featuredIdle->transform()->parent()) {
        if (const Ref<QuestButton> button = featuredIdle->transform()->parent()->GetComponent<QuestButton>())
          button->UpdateBadge();
      }
    }
  } else {
    // Exactly one of three states applies: complete and unrewarded shows the claim button,
    // complete and rewarded the claimed mark, incomplete the progress mark.
    Show(claimButton, complete && !quest->get_IsRewarded());
    Show(claimedMark, complete && quest->get_IsRewarded());
    Show(spareObject, false);
    Show(inProgressMark, !complete);
    Show(replacedMark, false);
  }
  QuestImage image = QuestImage::get_Default();
  if (tintWidget) tintWidget->set_color(image.GetColor(quest));
  if (iconSprite) iconSprite->set_spriteName(image.GetSpriteName(quest));

  const RewardAmounts& reward = quest->get_Reward();
  coinsLabel->set_text(std::to_string(reward.coins));
  gemsLabel->set_text(std::to_string(reward.gems));
  experienceLabel->set_text(std::to_string(reward.experience));
  coinsIcon->SetActive(reward.coins > 0);
  gemsIcon->SetActive(reward.gems > 0);
  const bool highest =
      PlayerExperience::Instance && PlayerExperience::Instance->get_CurrentLevel() >= PlayerExperience::kMaxLevel;
  // At the highest level experience is shown only if it is the sole reward: 50 experience with 10
  // coins hides the icon, 50 experience alone keeps it, so that the row never lacks a reward icon
  // for such a quest.
  experienceIcon->SetActive(reward.experience > 0 && (!highest || (reward.coins == 0 && reward.gems == 0)));
  rewardTable->Reposition();
  Show(replaceButton, slot->CanReplace());
}

void QuestSlotRow::OnClaim() {
  QuestProgressTracker* tracker = Tracker();
  if (!tracker) return;
  // Runs before the quest is read, since it can take away the very chain quest that the row shows.
  tracker->RemoveFulfilledChainQuests();
  TrackedQuest* quest = get_CurrentQuest();
  // The slot's view may hold a chain quest that was just removed; ask again.
  if (quest && !featured) {
    slot = tracker->GetQuestSlot(quest->get_Slot());
    quest = get_CurrentQuest();
  }
  // Tested again on the fresh quest, because the button may have been drawn for an older state; a
  // quest already rewarded is not paid a second time.
  if (quest && quest->get_IsComplete() && !quest->get_IsRewarded()) {
    quest->MarkRewarded();
    LogQuestEvent(kClaimedValue, kClaimKey, QuestText(*quest));
    // Reward and id are copied before the removal below, which may release the quest; the pointer
    // must not be used after it.
    const RewardAmounts reward = quest->get_Reward();
    const std::string id = quest->get_Id();
    tracker->RemoveChainQuest(&id);
    // The rewarded mark is saved before any amount is added, so the payment follows a claim that
    // is already recorded.
    SavedLists::SaveIfChanged();
    Show(claimButton, false);
    Show(claimedMark, true);
    if (claimTween) {
      claimTween->set_enabled(true);
      claimTween->ResetToBeginning();
      claimTween->PlayForward();
    }
    if (reward.coins > 0) CurrencyShop::AddCoins(reward.coins, true);
    if (reward.gems > 0) CurrencyShop::AddGems(reward.gems, true);
    if (reward.experience > 0 && PlayerExperience::Instance)
      PlayerExperience::Instance->AddExperience(reward.experience);
  }
  if (QuestWindow::Instance) QuestWindow::Instance->UpdateRows();
  QuestWindowRefresher::RefreshCurrent();
}

void QuestSlotRow::OnReplace() {
  if (!slot) {
    if (BuildEdition::get_IsTestBuild()) Log::Info("The quest row has no slot to replace");
    return;
  }
  // The row may be out of date when clicked; in that case nothing is replaced and the display is
  // brought up to date.
  if (!slot->CanReplace()) {
    if (BuildEdition::get_IsTestBuild()) Log::Info("The quest row's quest cannot be replaced");
    QuestWindowRefresher::RefreshCurrent();
    return;
  }
  slot->Replace();
  JsonObject action;
  action.emplace(kActionKey, kReplacedValue);
  AnalyticsFacade::LogEvent(kEventName, action);
  // Read after Replace, so the logged text names the quest that the slot holds now, not the one
  // given up.
  if (const TrackedQuest* quest = slot->get_Current()) {
    JsonObject detail;
    detail.emplace(kReplaceKey, QuestText(*quest));
    AnalyticsFacade::LogEvent(kEventName, detail);
  }
  if (QuestWindow::Instance) QuestWindow::Instance->UpdateRows();
  // Has to come after UpdateRows, whose Refresh hides this mark on ordinary rows.
  Show(replacedMark, true);
  if (replaceTween) {
    replaceTween->set_enabled(true);
    replaceTween->ResetToBeginning();
    replaceTween->PlayForward();
  }
  QuestWindowRefresher::RefreshCurrent();
}

void QuestSlotRow::OnGo() {
  const TrackedQuest* quest = get_CurrentQuest();
  if (!quest) {
    Log::Error("The quest row has no quest to go to");
    return;
  }
  if (quest->get_Id().empty()) return;
  const auto found = GoActions().find(quest->get_Id());
  if (found == GoActions().end()) return;
  switch (found->second) {
    case GoAction::QuestMode:
      return GoToMode(GetModeOf(quest));
    case GoAction::CaptureTheFlag:
      return GoToMode(GameMode::kCaptureTheFlag);
    case GoAction::CapturePoints:
      return GoToMode(GameMode::kCapturePoints);
    case GoAction::Coop:
      return GoToMode(GameMode::kCoop);
    case GoAction::Map:
      // Stored before the play action, which takes no argument and so cannot be told the map
      // directly.
      MatchModeState::pendingMapName = GetMapNameOf(quest);
      return RunPlayAction();
    case GoAction::Play:
      return RunPlayAction();
    case GoAction::Arena:
      if (MainMenuController::instance) MenuExits::StartArena();
      return;
    case GoAction::Campaign:
      if (MainMenuController::instance) MenuExits::StartCampaign();
      return;
  }
}

void QuestSlotRow::OpenQuestPopup() {
  // The row hides only if there is a queue to open the popup; otherwise it stays, so the player
  // keeps something to click.
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) {
    queue->Show(PopupKind::Quests);
    gameObject()->SetActive(false);
  }
}

// The mode is passed on through the preference and the flag, so both are set before the play
// action starts.
void QuestSlotRow::GoToMode(int mode) {
  PlayerPrefs::SetInt(MatchModeState::kModePrefKey, mode);
  ConnectScreenController::ModePreselected = true;
  RunPlayAction();
}

// A null quest, or one that is not bound to a mode, gives 0, since the cast then yields null.
int QuestSlotRow::GetModeOf(const TrackedQuest* quest) {
  const auto* mode = dynamic_cast<const ModeCounterQuest*>(quest);
  return mode ? mode->get_Mode() : 0;
}

std::string QuestSlotRow::GetMapNameOf(const TrackedQuest* quest) {
  const auto* map = dynamic_cast<const MapCounterQuest*>(quest);
  return map ? map->get_MapName() : std::string();
}

void QuestWindowHost::Describe(Schema<QuestWindowHost>& schema) {
  schema.Field("usePopupQueue", &QuestWindowHost::usePopupQueue)
      .Field("questButton", &QuestWindowHost::questButton)
      .Required("windowParent", &QuestWindowHost::windowParent)
      .Required("windowPrefab", &QuestWindowHost::windowPrefab)
      .Method("OpenWindow", &QuestWindowHost::OpenWindow);
}

void QuestWindowHost::Awake() {
  instance = this;
  // Only prepares the holder; the window itself is created by the first get_Value call.
  windowHolder = PrefabInstance<QuestWindow>(windowPrefab, windowParent);
  ExperienceController::LevelUpWindowShown.Add(this, &QuestWindowHost::HideWindowIfCreated);
  if (questButton) questButton->OpenRequested.Add(this, &QuestWindowHost::OpenWindow);
}

void QuestWindowHost::OnDestroy() {
  ExperienceController::LevelUpWindowShown.RemoveAll(this);
  if (questButton) questButton->OpenRequested.RemoveAll(this);
  if (instance.Get() == this) instance = nullptr;
}

void QuestWindowHost::OpenWindow() {
  // Asked before get_Value, which creates the window; afterwards the answer would be true each
  // time and the first-time setup below would be skipped.
  const bool created = windowHolder.get_IsCreated();
  const Ref<QuestWindow> window = windowHolder.get_Value();
  if (!created) {
    window->gameObject()->SetLayerRecursively(windowParent->layer());
    // Set before Show, which reads the flag to decide between the queue and opening directly.
    window->set_popupManaged(usePopupQueue);
  }
  window->Show();
  if (questButton) questButton->UpdateBadge();
}

void QuestWindowHost::HideWindowIfCreated() {
  // Without the test, a level-up before the first opening would create a window merely to hide it.
  if (windowHolder.get_IsCreated()) windowHolder.get_Value()->HideWindow();
}

void QuestWindowHost::HideWindow() {
  windowHolder.get_Value()->HideWindow();
}

}  // namespace quenzo
