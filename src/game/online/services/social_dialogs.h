#pragma once

#include <functional>
#include <string>

namespace quenzo {

enum class ProfileDialogMode;

// The dialogs, notices and links that the social screens share.
class SocialDialogs {
 public:
  static void ShowProfileDialog(const std::string& playerId, ProfileDialogMode mode,
                                std::function<void(bool changed)> onClosed);
  static bool IsProfileDialogOpen();
  static void CloseOpenDialog();
  static void CopyAccountId();
  static void CopyTextToClipboard(const std::string& text);
  static void OpenFeedbackMail();
  // Asks whether to mail the player's id to somebody, and opens that mail if so; the second goes by way of the loader.
  static void ShowNoticeWithCallback();
  static void LoadThroughLoader();
};

}  // namespace quenzo
