#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// A small box of the social screens that says what a screen is doing: working, a message to dismiss, waiting, or
// nothing at all.
class StatusBox : public ScriptBehaviour {
 public:
  enum State { kMessage = 0, kProcessing = 1, kWaiting = 2, kHidden = 3 };

  static void Describe(Schema<StatusBox>& schema);

  void ShowMessage(const std::string& message);
  void ShowProcessing();
  void ShowWaiting();
  void Hide();
  // Hides a message, and leaves the box alone while it shows work or waiting.
  void HideUnlessBusy();

  State get_State() const { return state; }

 private:
  void Start() override;
  void OnDestroy() override;
  void OnLanguageChanged();
  void SetParts(bool processing, bool info, bool dismiss);

  Ref<GameObject> dismissButton;
  Ref<GameObject> processingBox;
  Ref<UILabel> titleLabel;
  Ref<GameObject> infoBox;
  Ref<UILabel> infoLabel;
  State state = kHidden;
};

}  // namespace quenzo
