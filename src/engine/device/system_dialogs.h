// Dialogs that belong to the device rather than to the game: alerts, and the faces of the local stand-in services.
// They are shown one at a time, in the order asked for, by whichever presenter is installed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"

namespace quenzo {

struct SystemDialog {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;  // The first is the way out, which the back key presses too.
};

// Draws a dialog over everything else, and reports the press with `SystemDialogs::Answer`.
class DialogPresenter {
 public:
  virtual ~DialogPresenter() = default;
  virtual void Present(const SystemDialog& dialog) = 0;
  virtual void Dismiss() = 0;
};

class SystemDialogs {
 public:
  // In place of `SystemDialogWindow`. With none, dialogs stay unseen until `Answer` is called.
  static void SetPresenter(std::unique_ptr<DialogPresenter> presenter);

  // `onAnswer` gets the index of the button, in the frame after the press.
  static void Show(SystemDialog dialog, std::function<void(int)> onAnswer);
  // Null when none is open.
  static const SystemDialog* Current();
  static void Answer(int button);
};

// An alert whose answer is announced to everyone, by the title of the button.
class NativeAlert {
 public:
  static void Show(std::string title, std::string message, std::vector<std::string> buttons);
  static Event<std::string>& ButtonClicked();
};

}  // namespace quenzo
