/*
 * Queues dialogs and shows the front one through the installed presenter, until Answer removes it
 * and brings up the next. The front entry counts as the open dialog even when no presenter draws
 * it. Callbacks are posted, so they run after the queue has moved on.
 */
#include "engine/device/system_dialogs.h"

#include <deque>

#include "engine/base/errors.h"
#include "engine/base/main_thread.h"
#include "engine/device/system_dialog_window.h"

namespace quenzo {
namespace {

struct WaitingDialog {
  SystemDialog dialog;
  std::function<void(int)> onAnswer;
};

struct DialogQueue {
  std::deque<WaitingDialog> waiting;
  std::unique_ptr<DialogPresenter> presenter = SystemDialogWindow::MakePresenter();

  void PresentFirst() {
    if (presenter && !waiting.empty()) presenter->Present(waiting.front().dialog);
  }
};

DialogQueue& Queue() {
  static DialogQueue queue;
  return queue;
}

}  // namespace

void SystemDialogs::SetPresenter(std::unique_ptr<DialogPresenter> presenter) {
  // The open dialog passes from the old presenter to the new one and stays unanswered.
  if (Queue().presenter && Current()) Queue().presenter->Dismiss();
  Queue().presenter = std::move(presenter);
  Queue().PresentFirst();
}

void SystemDialogs::Show(SystemDialog dialog, std::function<void(int)> onAnswer) {
  if (dialog.buttons.empty()) throw ArgumentError("a dialog needs a button to close it");
  Queue().waiting.push_back({std::move(dialog), std::move(onAnswer)});
  // With more than one waiting, the front dialog has already been presented, and this one's turn
  // comes in Answer.
  if (Queue().waiting.size() == 1) Queue().PresentFirst();
}

const SystemDialog* SystemDialogs::Current() {
  return Queue().waiting.empty() ? nullptr : &Queue().waiting.front().dialog;
}

void SystemDialogs::Answer(int button) {
  DialogQueue& queue = Queue();
  if (!Current()) throw InvalidOperation("no dialog is open");
  if (button < 0 || button >= std::ssize(Current()->buttons)) ThrowBadIndex(button, Current()->buttons.size());

  // Must come before pop_front, which destroys the entry that the callback is moved out of.
  if (auto& onAnswer = queue.waiting.front().onAnswer) MainThread::Post(std::bind(std::move(onAnswer), button));
  queue.waiting.pop_front();
  if (queue.presenter) queue.presenter->Dismiss();
  queue.PresentFirst();
}

void NativeAlert::Show(std::string title, std::string message, std::vector<std::string> buttons) {
  // The list is copied, not moved, since the lambda needs it later to turn the index into a title.
  SystemDialogs::Show({std::move(title), std::move(message), buttons},
                      [buttons](int pressed) { ButtonClicked().Raise(buttons[pressed]); });
}

Event<std::string>& NativeAlert::ButtonClicked() {
  static Event<std::string> event;
  return event;
}

}  // namespace quenzo
