// The dialogs, notices and links that the social screens share.
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/clipboard.h"
#include "game/core/records/mail_link.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/social/ui_loader.h"
#include "game/online/services/online_services.h"

namespace quenzo {
namespace {

// Holds the one profile dialog: null until it is first shown, and null again once
// `CloseOpenDialog` has taken it.
std::unique_ptr<UiLoader>& ProfileDialog() {
  static std::unique_ptr<UiLoader> dialog;
  return dialog;
}

}  // namespace

void OnlineServices::ShowProfileDialog(const std::string& playerId, ProfileDialogMode mode,
                                       std::function<void(bool)> onClosed) {
  // The constructor is given `onClosed` unmoved, because `Show` still needs it on the next line,
  // for a new dialog and a kept one alike.
  if (!ProfileDialog()) ProfileDialog() = std::make_unique<UiLoader>(onClosed);
  ProfileDialog()->Show(playerId, mode, std::move(onClosed));
}

bool OnlineServices::IsProfileDialogOpen() {
  // With no dialog, or a dialog that has no panel, the answer is closed.
  const Ref<GameObject> panel = ProfileDialog() ? ProfileDialog()->panelObject : nullptr;
  return panel && panel->activeInHierarchy();
}

void OnlineServices::CloseOpenDialog() {
  // The dialog is taken out of its holder before it is closed, so a dialog shown during `Close`
  // finds the holder empty and gets a loader of its own. The old loader is destroyed when this
  // statement ends.
  if (const std::unique_ptr<UiLoader> dialog = std::move(ProfileDialog())) dialog->Close();
}

void OnlineServices::CopyAccountId() {
  CopyTextToClipboard(Instance->AccountId);
}

void OnlineServices::CopyTextToClipboard(const std::string& text) {
  Clipboard::set_text(text);
  PopupWindow::ShowMessage(Localizer::Get("online.copied"));
}

void OnlineServices::OpenFeedbackMail() {
  const MailLink mail{.subject = Localizer::Get("online.mailSubject"),
                      .body = Text::Format(Localizer::Get("online.mailBody"), Instance->AccountId)};
  Application::OpenURL(mail.ToUrl());
}

void OnlineServices::ShowNoticeWithCallback() {
  PopupWindow::ShowWithCallback(Localizer::Get("online.mailQuestion"), &OpenFeedbackMail, nullptr);
}

void OnlineServices::LoadThroughLoader() {
  MainMenuController::LoadSceneThroughLoader(&ShowNoticeWithCallback, nullptr);
}

}  // namespace quenzo
