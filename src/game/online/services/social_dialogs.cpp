/*
 * Opens and closes the shared profile dialog, copies text to the clipboard and leads the player to
 * a feedback mail. The mail can be reached directly, after a question, or by a scene load that
 * ends in that question, each step passing the next as a callback. The profile dialog lives in one
 * static slot, filled on first use and emptied on closing.
 */
#include "game/online/services/social_dialogs.h"

#include <memory>

#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/clipboard.h"
#include "game/core/records/mail_link.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/social/ui_loader.h"
#include "game/online/services/online_services.h"

namespace quenzo {
namespace {

std::unique_ptr<UiLoader>& ProfileDialog() {
  static std::unique_ptr<UiLoader> dialog;
  return dialog;
}

}  // namespace

void SocialDialogs::ShowProfileDialog(const std::string& playerId, ProfileDialogMode mode,
                                      std::function<void(bool)> onClosed) {
  // The callback is copied here and moved in the next line, so the order matters; an existing
  // loader is reused.
  if (!ProfileDialog()) ProfileDialog() = std::make_unique<UiLoader>(onClosed);
  ProfileDialog()->Show(playerId, mode, std::move(onClosed));
}

bool SocialDialogs::IsProfileDialogOpen() {
  // The dialog can exist without a visible panel, so both are checked.
  const Ref<GameObject> panel = ProfileDialog() ? ProfileDialog()->panelObject : nullptr;
  return panel && panel->activeInHierarchy();
}

void SocialDialogs::CloseOpenDialog() {
  // Moved out first, so the slot is already empty while Close runs, and the dialog is destroyed
  // after it.
  if (const std::unique_ptr<UiLoader> dialog = std::move(ProfileDialog())) dialog->Close();
}

void SocialDialogs::CopyAccountId() {
  CopyTextToClipboard(OnlineServices::Instance->AccountId);
}

void SocialDialogs::CopyTextToClipboard(const std::string& text) {
  Clipboard::set_text(text);
  PopupWindow::ShowMessage(Localizer::Get("online.copied"));
}

void SocialDialogs::OpenFeedbackMail() {
  const MailLink mail{.subject = Localizer::Get("online.mailSubject"),
                      .body = Text::Format(Localizer::Get("online.mailBody"), OnlineServices::Instance->AccountId)};
  Application::OpenURL(mail.ToUrl());
}

void SocialDialogs::ShowNoticeWithCallback() {
  PopupWindow::ShowWithCallback(Localizer::Get("online.mailQuestion"), &OpenFeedbackMail, nullptr);
}

void SocialDialogs::LoadThroughLoader() {
  MenuExits::LoadSceneThroughLoader(&ShowNoticeWithCallback, nullptr);
}

}  // namespace quenzo
