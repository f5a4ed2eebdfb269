#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class ButtonHandler;
class LobbyHub;

// Leaving the armoury: the back key and the close button, a shop open over it closed first, the guided first visit
// and a pending armour that keep the player in it, and the screen that opened it taking it back.
class ArmouryClosing : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryClosing>& schema);

  static constexpr float kCloseAfterShopSeconds = 2;

  // The back key while the armoury holds it.
  void OnBackButton();
  void RequestClose();
  // While the armoury closes nothing is sold.
  bool IsClosing() const { return closing; }

 private:
  void Awake() override;
  void LateUpdate() override;
  Routine CloseRoutine();
  // The close asked for while the shop was open, once the shop has gone.
  void CloseAfterShop();

  Ref<LobbyHub> hub;
  Ref<ButtonHandler> closeButtonHandler;  // Closes the armoury.
  bool closing = false;
  bool closeRequested = false;
  float closeAfterShopUntil = 0;  // Real time until which a close asked for over the shop waits for the shop to go.
};

}  // namespace quenzo
