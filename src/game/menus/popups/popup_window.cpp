#include "game/menus/popups/popup_window.h"

#include "engine/audio/audio_clip.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/global_definitions.h"
#include "game/localization/localizer.h"
#include "game/menus/widgets/ui_widget_mover.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {
namespace {

constexpr char kPrefabPath[] = "menus/popups/notice_window";
constexpr float kNoticeSeconds = 3;
constexpr char kQuestSprite[] = "quest";
constexpr char kPlainSprite[] = "bell";

}  // namespace

QUENZO_REGISTER(PopupWindow);

void PopupWindow::Describe(Schema<PopupWindow>& schema) {
  schema.Required("backdrop", &PopupWindow::backdrop)
      .Required("busyElement", &PopupWindow::busyElement)
      .Required("messagePanel", &PopupWindow::messagePanel)
      .Required("messageLabel", &PopupWindow::messageLabel)
      .Required("confirmPanel", &PopupWindow::confirmPanel)
      .Required("confirmLabel", &PopupWindow::confirmLabel)
      .Required("actionPanel", &PopupWindow::actionPanel)
      .Required("noticePanel", &PopupWindow::noticePanel)
      .Required("noticeLabel", &PopupWindow::noticeLabel)
      .Required("noticeSprite", &PopupWindow::noticeSprite)
      .Required("noticeSound", &PopupWindow::noticeSound)
      .Method("Close", &PopupWindow::CloseWindow)
      .Method("OnFirstButton", &PopupWindow::OnFirstButton)
      .Method("OnSecondButton", &PopupWindow::OnSecondButton);
}

Ref<PopupWindow> PopupWindow::get_Instance() {
  if (!instance) {
    instance = Instantiate(Resources::Load<PopupWindow>(kPrefabPath));
    DontDestroyOnLoad(instance);
  }
  return instance;
}

bool PopupWindow::IsVisible() {
  return instance && instance->kind == Kind::Message;
}
bool PopupWindow::IsModal() {
  return instance && instance->kind != Kind::None;
}

void PopupWindow::ShowMessage(const std::string& text) {
  get_Instance()->SetKindAndShow(Kind::Message);
  instance->messageLabel->set_text(text);
}

void PopupWindow::ShowResult(bool success, int code) {
  if (!success || code != 0) ShowMessage(Localizer::Get(success ? "popups.succeeded" : "popups.failed"));
}

void PopupWindow::ShowWithCallback(const std::string& text, Action confirmed, Action declined) {
  get_Instance()->SetKindAndShow(Kind::Confirmation);
  instance->confirmLabel->set_text(text);
  instance->confirmedAction = std::move(confirmed);
  instance->declinedAction = std::move(declined);
}

void PopupWindow::ShowBusy() {
  get_Instance()->SetKindAndShow(Kind::Busy);
}
void PopupWindow::ShowBlocking() {
  get_Instance()->SetKindAndShow(Kind::Blocking);
}

void PopupWindow::ShowSingleAction(Action action) {
  get_Instance()->SetKindAndShow(Kind::SingleAction);
  instance->confirmedAction = std::move(action);
}

Ref<PopupWindow> PopupWindow::ShowBare() {
  get_Instance()->SetKindAndShow(Kind::Bare);
  return instance;
}

void PopupWindow::HideNotice() {
  noticePanel->Hide();
}

// The window goes with a scene only when the game ends; whoever waits for it to close hears of it then too.
void PopupWindow::OnDisable() {
  backHandle.Dispose();
  Closed.Raise();
}

void PopupWindow::Close() {
  if (instance) instance->CloseWindow();
}

void PopupWindow::CloseMessageOrBusy() {
  if (instance && (instance->kind == Kind::Message || instance->kind == Kind::Busy)) instance->CloseWindow();
}

void PopupWindow::CloseLater(float seconds) {
  get_Instance()->Invoke(&PopupWindow::CloseWindow, seconds);
}

// Every element follows the kind, so that nothing of an earlier one is left to reappear.
void PopupWindow::SetKindAndShow(Kind next) {
  kind = next;
  confirmedAction = declinedAction = nullptr;
  CancelInvoke();
  backdrop->SetActive(kind == Kind::Message || kind == Kind::Blocking || kind == Kind::Confirmation);
  busyElement->SetActive(kind == Kind::Busy);
  messagePanel->SetActive(kind == Kind::Message);
  confirmPanel->SetActive(kind == Kind::Confirmation);
  actionPanel->SetActive(kind == Kind::SingleAction);

  backHandle.Dispose();
  if (kind == Kind::Message || kind == Kind::Confirmation || kind == Kind::SingleAction) {
    backHandle = BackButtonStack::get_Instance()->Register(this, &PopupWindow::CloseWindow, "Notice window");
  }
}

void PopupWindow::CloseWindow() {
  SetKindAndShow(Kind::None);
  Closed.Raise();
}

// The window closes first, since the action may open it again.
void PopupWindow::Answer(Action chosen) {
  CloseWindow();
  if (chosen) chosen();
}

void PopupWindow::ShowQuestNotice(const std::string&, const std::string& text) {
  get_Instance()->Queue({.text = text, .sprite = kQuestSprite});
}

void PopupWindow::ShowNoticeWithDetail(const std::string& text, const std::string& detail, const std::string& sprite) {
  get_Instance()->Queue({text, detail, sprite});
}

void PopupWindow::ShowPlainNotice(const std::string& text) {
  get_Instance()->Queue({.text = text, .sprite = kPlainSprite});
}

void PopupWindow::Queue(Notice notice) {
  notices.push_back(std::move(notice));
  if (notices.size() == 1) StartCoroutine(&PopupWindow::ShowNotices);
}

// A level-up window stands where the notices slide in: they wait until it is closed.
bool PopupWindow::NoticesWait() {
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  return noticesHeld || (levels && levels->get_IsLevelUpWindowShown());
}

Routine PopupWindow::ShowNotices() {
  while (!notices.empty()) {
    co_await WaitWhile([] { return NoticesWait(); });
    const Notice notice = notices.front();
    noticeLabel->set_text(notice.detail.empty() ? notice.text : notice.text + "\n" + notice.detail);
    noticeSprite->set_spriteName(notice.sprite);
    noticePanel->Show();
    if (GlobalDefinitions::SoundEnabled) NGUITools::PlaySound(noticeSound);
    const double until = Time::realtimeAsDouble() + kNoticeSeconds;
    co_await WaitUntil([until] { return NoticesWait() || Time::realtimeAsDouble() >= until; });
    const bool cutShort = NoticesWait();
    noticePanel->Hide();
    co_await WaitWhile([this] { return noticePanel->gameObject()->activeSelf(); });
    if (!cutShort) notices.pop_front();
  }
}

}  // namespace quenzo
