/*
 * Puts a system dialog on screen as a window made from a prefab, and turns taps and the back key
 * into answers. The presenter makes one window for a dialog and removes it on dismissal; the
 * window fills in its texts and adds a button for each caption. Taps and the key both end in
 * SystemDialogs::Answer, which dismisses the window through the presenter.
 */
#include "engine/device/system_dialog_window.h"

#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_label.h"

namespace quenzo {
namespace {

constexpr const char* kPrefab = "ui/device/system_dialog";
// After the keys have been read, and before any script looks at them.
constexpr int kBackKeyOrder = 1000;

class WindowPresenter : public DialogPresenter {
 public:
  void Present(const SystemDialog& dialog) override {
    window_ = Instantiate(Resources::Load<GameObject>(kPrefab));
    // Keeps the dialog open when the scene changes under it, as the queue still waits for its
    // answer.
    DontDestroyOnLoad(window_);
    window_->GetComponent<SystemDialogWindow>()->Show(dialog);
  }

  void Dismiss() override {
    if (!window_) return;
    // At once, so that a second finger cannot answer the next dialog through this one.
    window_->SetActive(false);
    Destroy(window_);
  }

 private:
  Ref<GameObject> window_;
};

void TakeBackKey() {
  if (!SystemDialogs::Current() || !Input::GetKeyUp(KeyCode::Escape)) return;
  // Scripts that run later in the frame must not act on the same release.
  Input::ResetInputAxes();
  SystemDialogs::Answer(0);
}

const FrameHook kBackKey(FramePhase::Input, &TakeBackKey, kBackKeyOrder);

}  // namespace

QUENZO_REGISTER(SystemDialogWindow);

void SystemDialogWindow::Describe(Schema<SystemDialogWindow>& schema) {
  schema.Required("title", &SystemDialogWindow::title)
      .Required("message", &SystemDialogWindow::message)
      .Required("buttonRow", &SystemDialogWindow::buttonRow)
      .Required("plainButton", &SystemDialogWindow::plainButton)
      .Required("mainButton", &SystemDialogWindow::mainButton);
}

std::unique_ptr<DialogPresenter> SystemDialogWindow::MakePresenter() {
  return std::make_unique<WindowPresenter>();
}

void SystemDialogWindow::Show(const SystemDialog& dialog) {
  title->set_text(dialog.title);
  message->set_text(dialog.message);
  const int count = static_cast<int>(dialog.buttons.size());
  for (int index = 0; index < count; ++index) {
    // The last button gets the main look: of Cancel and Buy it is Buy, and a lone button gets it
    // too.
    AddButton(index == count - 1 ? mainButton : plainButton, dialog.buttons[index], index);
  }
}

void SystemDialogWindow::AddButton(const Ref<UIButton>& model, const std::string& caption, int index) {
  const Ref<UIButton> button = Instantiate(model, buttonRow->transform());
  // The copy is switched on in case its model is kept inactive.
  button->gameObject()->SetActive(true);
  button->GetComponentInChildren<UILabel>()->set_text(caption);
  button->onClick.Add(this, [index] { SystemDialogs::Answer(index); });
  buttonRow->AddChild(button->transform());
}

}  // namespace quenzo
