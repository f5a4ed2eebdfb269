/*
 * Decides when the hint at the menu's reward box is seen and which of its two looks it wears.
 * Events of the box, the training, the server clock and the menu are subscribed between OnEnable
 * and OnDisable; most lead to RefreshRewardBoxHint, which works out visibility, hands it to
 * SetHintVisible and lets SyncBoxReady repaint the look. A tap takes its own path: OnClick starts
 * a delayed coroutine that raises Clicked, and OnBoxViewOpened stops it if the view comes first.
 * The lobby object is told through its singleton, which may be absent.
 */
#include "game/menus/armoury/lobby_widgets.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/layers.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/sound_options.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/progression/daily/tracked_quest.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/progression/rewards/reward_box.h"
#include "game/progression/rewards/reward_box_lobby_object.h"
#include "game/progression/rewards/reward_box_screen.h"
#include "game/startup/training_state.h"
#include "game/storage/records/progress_memento_store.h"

namespace quenzo {

QUENZO_REGISTER(LobbyWidgets);

void LobbyWidgets::Describe(Schema<LobbyWidgets>& schema) {
  schema.Required("hintObject", &LobbyWidgets::hintObject)
      .Field("readyLook", &LobbyWidgets::readyLook)
      .Field("waitingLook", &LobbyWidgets::waitingLook)
      .Field("clickClip", &LobbyWidgets::clickClip)
      .Field("releaseClip", &LobbyWidgets::releaseClip)
      .Field("pressClip", &LobbyWidgets::pressClip)
      .Field("clickEventDelay", &LobbyWidgets::clickEventDelay)
      .Method("OnClick", &LobbyWidgets::OnClick)
      .Method("ShowPressed", &LobbyWidgets::ShowPressed)
      .Method("ShowReleased", &LobbyWidgets::ShowReleased)
      .Method("RefreshRewardBoxHint", &LobbyWidgets::RefreshRewardBoxHint)
      .Method("SyncBoxReady", &LobbyWidgets::SyncBoxReady);
}

namespace {

// A missing box counts as not available, which hides the hint altogether. BoxCanOpen below picks
// just the look: a box that is available but cannot open yet gives a visible hint with waitingLook
// on.
bool BoxAvailable() {
  const Ref<RewardBox> box = RewardBox::get_Instance();
  return box && box->IsAvailable();
}

bool BoxCanOpen() {
  const Ref<RewardBox> box = RewardBox::get_Instance();
  return box && box->CanOpen();
}

}  // namespace

void LobbyWidgets::Awake() {
  Instance = this;
  // May come back null when hintObject carries no animator; SetAnimatorBool then does nothing.
  hintAnimator = hintObject->GetComponent<Animator>();
  SetHintVisible(false);
}

void LobbyWidgets::OnDestroy() {
  // Another instance may have taken the slot in its own Awake, and the end of this one must not
  // clear it.
  if (Instance.Get() == this) Instance = nullptr;
}

// What may change the hint: the box's state, the training, the server's clock and the menu's pages.
void LobbyWidgets::OnEnable() {
  RewardBox::Opening.Add(this, &LobbyWidgets::OnOpenStarted);
  // Repaints the look and leaves visibility alone, unlike the handlers that go through
  // OnRewardStateChanged.
  RewardBox::FreeBoxReady.Add(this, &LobbyWidgets::OnBoxReadyChanged);
  RewardBox::PrizesChanged.Add(this, &LobbyWidgets::OnRewardStateChanged);
  TrainingState::Changed.Add(this, &LobbyWidgets::OnRewardStateChanged);
  ServerClock::ServerTimeReceived.Add(this, &LobbyWidgets::OnRewardStateChanged);
  MainMenuController::MenuEnabled.Add(this, &LobbyWidgets::OnRewardStateChanged);
  // An active menu leads to ScheduleRecheck(false), which judges the hint 0.1 seconds later; a
  // menu going inactive passes true and schedules nothing.
  MainMenuController::MenuActiveChanged.Add(this, &LobbyWidgets::OnMenuActiveChanged);
}

void LobbyWidgets::OnDisable() {
  // Mirrors OnEnable line by line; a handler added there needs its removal here, or it stays
  // subscribed while the component is disabled.
  RewardBox::Opening.Remove(this, &LobbyWidgets::OnOpenStarted);
  RewardBox::FreeBoxReady.Remove(this, &LobbyWidgets::OnBoxReadyChanged);
  RewardBox::PrizesChanged.Remove(this, &LobbyWidgets::OnRewardStateChanged);
  TrainingState::Changed.Remove(this, &LobbyWidgets::OnRewardStateChanged);
  ServerClock::ServerTimeReceived.Remove(this, &LobbyWidgets::OnRewardStateChanged);
  MainMenuController::MenuEnabled.Remove(this, &LobbyWidgets::OnRewardStateChanged);
  MainMenuController::MenuActiveChanged.Remove(this, &LobbyWidgets::OnMenuActiveChanged);
}

void LobbyWidgets::SetHintVisible(bool show) {
  if (hintObject->activeSelf() == show) return;
  // The box is being opened: the hint keeps as it is.
  if (RewardBoxScreen::isOpening) return;
  // A wish to show becomes a wish to hide while the training is unfinished or no box is available.
  // That is why the comparison is repeated: with the hint hidden and show true during training,
  // show turns false, equals activeSelf, and nothing is touched.
  if (!TrainingState::get_IsTrainingFinished() || !BoxAvailable()) show = false;
  if (hintObject->activeSelf() == show) return;
  const Ref<RewardBoxLobbyObject> pointer = RewardBoxLobbyObject::get_Instance();
  if (pointer) pointer->set_Highlighted(show);
  hintObject->SetActive(show);
  if (show) {
    // The box is asked once more a second after the hint appears, unless OnOpenStarted cancels the
    // call first.
    Invoke(&LobbyWidgets::SyncBoxReady, 1.0f);
    return;
  }
  if (pointer) pointer->set_PointerWanted(false);
}

void LobbyWidgets::RefreshRewardBoxHint() {
  const Ref<MainMenuController> menu = MainMenuController::instance;
  const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance();
  // Hidden under the side buttons, the settings page and the box's own screen.
  const bool shown = TrainingState::get_IsTrainingFinished() && BoxAvailable() &&
                     !(menu && menu->IsOverlayWindowShown()) &&
                     !(menu && menu->mainPage && menu->mainPage->activeSelf()) && !(screen && screen->get_IsVisible());
  // During an opening SetHintVisible leaves the hint as it is, yet SyncBoxReady still runs, so the
  // look follows the box even then.
  if (shown) {
    SetHintVisible(true);
    SyncBoxReady();
  } else {
    SetHintVisible(false);
  }
}

void LobbyWidgets::SyncBoxReady() {
  if (const Ref<RewardBoxLobbyObject> pointer = RewardBoxLobbyObject::get_Instance())
    pointer->set_Openable(BoxCanOpen());
  SetAnimatorBool(kReadyParameter, BoxCanOpen());
  ShowReadyLook(BoxCanOpen());
}

void LobbyWidgets::ShowReadyLook(bool ready) {
  if (readyLook) readyLook->SetActive(ready);
  if (waitingLook) waitingLook->SetActive(!ready);
}

// The sound, the quest mark and the notification happen at once, and only Clicked waits. With the
// default delay of 0.2 the quests hear of the tap a fifth of a second before Clicked's listeners,
// and stopping the coroutine does not take the mark back.
void LobbyWidgets::OnClick() {
  StartCoroutine(&LobbyWidgets::RaiseClickedAfterDelay);
  Play(clickClip);
  // The quests' one-time task of the reward box.
  if (ProgressMementoStore* progress = ProgressMementoStore::get_Instance())
    progress->MarkFulfilled(QuestCatalog::LobbyChainQuestId);
  QuestMediator::NotifyLobbyShown();
}

Routine LobbyWidgets::RaiseClickedAfterDelay() {
  co_await WaitForSeconds(clickEventDelay);
  if (!Clicked.IsEmpty()) Clicked.Raise();
}

void LobbyWidgets::ShowPressed() {
  SetAnimatorBool(kPressedParameter, true);
  Play(pressClip);
}

void LobbyWidgets::ShowReleased() {
  SetAnimatorBool(kPressedParameter, false);
  Play(releaseClip);
}

void LobbyWidgets::OnBoxViewOpened() {
  SetAnimatorBool(kPressedParameter, false);
  // A tap still waiting out its delay is dropped here, so that Clicked is not raised once the view
  // is already open.
  StopCoroutine(&LobbyWidgets::RaiseClickedAfterDelay);
  if (const Ref<RewardBoxLobbyObject> pointer = RewardBoxLobbyObject::get_Instance()) pointer->set_PointerWanted(false);
}

// Paints the ready look without asking the box; the next SyncBoxReady overwrites it with the box's
// own answer.
void LobbyWidgets::ShowBoxReady() {
  SetAnimatorBool(kReadyParameter, true);
  ShowReadyLook(true);
}

void LobbyWidgets::OnOpenStarted() {
  // The sync left pending by SetHintVisible would otherwise repaint the hint in the middle of the
  // opening.
  CancelInvoke(&LobbyWidgets::SyncBoxReady);
  if (const Ref<RewardBoxLobbyObject> pointer = RewardBoxLobbyObject::get_Instance()) pointer->set_PointerWanted(true);
}

void LobbyWidgets::ScheduleRecheck(bool skip) {
  if (!skip) Invoke(&LobbyWidgets::RefreshRewardBoxHint, 0.1f);
}

void LobbyWidgets::SetLayerByName(const Ref<Component>& root, const std::string& layerName) {
  if (!root) return;
  const int layer = LayerMask::NameToLayer(layerName);
  // The true takes in inactive children too, so widgets that are switched on later are already on
  // the layer. Objects without a UIWidget keep theirs.
  for (const Ref<UIWidget>& widget : root->GetComponentsInChildren<UIWidget>(true))
    widget->gameObject()->set_layer(layer);
}

void LobbyWidgets::OpenBoxFromHint() {
  if (RewardBoxLobbyObject::get_Instance()) RewardBoxLobbyObject::ShowScreen();
}

void LobbyWidgets::StartBoxOpening() {
  if (const Ref<RewardBoxLobbyObject> pointer = RewardBoxLobbyObject::get_Instance()) pointer->OpenScreen();
}

void LobbyWidgets::RefreshPointer(bool refresh) {
  const Ref<RewardBoxLobbyObject> pointer = RewardBoxLobbyObject::get_Instance();
  if (!pointer) return;
  if (refresh) {
    pointer->Refresh();
  } else {
    pointer->HidePointer();
  }
}

void LobbyWidgets::Play(const Ref<AudioClip>& clip) {
  if (!SoundOptions::SoundEnabled || !clip) return;
  if (const Ref<AudioSource> source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

void LobbyWidgets::SetAnimatorBool(const char* parameter, bool value) {
  if (hintAnimator) hintAnimator->SetBool(parameter, value);
}

}  // namespace quenzo
