#include "game/menus/armoury/nickname_prompt.h"

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/ui_label.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/network/match_network_player.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr int kFramesBetweenChecks = 2;
constexpr char kEmptyTerm[] = "armoury.nickname.empty";
constexpr char kBackTerm[] = "armoury.nickname.backRefused";
constexpr char kBackContext[] = "Nickname";

}  // namespace

QUENZO_REGISTER(NicknamePrompt);

void NicknamePrompt::Describe(Schema<NicknamePrompt>& schema) {
  schema.Required("windowRoot", &NicknamePrompt::windowRoot)
      .Required("nameView", &NicknamePrompt::nameView)
      .Required("editView", &NicknamePrompt::editView)
      .Required("nameLabel", &NicknamePrompt::nameLabel)
      .Required("nameInput", &NicknamePrompt::nameInput)
      .Required("confirmButton", &NicknamePrompt::confirmButton)
      .Required("emptyHint", &NicknamePrompt::emptyHint)
      .Method("ShowAgain", &NicknamePrompt::ShowAgain)
      .Method("StartEditing", &NicknamePrompt::StartEditing)
      .Method("OnInputChanged", &NicknamePrompt::OnInputChanged)
      .Method("Confirm", &NicknamePrompt::Confirm);
}

std::string NicknamePrompt::DefaultName() {
  return ProfileWindow::GetDefaultNickname();
}

std::string NicknamePrompt::CurrentNickname() {
  return ProfileWindow::GetNickname();
}

void NicknamePrompt::Awake() {
  Instance = this;
  promptDone = false;
  promptShown = false;
  windowRoot->SetActive(false);
  nameView->SetActive(false);
  editView->SetActive(false);
  emptyHint->SetActive(false);
  TryFinish();
}

// The armoury's guided visit ends with the training's second step, which is when the prompt may come.
void NicknamePrompt::Start() {
  TrainingState::Changed.Add(this, &NicknamePrompt::RestartWaitRoutine);
  RestartWaitRoutine();
}

void NicknamePrompt::OnDestroy() {
  TrainingState::Changed.RemoveAll(this);
  backHandle.Dispose();
  if (Instance.Get() == this) Instance = nullptr;
}

bool NicknamePrompt::IsNameConfirmed() {
  if (!nameConfirmed) nameConfirmed = PlayerPrefs::GetInt(kConfirmedKey, 0) == 1;
  return *nameConfirmed;
}

void NicknamePrompt::SetNameConfirmed(bool confirmed) {
  nameConfirmed = confirmed;
  PlayerPrefs::SetInt(kConfirmedKey, confirmed ? 1 : 0);
}

bool NicknamePrompt::TryFinish() {
  if (!IsNameConfirmed() && !TrainingState::get_IsTrainingFinished()) return false;
  promptDone = true;
  Finished.Raise();
  return true;
}

// Once the armoury's guided visit has handed the training on to its first matches.
bool NicknamePrompt::ShouldShow() {
  return !IsNameConfirmed() && TrainingState::get_TrainingStep() == TrainingStep::FirstMatches;
}

void NicknamePrompt::TakeBackKey() {
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &NicknamePrompt::RefuseBack, kBackContext);
}

// The menu's own screens may register after the window came up at the menu's start: the window keeps the key while
// it is open.
void NicknamePrompt::Update() {
  if (!promptShown || !backHandle) return;
  const std::vector<std::string> names = BackButtonStack::get_Instance()->GetContextNames();
  if (!names.empty() && names.back() != kBackContext) TakeBackKey();
}

void NicknamePrompt::RestartWaitRoutine() {
  StopCoroutine(&NicknamePrompt::WaitRoutine);
  if (!promptShown) StartCoroutine(&NicknamePrompt::WaitRoutine);
}

Routine NicknamePrompt::WaitRoutine() {
  if (TryFinish()) co_return;
  while (true) {
    if (ShouldShow()) {
      Show();
      co_return;
    }
    if (TryFinish()) co_return;
    for (int frame = 0; frame < kFramesBetweenChecks; ++frame)
      co_await NextFrame();
  }
}

void NicknamePrompt::Show() {
  // The window stays, and says what it waits for.
  TakeBackKey();
  promptShown = true;
  backRefused = false;
  enteredName = CurrentNickname();
  nameLabel->set_text(enteredName);
  nameInput->set_value(enteredName);
  RefreshConfirm();
  nameView->SetActive(true);
  editView->SetActive(false);
  windowRoot->SetActive(true);
  showingProposal = true;
}

void NicknamePrompt::ShowAgain() {
  promptDone = false;
  Show();
}

void NicknamePrompt::StartEditing() {
  editView->SetActive(true);
  nameView->SetActive(false);
  ClearProposal();
}

void NicknamePrompt::ClearProposal() {
  if (!showingProposal) return;
  nameInput->set_isSelected(true);
  enteredName.clear();
  nameInput->set_value("");
  RefreshConfirm();
  showingProposal = false;
}

void NicknamePrompt::OnInputChanged() {
  enteredName = nameInput->value();
  RefreshConfirm();
}

bool NicknamePrompt::HasName() const {
  return !Text::Trim(enteredName).empty();
}

// While the name is blank the hint says why the button is greyed; otherwise it says why the back key was refused, once
// it has been.
void NicknamePrompt::RefreshConfirm() {
  const bool blank = !HasName();
  emptyHint->SetActive(blank || backRefused);
  if (const Ref<UILabel> hint = emptyHint->GetComponent<UILabel>(); hint && (blank || backRefused))
    hint->set_text(Localizer::Get(blank ? kEmptyTerm : kBackTerm));
  confirmButton->set_isEnabled(HasName());
}

void NicknamePrompt::RefuseBack() {
  backRefused = true;
  RefreshConfirm();
}

void NicknamePrompt::Confirm() {
  // The button is greyed for a blank name, but the input's Return key still submits it.
  if (!HasName()) return;
  ProfileWindow::ApplyNickname(enteredName);
  // The server and a match in progress learn the new name, as they do from the profile window: the friends' and
  // leaders' lists, and the other players, show it.
  if (ItemManager::sharedManager && ItemManager::sharedManager->myNetworkPlayer)
    ItemManager::sharedManager->myNetworkPlayer->SendNickname();
  if (OnlineServices::Instance) OnlineServices::Instance->StartProfileUpload(false);
  SetNameConfirmed(true);
  Close();
}

void NicknamePrompt::OnApplicationPause(bool paused) {
  if (!paused || !windowRoot->activeInHierarchy()) return;
  enteredName = DefaultName();
  Confirm();
}

void NicknamePrompt::Close() {
  backHandle.Dispose();
  windowRoot->SetActive(false);
  promptDone = true;
  Finished.Raise();
  promptShown = false;
}

}  // namespace quenzo
