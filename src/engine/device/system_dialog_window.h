// The face of a system dialog: a window over every screen of the game, which takes all taps and the back key.
#pragma once

#include "engine/device/system_dialogs.h"
#include "engine/scene/script_behaviour.h"

namespace quenzo {

class UIButton;
class UIGrid;
class UILabel;

class SystemDialogWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<SystemDialogWindow>& schema);

  // The presenter that shows each dialog in one of these windows.
  static std::unique_ptr<DialogPresenter> MakePresenter();

  void Show(const SystemDialog& dialog);

 private:
  void AddButton(const Ref<UIButton>& model, const std::string& caption, int index);

  Ref<UILabel> title;
  Ref<UILabel> message;
  Ref<UIGrid> buttonRow;
  Ref<UIButton> plainButton;
  Ref<UIButton> mainButton;
};

}  // namespace quenzo
